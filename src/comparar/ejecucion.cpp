/*
 * Runs the simulation on the scripted back end, singly or as a batch over node pairs, and turns
 * its figures into text and JSON. Each run begins with empezar_ejecucion, which sets the time
 * baseline; the pauses then go through esperar, which records the load and injects Esc when the
 * run must stop. The figures are read from ultima_ejecucion straight after the run. ejecutar
 * expects preparar_pantalla before it, contar expects preparar_sin_pantalla.
 */
#include "ejecucion.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>

#include "display/bolas.h"
#include "display/dibujo.h"
#include "idioma/idioma.h"
#include "network/red.h"
#include "platform/consola.h"
#include "platform/graficos.h"
#include "queue/cola.h"
#include "simulacion/simulacion.h"

namespace plt = plataforma;

// With `maximo` 4, pauses 5, 1, 7, 2 fill the series; the fifth first folds them into 5, 7 and
// doubles the step to 2, then adds its own point, and the sixth only raises that point. An odd
// `maximo` would lose the last point in the fold.
void anotar_en_vuelo(SerieEnVuelo& s, std::int32_t en_vuelo, std::size_t maximo) {
    if (s.pausas % s.paso == 0 && s.puntos.size() == maximo) {
        for (std::size_t i = 0; i < maximo / 2; ++i) {
            s.puntos[i] = std::max(s.puntos[2 * i], s.puntos[2 * i + 1]);
        }
        s.puntos.resize(maximo / 2);
        s.paso *= 2;
    }
    if (s.pausas % s.paso == 0) {
        s.puntos.push_back(en_vuelo);
    } else {
        // There is a point to raise: pause 0 is a multiple of any step, so it has already added
        // one.
        s.puntos.back() = std::max(s.puntos.back(), en_vuelo);
    }
    ++s.pausas;
}

void BackendInundar::empezar_ejecucion() {
    // Elapsed time is the difference from this baseline, so one back end serves many runs.
    inicio_ms_ = ms_esperados();
    parar_ = false;
    // No key goes back through a batch run.
    tomar_puntos(false);
    if (grabar_en_vuelo) {
        en_vuelo.emplace_back();
    }
}

std::vector<plt::Tecla> BackendInundar::esperar(int ms) {
    if (grabar_en_vuelo) {
        // Every packet in flight is in the queue while a pass pauses.
        anotar_en_vuelo(en_vuelo.back(), long_cola(cola_del_hilo));
    }
    std::vector<plt::Tecla> recibidas = BackendGuion::esperar(ms);
    // The limit is strict: a run at exactly limite_ms_ goes on. parar_ stays set until the next
    // empezar_ejecucion.
    if (parar_ || (bandera_ != nullptr && *bandera_) ||
        (detener != nullptr && detener->load() != 0) || ms_esperados() - inicio_ms_ > limite_ms_) {
        recibidas.push_back({plt::TipoTecla::Escape, 0});
    }
    return recibidas;
}

std::int64_t BackendInundar::segundos() {
    // Whole seconds, rounded down: 1999 ms adds 1.
    return reloj_ + static_cast<std::int64_t>((ms_esperados() - inicio_ms_) / 1000);
}

bool reloj_valido(double reloj) {
    return std::isfinite(reloj) && std::floor(reloj) == reloj && reloj >= 0 &&
           reloj <= static_cast<double>(RELOJ_MAXIMO);
}

const char* texto_fin(FinEjecucion fin) {
    switch (fin) {
    case FinEjecucion::Fin:
        return N_("fin");
    case FinEjecucion::ColaLlena:
        return N_("cola llena");
    default:
        return N_("límite");
    }
}

std::string segundos_de_animacion(std::int64_t pausas) {
    char texto[32];
    // Integer hundredths avoid floating-point rounding: 805 prints as "8.05", the padding keeping
    // the zero.
    std::int64_t centesimas = pausas * (PAUSA_MS / 10);
    std::snprintf(texto, sizeof texto, "%" PRId64 ".%02" PRId64, centesimas / 100,
                  centesimas % 100);
    return texto;
}

std::string json_de(const Resultado& r, std::int64_t reloj) {
    const ResumenEjecucion& e = r.resumen;
    // A negative count means no delivery, written as null in both first-delivery fields.
    bool entregado = e.pausas_primera_entrega >= 0;
    char texto[512];
    std::snprintf(texto, sizeof texto,
                  "{\"metodo\":%d,\"origen\":%d,\"destino\":%d,\"reloj\":%" PRId64 ","
                  "\"paquetes_transmitidos\":%" PRId64 ",\"paquetes_enviados\":%" PRId64
                  ",\"entregas\":%" PRId64 ",\"primera_entrega_s\":%s,"
                  "\"primera_entrega_enlaces\":%s,\"max_en_vuelo\":%" PRId64 ",\"pasadas\":%" PRId64
                  ",\"duracion_s\":%s,\"fin\":\"%s\"}",
                  r.metodo, r.origen, r.destino, reloj, e.total_paquetes, e.enviados, e.entregas,
                  entregado ? segundos_de_animacion(e.pausas_primera_entrega).c_str() : "null",
                  entregado ? std::to_string(e.pausas_primera_entrega / 10).c_str() : "null",
                  e.max_en_vuelo, e.pasadas, segundos_de_animacion(e.pausas).c_str(),
                  texto_fin(e.fin));
    return texto;
}

std::string preparar_pantalla() {
    if (std::string error = dibujar_grafo(); !error.empty()) {
        return error;
    }
    plt::window(2, 2, 79, 5);
    plt::textcolor(0);
    return "";
}

Resultado ejecutar(BackendInundar& b, int metodo, int origen, int destino) {
    b.empezar_ejecucion();
    simular(metodo, origen, destino);
    return {metodo, origen, destino, ultima_ejecucion};
}

void preparar_sin_pantalla() {
    colocar_nodos();
    // The balls stay off until mostrar_bolas(true), which ejecutar_todos calls itself but contar
    // does not.
    mostrar_bolas(false);
}

Resultado contar(BackendInundar& b, int metodo, int origen, int destino) {
    b.empezar_ejecucion();
    inundar(metodo, origen, destino);
    return {metodo, origen, destino, ultima_ejecucion};
}

std::vector<Tarea> tareas_de_todos(const bool metodos[NUM_METODOS + 1]) {
    std::vector<Tarea> tareas;
    for (const Metodo& m : METODOS) {
        // `metodos` is indexed by method number; an unchosen method leaves this loop at once.
        for (int origen = 0; metodos[m.numero] && origen < NODOS; ++origen) {
            for (int destino = 0; destino < NODOS; ++destino) {
                if (destino != origen) {
                    tareas.push_back({m.numero, origen, destino});
                }
            }
        }
    }
    return tareas;
}

void ejecutar_todos(BackendInundar& b, const bool metodos[NUM_METODOS + 1],
                    const std::function<bool(const Resultado&)>& al_terminar) {
    preparar_sin_pantalla();
    for (const Tarea& r : tareas_de_todos(metodos)) {
        // The result that makes `al_terminar` return false has already been handed over, and the
        // balls are still restored.
        if (!al_terminar(contar(b, r.metodo, r.origen, r.destino))) {
            break;
        }
    }
    mostrar_bolas(true);
}
