#pragma once

// What happens to the copies of a run, one event at a time, for whoever listens: the one record
// of a run that every view of it reads. Nobody listens unless asked, and then a run records
// nothing: a run drawn copy by copy tests a pointer at each arrival, one moved a generation at a
// time once. A run that is listened to goes copy by copy.

#include <cstdint>
#include <functional>
#include <vector>

enum class TipoSuceso : std::uint8_t {
    Envio,    // a node sends a copy on a link, the origin's first emission included
    Llegada,  // a copy reaches the node at the end of its link
    Reenvio,  // the node it reached forwards it
    Descarte, // the node it reached forwards nothing, or the run stopped there
    Entrega,  // the copy reached the destination
};

// Why a node forwards nothing.
enum class Motivo : std::uint8_t {
    Ninguno,   // it forwards, or tried to
    Contador,  // method 1: the hop counter is spent
    YaVisto,   // method 2: the node was reached before
    Destino,   // the node is the destination
    SinEnlace, // no link the method allows
    ColaLlena, // the queue had no room for one of its copies: the run stopped there, before
               // any copy that went out could move
};

struct Suceso {
    TipoSuceso tipo;
    // The drawing pass it happens in, numbered as the window numbers them: the origin's copies
    // go out in pass 1, cover their link in PASOS_ENLACE passes and arrive in the next. The last
    // arrivals, which leave nothing to draw, come in the pass after the last one drawn.
    std::int64_t pasada;
    int nodo;   // where it happens; for an envio, the node that sends
    int otro;   // envio: the node the link leads to; llegada, entrega: the node it came from
    int saltos; // envio, llegada: the counter the copy carries; entrega: the links it travelled
    bool primera = false;            // llegada: the node's first copy (the origin holds one)
    Motivo motivo = Motivo::Ninguno; // descarte
    std::uint32_t hacia = 0;         // reenvio: bit n for a copy sent to node n
};

using OyenteSucesos = std::function<void(const Suceso&)>;

// From now on, the runs of this thread tell `oyente` every event; nullptr, as at the start, for
// nobody. A run reads it once, as it starts.
void escuchar_sucesos(const OyenteSucesos* oyente);
const OyenteSucesos* oyente_sucesos();

// A listener that gathers figures of its own keeps them with the checkpoints a run takes to go
// to any pass at once: `guardar` gives them as bytes, `retomar` puts them back, so that a run
// taken up from a checkpoint finds them as playing left them there; given no bytes, it puts
// back those of the run's start, where a replay from the start begins. None, as at the start, for a
// listener that keeps nothing; a run reads it once, as it starts.
struct MemoriaOyente {
    std::function<std::vector<std::uint8_t>()> guardar;
    std::function<void(const std::vector<std::uint8_t>&)> retomar;
    // True while it must hear every pass after those it has heard (a log that tells each pass
    // once): a run going forward then makes every pass up to the one asked for, rather than
    // starting from a checkpoint past them.
    std::function<bool()> cada_pasada;
};
void recordar_oyente(const MemoriaOyente* memoria);
const MemoriaOyente* memoria_oyente();

// The links every copy of drawing pass `pasada` has travelled: the origin's first copies go out
// in pass 1, and each link takes the same passes.
std::int64_t enlaces_recorridos(std::int64_t pasada);

// Whether an envio adds one to the run's count, the number its result line gives: every copy but
// the origin's first ones, which go out before any link is travelled.
bool envio_contado(const Suceso& s);

// The names of the events and of the reasons as the records write them: "envio", "ya_visto".
const char* nombre_suceso(TipoSuceso tipo);
const char* nombre_motivo(Motivo motivo);
