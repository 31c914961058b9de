// The program's texts in the user's language. The Spanish of every text is its key and the
// answer when no catalogue has it: with no catalogue, Spanish or the C locale, every screen and
// every byte of output stays the same.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace idioma {

// The user's language from the environment (LANGUAGE, LC_ALL, LC_MESSAGES, LANG), the catalogue
// from the build tree when the program runs from it, else from the installed one. Called by each
// program's main before it writes a text, and again after a change of LANGUAGE (the tests).
void iniciar();

// The text in the user's language; the pointer lives as long as the program.
const char* traducir(const char* texto);

// The same for a Spanish text with two meanings, told apart by its context.
const char* traducir_en(const char* contexto, const char* texto);

// The plantilla with each "{}" replaced by the next value, and "{n}" by the value n (from 0), so
// that a translation may put the values in its own order. "{{" writes "{".
std::string rellenar(std::string_view plantilla, std::initializer_list<std::string_view> valores);

} // namespace idioma

#define _(texto) ::idioma::traducir(texto)
// A literal of a static table, marked for the catalogue and translated where it is used.
#define N_(texto) texto
#define C_(contexto, texto) ::idioma::traducir_en(contexto, texto)
