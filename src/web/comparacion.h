#pragma once

// What the page's comparisons share with its scripts (tools/generar_constantes.cpp puts them
// into constantes.js).

// A run that has not ended after this much animation is stopped there, as inundar's --limite
// stops it, and shown as not ended: a minute is far past every run that ends on the examples
// (23 s at most), and keeps a race of endless runs to some 500 frames.
constexpr long long LIMITE_COMPARACION_MS = 60'000;
