#pragma once

// The exercises' own generator of numbers: SplitMix64, all in 64-bit integers, so that a seed
// gives the same numbers with any compiler, library or machine, the page's WebAssembly included.
// The standard distributions are left alone, as each library draws them its own way.

#include <cstdint>

struct Azar {
    std::uint64_t estado;
};

std::uint64_t siguiente(Azar& azar);

// A whole number from 0 to n - 1, for n from 1 on: the top 32 bits of a draw scaled to n.
int entre(Azar& azar, int n);
