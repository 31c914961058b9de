#pragma once

// The four flooding methods. Each runs one whole animated flooding from nodo_comienzo towards
// nodo_final and returns the number of packets transmitted.

#include <cstddef>
#include <cstdint>

std::int64_t inundacion1(int nodo_comienzo, int nodo_final); // simple
std::int64_t inundacion2(int nodo_comienzo, int nodo_final); // improved
std::int64_t inundacion3(int nodo_comienzo, int nodo_final); // selective
std::int64_t inundacion4(int nodo_comienzo, int nodo_final); // random

// Every face of a method in one row: the number the menu and inundar's -m give it, its line in
// the menu, its short name in inundar's reports, the function that runs it, and whether its
// packets carry the origin's hop counter. The menu line and the short name are in Spanish,
// translated where they are shown: _(m.menu), _(m.nombre).
struct Metodo {
    int numero;
    const char* menu;
    const char* nombre;
    std::int64_t (*inundacion)(int nodo_comienzo, int nodo_final);
    bool con_contador;
};

constexpr int NUM_METODOS = 4;

// The methods in the order of the menu, numbered from 1.
extern const Metodo METODOS[NUM_METODOS];

// The method numbered `numero`, or nullptr when no method has that number.
const Metodo* metodo_numero(int numero);

// Runs the method numbered `metodo`. A number no method has runs nothing and gives -1: the
// menu and inundar's -m refuse such a number before it gets here.
std::int64_t inundar(int metodo, int nodo_comienzo, int nodo_final);

// After the result of a run of `inundar`, until `olvidar_ejecucion`: the run is made again from
// its nearest checkpoint, showing nothing, up to drawing pass `pasada` (the nearest it has),
// which holds as a key that goes to a pass would hold it during the run; the keys of a held run
// go on from there. The result of the run (`ultima_ejecucion`) stays that of the run shown.
// False, doing nothing, when no such run is at hand.
bool volver_a_la_ejecucion(std::int64_t pasada);
// The run of `inundar` can no longer be gone back to: the user answered what came after it.
void olvidar_ejecucion();
// Whether this thread's runs of `inundar` keep checkpoints, so that any pass is shown at once:
// on, as at program start; a batch run, which no key goes back through, turns it off.
// reiniciar_programa turns it on again.
void tomar_puntos(bool si);
// The memory the checkpoints take at most: past it every other one goes, and the passes between
// two that stay are made again from the earlier one. The largest run of the examples keeps them
// all within it; the README promises 64 MiB.
constexpr std::size_t MEMORIA_DE_PUNTOS_MAXIMA = std::size_t(48) << 20;
// The memory the checkpoints of the run under way, or of the last run still at hand, take.
std::size_t memoria_de_puntos();
// A smaller limit, for the tests; reiniciar_programa brings back the program's.
void limitar_puntos(std::size_t bytes);

// The hop counter methods 1 and 2 give the origin's packets; 7 unless set otherwise. Method 1
// forwards a packet while its counter, one less at every node it reaches, lasts; method 2
// carries it along but never looks at it, as it stops by remembering the nodes reached.
constexpr int SALTOS_POR_OMISION = 7;
constexpr int SALTOS_MAXIMO = 15;
void fijar_saltos(int saltos);
int saltos_origen();

enum class FinEjecucion {
    Fin,            // the queue ran empty
    ColaLlena,      // a packet found no room in the queue: the run stopped
    Interrumpida,   // Esc during a pause
    VentanaCerrada, // the window was closed during a pause
};

// The count a run starts from: grafo's 1, as the origin's first emission is left out. The tests
// of very long runs start near the largest counts instead, to see every report of such a run
// without running it for minutes; reiniciar_programa brings back 1.
constexpr std::int64_t CUENTA_INICIAL = 1;
void fijar_cuenta_inicial(std::int64_t cuenta);
std::int64_t cuenta_de_partida();

// Figures of the last run, for the result line and the batch reports.
struct ResumenEjecucion {
    FinEjecucion fin = FinEjecucion::Fin;
    std::int64_t total_paquetes = 0;
    std::int64_t enviados = 0; // every packet sent, the origin's first emission included
    std::int64_t pausas = 0;   // pauses of PAUSA_MS, the final one included
    std::int64_t pasadas = 0;  // drawing passes
    std::int64_t max_en_vuelo = 0;
    std::int64_t entregas = 0;                // packets that reached nodo_final
    std::int64_t pausas_primera_entrega = -1; // pauses before the first delivery; -1 when none
};

// Of this thread's last run: the runs of a batch may go on in several threads at once.
extern thread_local constinit ResumenEjecucion ultima_ejecucion;

// The packets transmitted so far by the run in progress, or by the last run once it has ended:
// what a picture of the run shows growing.
std::int64_t paquetes_hasta_ahora();
