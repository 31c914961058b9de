#include "simulacion.h"

#include <cstdint>

#include "display/bolas.h"
#include "display/dibujo.h"
#include "flooding/direccion.h"
#include "flooding/inundacion.h"
#include "flooding/sucesos.h"
#include "network/red.h"
#include "platform/backend.h"
#include "platform/capturas.h"
#include "platform/consola.h"
#include "queue/cola.h"

namespace plt = plataforma;

namespace {

void escribir_en(int columna, int fila, const char* texto) {
    plt::gotoxy(columna, fila);
    plt::printf("%s", texto);
}

} // namespace

void reiniciar_programa(plataforma::Backend* backend) {
    plt::reiniciar_plataforma(backend);
    inicializa_tabla();
    for (elemento& nodo : red) {
        nodo = elemento{};
    }
    Crear(&c);
    reiniciar_bolas();
    liberar_imagenes();
    ultima_ejecucion = ResumenEjecucion{};
    fijar_saltos(SALTOS_POR_OMISION);
    sembrar(SEMILLA_INICIAL);
    reiniciar_sorteos();
    fijar_saltos(SALTOS_POR_OMISION);
    escuchar_sucesos(nullptr);
}

std::int32_t simular(int metodo, int origen, int destino) {
    marcar_origen_y_destino(origen, destino);
    plt::clrscr();
    plt::gotoxy(25, 2);
    std::int32_t total = inundar(metodo, origen, destino);
    if (ultima_ejecucion.fin == FinEjecucion::VentanaCerrada) {
        return total;
    }
    plt::printf("Numero de paquetes transmitidos : %d", static_cast<int>(total));
    if (ultima_ejecucion.fin == FinEjecucion::ColaLlena) {
        escribir_en(25, 1, "Simulación detenida: cola de paquetes llena.");
    } else if (ultima_ejecucion.fin == FinEjecucion::Interrumpida) {
        escribir_en(25, 1, "Simulación interrumpida.");
    }
    // A recording of the run ends with its result.
    plt::terminar_grabacion();
    return total;
}
