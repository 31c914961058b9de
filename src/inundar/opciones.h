#pragma once

// The command line of inundar.

#include <cstdint>
#include <string>
#include <vector>

#include "comparar/sorteos.h"
#include "flooding/inundacion.h"

struct Opciones {
    bool metodos[NUM_METODOS + 1] = {}; // metodos[n] for the method numbered n; none: all
    int origen = -1;
    int destino = -1;
    bool todos = false;
    std::int64_t reloj = 0;
    bool reloj_dado = false;
    double limite_s = 3600;
    bool limite_dado = false;
    int saltos = SALTOS_POR_OMISION;
    bool saltos_dado = false;
    std::int64_t pasada = -1; // --pasada N of --enlace: the pass the run is held at; -1 for none
    const char* gif = nullptr;
    const char* png = nullptr;
    const char* carrera = nullptr;  // the race of the methods, a GIF
    const char* mapa = nullptr;     // the maps of every pair, a PNG
    const char* grafica = nullptr;  // the packets in flight pass by pass, a PNG
    const char* eventos = nullptr;  // the run's events, JSON Lines; "-" for standard output
    const char* diagrama = nullptr; // the copies over time, a PNG
    int sorteos = 0;                // runs of method 4 on consecutive clocks; 0: one run
    bool texto = false;             // the events told in words, not JSON
    bool json = false;
    bool pasadas = false; // the run pass by pass, in place of the table
    bool csv = false;     // with --pasadas, as CSV
    bool comprobar = false;
    bool de_simulacion = false; // some option other than --comprobar was given
    // --ejercicio S, --ejercicios S N, --ejercicios-de FICHERO: exercises, not a network file.
    std::int64_t semilla = -1;
    int ejercicios = 0; // --ejercicios: how many; 0 for the one of --ejercicio
    const char* ejercicios_de = nullptr;
    int clave_ejercicio = 0;      // which of the three was given, 0 for none
    int ajena_a_ejercicios = 0;   // an option the exercises take no part of, 0 for none
    const char* enlace = nullptr; // --enlace URL_BASE: the page's link of the network
    int ajena_a_enlace = 0;       // an option --enlace takes no part of, 0 for none
    const char* fichero = nullptr;
};

enum class Orden { Simular, Comprobar, Ejercicios, Enlace, Ayuda, Version, ErrorDeUso };

// Reads the options into `op`; for ErrorDeUso, `error` says what is wrong. Leaves every method
// chosen when none was, and the clock at the current time when --reloj was not given; for
// Enlace, the method chosen or none, and the clock as given, or the current time for method 4.
Orden leer_opciones(int argc, char** argv, Opciones& op, std::string& error);

// The files of the pictures and the events asked for; not standard output.
std::vector<const char*> salidas_pedidas(const Opciones& op);

// Whether the events go to standard output, in place of the report.
bool eventos_a_la_salida(const Opciones& op);

// Methods chosen, counted.
int metodos_elegidos(const Opciones& op);

extern const char* const LINEA_USO;
// The whole help, the methods as the table of methods names them.
std::string ayuda();
