#pragma once

// A student's answer to an exercise, checked against the exercise's own figures, which came
// from the run: the page's "Comprobar".

#include <string>

#include "ejercicios/ejercicio.h"

struct Veredicto {
    bool leida = false; // the answer reads as one of its question's kind
    bool bien = false;
    std::string motivo; // why it does not read, when it does not
};

// The answer as typed. Questions 1, 3 and 5: one number, or "ninguna" / "ninguno" when no copy
// reaches the destination. Question 2: the nodes the copy is forwarded to ("2, 6", "a 2 y 6"),
// or "ninguno" / "descarta" when it is dropped. Question 4: the four methods from fewest
// packets to most ("3 4 2 1", "3 < 4 = 2 < 1"), methods that tie in either order. Other words
// are passed over; a number of more than 18 digits does not read.
Veredicto comprobar_respuesta(const Ejercicio& e, const std::string& respuesta);
