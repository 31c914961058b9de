#pragma once

// The race: the chosen methods between the same two nodes, each run from the same clock, shown
// side by side pass by pass, one screen a method.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ejecucion.h"
#include "lienzo.h"
#include "platform/framebuffer.h"

// One frame of a method's animation: where its changes start in the method's record, and the
// count that goes with it.
struct CuadroDeMetodo {
    std::uint32_t inicio;
    std::int64_t paquetes;
};

// A method's run recorded frame by frame, as --gif records it: the marked picture, every pass
// with balls, the screen with the result line. Only what changed is kept, as runs of changed
// pixels, so that a frame with one ball costs about what it costs in the GIF.
struct GrabacionDeMetodo {
    const Metodo* metodo;
    std::vector<CuadroDeMetodo> cuadros;
    // Every frame's runs, one after another: each run is one row's changed pixels, given as the
    // gap from the end of the run before (or from the screen's start) and the length, both as
    // 7-bit varints, and then the pixels.
    std::vector<std::uint8_t> cambios;
    Resultado resultado;
    std::size_t cuota = 0; // the memory the record may take
    bool cortada = false;  // the record reached its share of memory: the run stopped there
    // The run's landmarks as drawing passes, 0 when there is none: its first delivery (the pass
    // of its entrega event, one past the last drawn when it comes in the final pause) and the
    // pass with the most packets in flight.
    std::int64_t pasada_entrega = 0;
    std::int64_t pasada_pico = 0;
};

// The frame of the record that shows drawing pass `pasada` (frame k shows pass k, after the
// marked picture), or its last frame for a pass past it.
std::size_t cuadro_de_pasada(const GrabacionDeMetodo& g, std::int64_t pasada);

// The memory a race's frames may take. The methods are recorded in turn, each with an equal
// share of what those before left: a method whose record reaches its share stops at that pass,
// as at --limite, and holds its result from there.
constexpr std::size_t MEMORIA_CARRERA_MIB = 24;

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
    std::size_t primera_serie = 0;          // the back end's series in flight of the first method
    // The race as composed so far: `mosaico` shows frame `compuestos - 1`.
    Mosaico mosaico;
    std::size_t compuestos = 0;
    std::vector<Banda> bandas; // what every panel's band shows now
};

// Runs every method of `metodos` (metodos[n] for the method numbered n) between the two nodes,
// each with its animation, and records them within `memoria` bytes. Graphics must be able to
// start.
Carrera grabar_carrera(BackendInundar& b, const bool metodos[NUM_METODOS + 1], int origen,
                       int destino, std::size_t memoria = MEMORIA_CARRERA_MIB << 20);

// The race stops at frame `k`, which has been composed: every method still running then is run
// again and stopped at that pass, as at --limite, so that frame k + 1, the race's last, shows
// their results as they stood. Their series in flight are replaced too.
void cortar_carrera(Carrera& c, BackendInundar& b, std::size_t k);

// The memory a method's record takes.
std::size_t memoria_de(const GrabacionDeMetodo& g);

// Whether a method's run was stopped by the memory of the race.
bool carrera_cortada(const Carrera& c);

// Frame `k` of the race, k < c.cuadros: every method's frame k, or its last frame once it has
// finished. Composed from the frame shown last, or from the first when `k` is before it.
const Mosaico& cuadro_de_carrera(Carrera& c, std::size_t k);

// The race's frames in order, for its GIF: each one pause of `pausa_ms`, as the race plays, but
// the last, where every method has ended, which comes as the race ends (as --gif's result line).
void carrera_en_gif(Carrera& c, int pausa_ms,
                    const std::function<void(const std::uint8_t* pixeles, long long ms)>& cuadro);

// "marcas":[…], the landmarks of every method's run in the race for the page, in their order, as
// the drawing passes and the frames (from 1, as the page counts them) that show them: the first
// delivery and the peak of packets in flight (0 when there is none) and the end, the result
// frame. A delivery in the final pause, which draws nothing, is at the result frame.
std::string marcas_de_la_carrera(const Carrera& c);

// The results of the methods, in their order.
std::vector<Resultado> resultados_de(const Carrera& c);
