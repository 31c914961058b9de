#pragma once

// The words of the exercises: each question and its answer in Spanish, an exercise as inundar
// prints it and as one JSON object, and a sheet of several with its answer key apart.

#include <string>
#include <vector>

#include "ejercicios/ejercicio.h"

// The question, from the exercise's figures: "Con la inundación simple (método 1) del nodo 0 al
// 19 y un contador de 3 saltos, ¿cuántos paquetes se transmiten?".
std::string pregunta_de(const Ejercicio& e);
// The answer, once its figures are in: "3 < 4 < 2 < 1 (selectiva 5, aleatoria 6, ...)".
std::string respuesta_de(const Ejercicio& e);

// The exercise with its network, its question and its answer, lines of at most 78 columns.
std::string texto_de_ejercicio(const Ejercicio& e);

// The exercise as one JSON object on one line: semilla (null for a teacher's line), linea (the
// teacher's line in the set, null for a seed), tipo, forma,
// red (the network file's text), nombre_red, metodo, origen, destino, saltos, nodo, reloj,
// pregunta, respuesta, and the answer's figures (valor, hacia, motivo, orden, paquetes, pasada).
std::string json_de_ejercicio(const Ejercicio& e);
// A JSON string's quotes and escapes around `s`.
std::string cadena_json(const std::string& s);

// A sheet to hand out: every exercise with its network and question, numbered, and then the
// answer key. `dibujos`, when not empty, names each exercise's picture beside it.
std::string hoja_de_ejercicios(const std::vector<Ejercicio>& ejercicios,
                               const std::vector<std::string>& dibujos);

// "ejercicio_4127.png" for a seed's exercise, "linea_3.png" for the teacher's line 3.
std::string nombre_de_dibujo(const Ejercicio& e);
