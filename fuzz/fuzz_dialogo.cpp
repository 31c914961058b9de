// The whole dialogue of grafo on the scripted back end, driven by any key sequence followed by
// the end of input: it must neither crash nor wait for ever.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

#include "control/programa.h"
#include "display/bolas.h"
#include "network/red.h"
#include "platform/consola.h"
#include "platform/graficos.h"
#include "platform/guion.h"
#include "queue/cola.h"
#include "simulacion/simulacion.h"

namespace {

// A small network with a link both ways, a one-way link, a self-link and an isolated node, so
// that runs of every kind happen, some of them (method 4 towards node 19) never ending.
const char* const RED = "0,2,1,5\n1,3,0,2,5\n2,1,1\n5,3,0,1,6\n6,1,6\n";

std::string archivo_red;

// The keys of editing: F4, the arrows, Ctrl+Z and Ctrl+Y, Shift+Enter.
plataforma::Tecla tecla_de_edicion(std::uint8_t b) {
    using plataforma::TipoTecla;
    const plataforma::Tecla teclas[] = {
        {TipoTecla::F4, 0},         {TipoTecla::Arriba, 0},
        {TipoTecla::Abajo, 0},      {TipoTecla::Derecha, 0},
        {TipoTecla::Izquierda, 0},  {TipoTecla::Control, U'z'},
        {TipoTecla::Control, U'y'}, {TipoTecla::Caracter, U'\n', 0, 0, true},
    };
    return teclas[b & 7];
}

// A click on one of the first 15 nodes, or on no node; Shift held with the 0x10 bit.
plataforma::Tecla clic_de(std::uint8_t b, bool mayusculas) {
    const int nodo = b & 0x0f;
    if (nodo == 0x0f) {
        return plataforma::clic(160, 207, mayusculas);
    }
    return plataforma::clic((nodo % 5 + 1) * 107, (nodo / 5 + 1) * 78 + 90, mayusculas);
}

// One byte a key: ASCII as characters, the rest as the keys without a character, the clicks
// and the keys of editing.
plataforma::Tecla tecla_de(std::uint8_t b) {
    using plataforma::TipoTecla;
    if (b < 0x80) {
        return plataforma::caracter(b == '\r' ? U'\n' : char32_t(b));
    }
    switch (b & 0xf0) {
    case 0x80:
        return {TipoTecla::Retroceso, 0};
    case 0x90:
        return {TipoTecla::Escape, 0};
    case 0xa0:
        return {TipoTecla::Otra, 0};
    case 0xb0:
    case 0xc0:
        return clic_de(b, (b & 0xf0) == 0xc0);
    case 0xd0:
        return tecla_de_edicion(b);
    default:
        return plataforma::caracter(char32_t(b)); // Latin-1 letters such as ó
    }
}

} // namespace

// The network lives in a file of memory only, named through this process's descriptors: it
// goes with the process, however the process ends, and leaves nothing on disk.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    int fd = memfd_create("red", 0);
    if (fd < 0 || write(fd, RED, std::char_traits<char>::length(RED)) < 0) {
        std::abort();
    }
    archivo_red = "/proc/self/fd/" + std::to_string(fd);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
    plataforma::BackendGuion guion(1766400000);
    guion.teclas_durante_esperas(true);
    for (std::size_t i = 0; i < tamano; ++i) {
        guion.pulsar(tecla_de(datos[i]));
    }
    reiniciar_programa(&guion);
    char programa[] = "grafo";
    char* argv[] = {programa, archivo_red.data(), nullptr};
    int estado = programa_grafo(2, argv);
    if (estado != 0 || guion.abierto() || tabla_bolas.primera_bola != 0) {
        std::abort();
    }
    reiniciar_programa(nullptr);
    return 0;
}
