#pragma once

// The race: the chosen methods between the same two nodes, each run from the same clock, shown
// side by side pass by pass, one screen a method.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "ejecucion.h"
#include "lienzo.h"
#include "platform/framebuffer.h"

// One frame of a method's animation: what changed since its previous frame, and the count that
// goes with it.
struct CuadroDeMetodo {
    plataforma::Rect zona;
    std::vector<std::uint8_t> pixeles; // the zone, row by row
    std::int64_t paquetes;
};

// A method's run recorded frame by frame, as --gif records it: the marked picture, every pass
// with balls, the screen with the result line.
struct GrabacionDeMetodo {
    const Metodo* metodo;
    std::vector<CuadroDeMetodo> cuadros;
    Resultado resultado;
};

// What the text band of a panel says: the method, then its count once the run has started,
// then how it ended when it did not end by itself.
struct Banda {
    std::int64_t paquetes = -1; // -1 before the run starts
    FinEjecucion fin = FinEjecucion::Fin;
    bool operator==(const Banda&) const = default;
};

struct Carrera {
    std::vector<GrabacionDeMetodo> metodos; // in the order of the table of methods
    std::size_t cuadros = 0;                // frames of the longest run
    // The race as composed so far: `mosaico` shows frame `compuestos - 1`.
    Mosaico mosaico;
    std::size_t compuestos = 0;
    std::vector<Banda> bandas; // what every panel's band shows now
};

// Runs every method of `metodos` (metodos[n] for the method numbered n) between the two nodes,
// each with its animation, and records them. Graphics must be able to start.
Carrera grabar_carrera(BackendInundar& b, const bool metodos[NUM_METODOS + 1], int origen,
                       int destino);

// Frame `k` of the race, k < c.cuadros: every method's frame k, or its last frame once it has
// finished. Composed from the frame shown last, or from the first when `k` is before it.
const Mosaico& cuadro_de_carrera(Carrera& c, std::size_t k);

// The race's frames in order, for its GIF: each one pause of `pausa_ms`, as the race plays, but
// the last, where every method has ended, which comes as the race ends (as --gif's result line).
void carrera_en_gif(Carrera& c, int pausa_ms,
                    const std::function<void(const std::uint8_t* pixeles, long long ms)>& cuadro);

// The results of the methods, in their order.
std::vector<Resultado> resultados_de(const Carrera& c);
