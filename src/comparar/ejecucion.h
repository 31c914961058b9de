#pragma once

// The runs of inundar: the very simulation of grafo's dialogue on the scripted back end, with a
// time limit and a clock that starts at the same second for every run.

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "flooding/inundacion.h"
#include "platform/guion.h"

// The packets in flight at every pause of a run, for the chart. A run of more pauses than
// MAXIMO_PUNTOS_SERIE keeps one point for `paso` pauses, the most in flight among them, the step
// doubling as the run goes on: every run that fits keeps every pause, and none takes more.
constexpr std::size_t MAXIMO_PUNTOS_SERIE = 1 << 16;
struct SerieEnVuelo {
    std::vector<std::int32_t> puntos;
    std::int64_t paso = 1;   // pauses a point stands for
    std::int64_t pausas = 0; // pauses seen
};

// The figure of the next pause, `maximo` the most points the series holds (even).
void anotar_en_vuelo(SerieEnVuelo& s, std::int32_t en_vuelo,
                     std::size_t maximo = MAXIMO_PUNTOS_SERIE);

// Every run's clock starts at `reloj`; a pause that takes a run past `limite_ms` of animation
// answers Esc, which stops the run as grafo stops it when the user presses the key.
class BackendInundar : public plataforma::BackendGuion {
  public:
    BackendInundar(std::int64_t reloj, long long limite_ms)
        : BackendGuion(reloj), reloj_(reloj), limite_ms_(limite_ms) {}

    std::int64_t reloj() const { return reloj_; }
    // The runs from now on start their clock at `reloj`.
    void fijar_reloj(std::int64_t reloj) { reloj_ = reloj; }
    long long limite_ms() const { return limite_ms_; }

    void empezar_ejecucion();
    // The next pause answers Esc, as when the time limit is reached.
    void parar() { parar_ = true; }
    // Every pause also answers Esc once `bandera` is set, by another thread that stops the runs.
    void parar_cuando(const std::atomic<bool>* bandera) { bandera_ = bandera; }
    std::vector<plataforma::Tecla> esperar(int ms) override;
    std::int64_t segundos() override;

    // When it points to a flag that is set (by a signal), every pause answers Esc.
    const std::atomic<int>* detener = nullptr;
    // When on, the packets in flight at every pause, one list a run, for the chart of the load.
    bool grabar_en_vuelo = false;
    std::vector<SerieEnVuelo> en_vuelo;

  private:
    std::int64_t reloj_;
    long long limite_ms_;
    long long inicio_ms_ = 0;
    bool parar_ = false;
    const std::atomic<bool>* bandera_ = nullptr;
};

// The latest second a run's clock may start at: far past any calendar, and a whole number that
// a double holds exactly, as the page passes its clock.
constexpr std::int64_t RELOJ_MAXIMO = std::int64_t{1} << 40;

// True for a second a run's clock may start at: a whole number from 0 to RELOJ_MAXIMO; not
// for NaN or an infinity.
bool reloj_valido(double reloj);

struct Resultado {
    int metodo;
    int origen;
    int destino;
    ResumenEjecucion resumen;
};

// How the run ended, as the JSON names it: "fin", "límite", "cola llena"; a table shows it
// translated.
const char* texto_fin(FinEjecucion fin);

// Seconds of animation for a number of pauses, exact to the hundredth: "8.52".
std::string segundos_de_animacion(std::int64_t pausas);

// The run's figures as one JSON object, `reloj` the second its clock started at.
std::string json_de(const Resultado& r, std::int64_t reloj);

// Draws the network and leaves the text window as grafo's dialogue has it when a run starts.
// Returns "" or, when graphics cannot start, grafo's line "Error grafico: ...".
std::string preparar_pantalla();

// One run between the two nodes with its result line, on a screen showing the network and no ball.
Resultado ejecutar(BackendInundar& b, int metodo, int origen, int destino);

// Only what the figures of a run need when no picture is made: the nodes placed and the balls
// left undrawn. Nothing is drawn, so the runs cost little more than their rules.
void preparar_sin_pantalla();

// One run with nothing drawn, after preparar_sin_pantalla: the same run, pauses and figures as
// `ejecutar` gives.
Resultado contar(BackendInundar& b, int metodo, int origen, int destino);

// One run of a batch: a method between two nodes.
struct Tarea {
    int metodo;
    int origen;
    int destino;
};

// Every chosen method over every ordered pair of different nodes, in the order of the reports:
// by method, then by origin, then by destination.
std::vector<Tarea> tareas_de_todos(const bool metodos[NUM_METODOS + 1]);

// The runs of tareas_de_todos, nothing drawn, each result handed to `al_terminar` as it comes;
// the runs stop when it returns false.
void ejecutar_todos(BackendInundar& b, const bool metodos[NUM_METODOS + 1],
                    const std::function<bool(const Resultado&)>& al_terminar);
