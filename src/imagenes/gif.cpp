/*
 * Frames go through the coder in memory, and what it makes is written out after each step: the
 * header on opening, then every frame, then the end. The first failed write is kept in the writer,
 * so later frames are dropped and closing discards the file with that reason.
 */
#include "gif.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// What the coder has made so far goes to the file, so that a long run is never held whole.
void volcar(EscritorGif& e) {
    std::vector<std::uint8_t>& b = e.codigo.bytes;
    if (!e.fallo && !b.empty()) {
        errno = 0;
        const std::size_t escritos = std::fwrite(b.data(), 1, b.size(), e.fichero.fichero());
        e.bytes += escritos;
        if (escritos != b.size()) {
            e.fallo = true;
            // A short write need not set errno, hence the zero before it and EIO here.
            e.error = errno != 0 ? errno : EIO;
        }
    }
    b.clear();
}

} // namespace

bool abrir_gif(EscritorGif& e, const char* nombre, std::string& motivo) {
    if (!e.fichero.abierto() && !e.fichero.abrir(nombre, motivo)) {
        return false;
    }
    empezar_gif(e.codigo, e.ancho, e.alto);
    volcar(e);
    return true;
}

void cuadro_gif(EscritorGif& e, const std::uint8_t* pixeles, long long ms) {
    if (e.fallo) {
        return;
    }
    anadir_cuadro(e.codigo, pixeles, ms);
    volcar(e);
}

bool vaciar_gif(EscritorGif& e) {
    // volcar has already passed the coder's bytes to the stream, so only the stream needs
    // flushing.
    if (!e.fallo && std::fflush(e.fichero.fichero()) != 0) {
        e.fallo = true;
        e.error = errno != 0 ? errno : EIO;
    }
    return !e.fallo;
}

bool cerrar_gif(EscritorGif& e, std::string& motivo) {
    if (!e.fallo) {
        acabar_gif(e.codigo);
        volcar(e);
    }
    if (e.fallo) {
        motivo = std::strerror(e.error);
        e.fichero.descartar();
        return false;
    }
    return e.fichero.terminar(motivo);
}
