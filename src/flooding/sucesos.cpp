/*
 * Keeps the listener and its memory for the runs of each thread, and answers small questions about
 * events: links travelled, whether a sending counts, and the names used in records.
 */
#include "sucesos.h"

#include "flooding/transito.h"

namespace {

// Only the addresses are kept, one pair per thread: whoever sets them must keep the objects alive
// while runs may use them, and other threads need their own call.
thread_local const OyenteSucesos* oyente_del_hilo = nullptr;
thread_local const MemoriaOyente* memoria_del_hilo = nullptr;

} // namespace

void escuchar_sucesos(const OyenteSucesos* oyente) { oyente_del_hilo = oyente; }

const OyenteSucesos* oyente_sucesos() { return oyente_del_hilo; }

void recordar_oyente(const MemoriaOyente* memoria) { memoria_del_hilo = memoria; }

const MemoriaOyente* memoria_oyente() { return memoria_del_hilo; }

// Integer division: passes 1 to PASOS_ENLACE give 0, and the next one, when the first copies
// arrive, gives 1.
std::int64_t enlaces_recorridos(std::int64_t pasada) { return (pasada - 1) / PASOS_ENLACE; }

bool envio_contado(const Suceso& s) {
    return s.tipo == TipoSuceso::Envio && enlaces_recorridos(s.pasada) > 0;
}

const char* nombre_suceso(TipoSuceso tipo) {
    switch (tipo) {
    case TipoSuceso::Envio:
        return "envio";
    case TipoSuceso::Llegada:
        return "llegada";
    case TipoSuceso::Reenvio:
        return "reenvio";
    case TipoSuceso::Descarte:
        return "descarte";
    case TipoSuceso::Entrega:
        return "entrega";
    }
    // Reached only by a value outside the enum.
    return "?";
}

const char* nombre_motivo(Motivo motivo) {
    switch (motivo) {
    case Motivo::Ninguno:
        return "ninguno";
    case Motivo::Contador:
        return "contador";
    case Motivo::YaVisto:
        return "ya_visto";
    case Motivo::Destino:
        return "destino";
    case Motivo::SinEnlace:
        return "sin_enlace";
    case Motivo::ColaLlena:
        return "cola_llena";
    }
    return "?";
}
