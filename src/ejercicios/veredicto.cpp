/*
 * Judges a typed answer in two steps. `leer` reduces the text to its numbers, in the order typed,
 * and a flag for words meaning "none"; then the kind of question decides which check compares them
 * with the exercise's figures. A check may also find that the answer is not of its kind, which
 * gives an unread verdict with a reason to show and not a wrong one.
 */
#include "veredicto.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <vector>

#include "idioma/idioma.h"
#include "network/red.h"

namespace {

// Any number of 18 digits fits in 64 signed bits, whose largest value has 19, so `std::stoll`
// cannot overflow.
constexpr std::size_t CIFRAS_MAXIMAS = 18;

// The numbers of an answer, and whether it says "none" in words, in Spanish or in English (a
// student may answer in either, whatever the language of the question).
struct Lectura {
    std::vector<std::int64_t> numeros;
    bool ninguno = false;
    bool larga = false; // a number too long to read
};

bool es_ninguno(const std::string& palabra) {
    return palabra == "ninguno" || palabra == "ninguna" || palabra == "ningun" ||
           palabra == "nada" || palabra == "descarta" || palabra == "ningún" || palabra == "no" ||
           palabra == "none" || palabra == "nothing" || palabra == "drops";
}

// Letters gather in `palabra` and digits in `cifras`, and at most one of them is filled at a time.
// A change from one to the other, or any other character, closes the piece: "a2" gives a word and
// the number 2, and in "-3" the sign only separates, leaving 3.
Lectura leer(const std::string& respuesta) {
    Lectura l;
    std::string palabra, cifras;
    const auto acabar = [&]() {
        if (!cifras.empty()) {
            // Leading zeros do not count towards the length. For "000" the search finds nothing
            // and `min` falls back to the last digit, so it reads as 0; "007" reads as 7.
            const std::size_t primera = std::min(cifras.find_first_not_of('0'), cifras.size() - 1);
            l.larga = l.larga || cifras.size() - primera > CIFRAS_MAXIMAS;
            if (!l.larga) {
                l.numeros.push_back(std::stoll(cifras.substr(primera)));
            }
        }
        l.ninguno = l.ninguno || es_ninguno(palabra);
        palabra.clear();
        cifras.clear();
    };
    for (unsigned char c : respuesta) {
        if (std::isdigit(c) != 0 && palabra.empty()) {
            // Bytes from 0x80 up count as letters in the branch below, which keeps "ningún" in one
            // piece.
            cifras += static_cast<char>(c);
        } else if ((std::isalpha(c) != 0 || c >= 0x80) && cifras.empty()) {
            palabra += static_cast<char>(std::tolower(c));
        } else {
            acabar();
            if (std::isdigit(c) != 0) {
                cifras += static_cast<char>(c);
            } else if (std::isalpha(c) != 0 || c >= 0x80) {
                palabra += static_cast<char>(std::tolower(c));
            }
        }
    }
    acabar();
    return l;
}

Veredicto no_se_lee(const char* motivo) { return {false, false, motivo}; }

// Questions 1, 3 and 5: `valor` is -1 when no copy reaches the destination.
Veredicto una_cifra(const Lectura& l, std::int64_t valor) {
    if (l.numeros.size() > 1) {
        return no_se_lee(_("Escribe un solo número."));
    }
    if (l.numeros.empty()) {
        // Words are looked at only when there is no number. "None" is then a readable answer to
        // any of these questions, and right only if `valor` is negative.
        return l.ninguno
                   ? Veredicto{true, valor < 0, ""}
                   : no_se_lee(_("Escribe un número, o «ninguna» si no llega ninguna copia."));
    }
    return {true, l.numeros[0] == valor, ""};
}

Veredicto reenvio(const Lectura& l, std::vector<int> hacia) {
    if (l.numeros.empty()) {
        return l.ninguno ? Veredicto{true, hacia.empty(), ""}
                         : no_se_lee(_("Escribe los nodos a los que la reenvía, o «ninguno»."));
    }
    std::vector<int> dichos;
    for (std::int64_t n : l.numeros) {
        if (n >= NODOS) {
            return no_se_lee(_("Los nodos van del 0 al 19."));
        }
        dichos.push_back(static_cast<int>(n));
    }
    // Sorted and without repeats on one side and sorted on the other, so "6, 2, 2" matches {2, 6}.
    std::sort(dichos.begin(), dichos.end());
    dichos.erase(std::unique(dichos.begin(), dichos.end()), dichos.end());
    std::sort(hacia.begin(), hacia.end());
    return {true, dichos == hacia, ""};
}

// Right when the counts do not fall along the order given: methods that tie go either way.
Veredicto orden(const Lectura& l, const Ejercicio& e) {
    // Sorted, the numbers must equal the list of methods, which rules out a missing, repeated or
    // unknown one and makes the indexing below valid. METODOS is not sorted here, so it must stand
    // in rising order of `numero`.
    std::vector<std::int64_t> metodos = l.numeros;
    std::sort(metodos.begin(), metodos.end());
    std::vector<std::int64_t> todos;
    for (const Metodo& m : METODOS) {
        todos.push_back(m.numero);
    }
    if (metodos != todos) {
        return no_se_lee(_("Escribe los cuatro métodos, cada uno una vez: por ejemplo 3 4 2 1."));
    }
    for (std::size_t i = 1; i < l.numeros.size(); ++i) {
        const auto cuenta = [&](std::size_t k) {
            return e.paquetes[static_cast<std::size_t>(l.numeros[k] - 1)];
        };
        // Only a fall is wrong. With paquetes {9, 6, 5, 6}, "3 2 4 1" gives 5, 6, 6, 9 and is
        // right; "2 3 4 1" falls from 6 to 5.
        if (cuenta(i) < cuenta(i - 1)) {
            return {true, false, ""};
        }
    }
    return {true, true, ""};
}

} // namespace

Veredicto comprobar_respuesta(const Ejercicio& e, const std::string& respuesta) {
    const Lectura l = leer(respuesta);
    // Tested before the kinds, since a number too long is left out of `numeros` and the rest would
    // be judged as if it had not been typed.
    if (l.larga) {
        return no_se_lee(_("Ese número es demasiado largo."));
    }
    switch (e.p.tipo) {
    case Pregunta::Reenvio:
        return reenvio(l, e.hacia);
    case Pregunta::Orden:
        return orden(l, e);
    case Pregunta::Cuenta:
    case Pregunta::Llegada:
    case Pregunta::MenorContador:
        break;
    }
    return una_cifra(l, e.valor);
}
