/*
 * Runs one simulation on the text screen and puts the program's shared state back to its starting
 * values. `simular` gets the count from `inundar`, then reads the global `ultima_ejecucion` to
 * decide what to print. `reiniciar_programa` overwrites that same global, so the outcome of a run
 * has to be read before a reset.
 */
#include "simulacion.h"

#include <cinttypes>
#include <cstdint>

#include "display/bolas.h"
#include "display/dibujo.h"
#include "flooding/direccion.h"
#include "flooding/inundacion.h"
#include "flooding/sucesos.h"
#include "idioma/idioma.h"
#include "network/red.h"
#include "platform/backend.h"
#include "platform/capturas.h"
#include "platform/consola.h"
#include "queue/cola.h"
#include "simulacion/explicacion.h"
#include "simulacion/relato_en_vivo.h"

namespace plt = plataforma;

namespace {

void escribir_en(int columna, int fila, const char* texto) {
    plt::gotoxy(columna, fila);
    // Passing the text through "%s" keeps a percent sign in a translation from being read as a
    // format.
    plt::printf("%s", texto);
}

} // namespace

void reiniciar_programa(plataforma::Backend* backend) {
    plt::reiniciar_plataforma(backend);
    inicializa_tabla();
    for (elemento& nodo : red) {
        nodo = elemento{};
    }
    Crear(cola_del_hilo);
    reiniciar_bolas();
    liberar_imagenes();
    ultima_ejecucion = ResumenEjecucion{};
    fijar_saltos(SALTOS_POR_OMISION);
    sembrar(SEMILLA_INICIAL);
    olvidar_ejecucion();
    tomar_puntos(true);
    limitar_puntos(MEMORIA_DE_PUNTOS_MAXIMA);
    reiniciar_sorteos();
    fijar_saltos(SALTOS_POR_OMISION);
    fijar_cuenta_inicial(CUENTA_INICIAL);
    escuchar_sucesos(nullptr);
    recordar_oyente(nullptr);
    reiniciar_explicacion();
    // With nullptr this also empties the table of passes and unhooks both the explain companion
    // and the animation callback.
    relatar_en(nullptr);
}

std::int64_t simular(int metodo, int origen, int destino) {
    marcar_origen_y_destino(origen, destino);
    plt::clrscr();
    plt::gotoxy(25, 2);
    std::int64_t total = inundar(metodo, origen, destino);
    // A closed window skips the result line, the notices and the end of the recording.
    if (ultima_ejecucion.fin == FinEjecucion::VentanaCerrada) {
        return total;
    }
    // Written before any notice, because `escribir_en` moves the cursor to row 1.
    escribir_resultado(total);
    if (ultima_ejecucion.fin == FinEjecucion::ColaLlena) {
        escribir_en(25, 1, _("Simulación detenida: cola de paquetes llena."));
    } else if (ultima_ejecucion.fin == FinEjecucion::Interrumpida) {
        escribir_en(25, 1, _("Simulación interrumpida."));
    }
    // A recording of the run ends with its result.
    plt::terminar_grabacion();
    return total;
}

void escribir_resultado(std::int64_t paquetes) {
    plt::printf("%s", idioma::rellenar(_("Numero de paquetes transmitidos : {}"),
                                       {std::to_string(paquetes)})
                          .c_str());
}
