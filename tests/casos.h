#pragma once

// The worked examples of the flooding methods with their known results, shared by the tests of
// grafo and of inundar.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

struct CasoInundacion {
    const char* nombre;
    const char* red; // file under examples/
    int metodo, origen, destino;
    std::int64_t reloj; // second at which the simulated clock starts (the draws of method 4)
    std::int64_t paquetes;
    long pausas;
    std::int64_t max_en_vuelo;  // -1 where no figure is known
    int saltos = 7;             // the hop counter of the origin's packets (methods 1 and 2)
    std::int64_t enviados = -1; // packets sent, the origin's first ones included; -1 unknown
};

inline constexpr CasoInundacion CASOS_INUNDACION[] = {
    {"simple_ejemplo", "inundacion_ejemplo.txt", 1, 0, 2, 0, 17, 71, 3},
    {"mejorado_ejemplo", "inundacion_ejemplo.txt", 2, 0, 2, 0, 4, 21, 3},
    {"simple_linea", "linea_0_1_2.txt", 1, 0, 2, 0, 2, 21, 1},
    {"mejorado_linea", "linea_0_1_2.txt", 2, 0, 2, 0, 2, 21, 1},
    {"selectiva_ejemplo", "selectiva_ejemplo.txt", 3, 0, 7, 0, 7, 31, 3},
    {"selectiva_malla_5_13", "malla.txt", 3, 5, 13, 0, 39, -1, -1},
    {"selectiva_malla_vecino", "malla.txt", 3, 0, 1, 0, 1, 11, 1},
    {"aleatoria_callejon", "aleatoria_callejon.txt", 4, 5, 1, 1766400000, 4, 41, 1},
    {"aleatoria_inundacion", "aleatoria_inundacion.txt", 4, 1, 11, 1766400003, 7, 41, 2},
    {"aleatoria_malla_0_19", "malla.txt", 4, 0, 19, 1766400000, 7, 71, 1},
    {"aleatoria_malla_mismo_nodo", "malla.txt", 4, 7, 7, 1766400000, 2, 21, 1},
    {"aleatoria_malla_esquina_misma", "malla.txt", 4, 0, 0, 1766400000, 3, 21, 2},
    {"simple_malla_0_19", "malla.txt", 1, 0, 19, 0, 528, -1, 295},
    // A clock past 2^31 seconds (January 2038) draws as every other.
    {"aleatoria_diagonales_reloj_2038", "malla_diagonales.txt", 4, 0, 19, 2147483653, 6, 61, 1},
    // The first example with textbook hop counters: 1 stops every packet at the first node, 2
    // reaches the destination once, 3 goes one link further round the triangle. Method 2 carries
    // the counter but stops by the nodes it has reached, so its count stays that of 7.
    {"simple_ejemplo_1_salto", "inundacion_ejemplo.txt", 1, 0, 2, 0, 1, 11, 2, 1, 2},
    {"simple_ejemplo_2_saltos", "inundacion_ejemplo.txt", 1, 0, 2, 0, 4, 21, 3, 2, 5},
    {"simple_ejemplo_3_saltos", "inundacion_ejemplo.txt", 1, 0, 2, 0, 7, 31, 3, 3, 8},
    {"mejorado_ejemplo_2_saltos", "inundacion_ejemplo.txt", 2, 0, 2, 0, 4, 21, 3, 2, 5},
    {"simple_linea_1_salto", "linea_0_1_2.txt", 1, 0, 2, 0, 1, 11, 1, 1, 1},
    {"simple_linea_15_saltos", "linea_0_1_2.txt", 1, 0, 2, 0, 2, 21, 1, 15, 2},
};

// The worked example of that name; a test that names none of them is wrong, and stops.
inline const CasoInundacion& caso_conocido(std::string_view nombre) {
    for (const CasoInundacion& caso : CASOS_INUNDACION) {
        if (nombre == caso.nombre) {
            return caso;
        }
    }
    throw std::runtime_error("no hay caso " + std::string(nombre));
}
