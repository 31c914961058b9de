#pragma once

// An exercise on flooding: a network, a method, a pair of nodes, a hop counter and one of five
// questions, made from a seed or from a teacher's line, and its answer, which always comes from
// running the simulation with its events, never from a second model of the rules.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "flooding/inundacion.h"
#include "flooding/sucesos.h"

// Seeds are 32-bit: "ejercicio 4127" is a number anyone can type, and the page's numbers hold
// every one exactly.
constexpr std::int64_t SEMILLA_MAXIMA = 4294967295;

// The five questions.
enum class Pregunta : int {
    Cuenta = 1,        // the packets transmitted (form 2: sent, the first emission included)
    Reenvio = 2,       // where node k forwards a copy it receives, or why it drops it
    Llegada = 3,       // the hops of the first delivery (form 2: the copies node k receives)
    Orden = 4,         // the four methods ordered by packets transmitted
    MenorContador = 5, // the least hop counter with which method 1 reaches the destination
};
constexpr int NUM_PREGUNTAS = 5;

// What an exercise asks: all that a seed draws or a teacher's line gives.
struct Planteamiento {
    std::string red;        // the network file's text
    std::string nombre_red; // its file's name; empty for a network drawn from the seed
    Pregunta tipo = Pregunta::Cuenta;
    int forma = 1;  // 1, or 2 for the second form of questions 1 and 3
    int metodo = 1; // 0 for question 4, which takes the four
    int origen = 0;
    int destino = 1;
    int saltos = 0;         // 0 when no method of the question reads it
    int nodo = -1;          // question 2 and question 3's second form: node k
    std::int64_t reloj = 0; // the clock of method 4's draws
};

// An exercise with its question and its answer, as text and as figures.
struct Ejercicio {
    std::int64_t semilla = -1; // -1 for a teacher's line
    int linea = 0;             // a teacher's line: where it stands in the set
    Planteamiento p;
    std::string pregunta;
    std::string respuesta;
    // Questions 1, 3 and 5: the number asked for; -1 when no copy reaches the destination.
    std::int64_t valor = -1;
    // Question 2: the copy asked about, where it came from, the counter it carries on arrival
    // and the nodes it is forwarded to, none when dropped for `motivo`.
    int desde = -1;
    int contador = 0;
    std::vector<int> hacia;
    Motivo motivo = Motivo::Ninguno;
    // Question 4: the methods from fewest packets to most, and each one's count.
    std::vector<int> orden;
    std::array<std::int64_t, NUM_METODOS> paquetes{};
    // The drawing pass the question is about (the copy's arrival, the first delivery), or -1.
    std::int64_t pasada = -1;
};

// Whether a method of the question reads the hop counter: methods 1 and 2, and question 4,
// which runs them; question 5 asks for it.
bool pregunta_con_contador(const Planteamiento& p);

// The exercise of `semilla` (0..SEMILLA_MAXIMA); false with the reason in `error` when none can
// be made, which no seed of the range gives. The links, the hop counter, the back end and the
// listener of the events are left as they were.
bool ejercicio_de_semilla(std::int64_t semilla, Ejercicio& ejercicio, std::string& error);

// The exercise a teacher's line sets out; question 2 asks about node k's first copy. False with
// the reason when its network is refused or its runs cannot answer it: a run that does not end
// by itself, node k receiving no copy. Leaves the program's state as ejercicio_de_semilla does.
bool plantear(const Planteamiento& p, Ejercicio& ejercicio, std::string& error);
