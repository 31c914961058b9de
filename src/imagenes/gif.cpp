#include "gif.h"

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>

namespace plt = plataforma;

namespace {

int escribir_bytes(GifFileType* gif, const GifByteType* bytes, int n) {
    auto* e = static_cast<EscritorGif*>(gif->UserData);
    std::size_t escritos = std::fwrite(bytes, 1, n, e->fichero.fichero());
    e->bytes += escritos;
    if (escritos != static_cast<std::size_t>(n) && e->error == 0) {
        e->error = errno != 0 ? errno : EIO;
    }
    return static_cast<int>(escritos);
}

void anotar_fallo(EscritorGif& e, int error_gif) {
    if (!e.fallo) {
        e.fallo = true;
        e.error_gif = error_gif;
    }
}

// The system's reason when a write failed, else giflib's.
std::string motivo_del_fallo(const EscritorGif& e) {
    if (e.error != 0) {
        return std::strerror(e.error);
    }
    const char* texto = GifErrorString(e.error_gif);
    return texto != nullptr ? texto : "error de giflib " + std::to_string(e.error_gif);
}

// Plays the animation again and again, as slides expect.
bool repetir_siempre(GifFileType* gif) {
    static const GifByteType netscape[] = "NETSCAPE2.0";
    static const GifByteType veces[] = {1, 0, 0};
    return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
           EGifPutExtensionBlock(gif, 11, netscape) == GIF_OK &&
           EGifPutExtensionBlock(gif, 3, veces) == GIF_OK && EGifPutExtensionTrailer(gif) == GIF_OK;
}

// The rectangle where the frame differs from the one before; one pixel when nothing changed,
// since every frame is still a frame of the animation.
plt::Rect cambiado(const EscritorGif& e, const std::uint8_t* ahora) {
    plt::Rect r;
    for (int y = 0; y < e.alto; ++y) {
        const std::uint8_t* a = e.anterior.data() + static_cast<std::ptrdiff_t>(y) * e.ancho;
        const std::uint8_t* b = ahora + static_cast<std::ptrdiff_t>(y) * e.ancho;
        if (std::memcmp(a, b, static_cast<std::size_t>(e.ancho)) == 0) {
            continue;
        }
        int x1 = 0, x2 = e.ancho - 1;
        while (a[x1] == b[x1]) {
            ++x1;
        }
        while (a[x2] == b[x2]) {
            --x2;
        }
        r.unir(x1, y, x2, y);
    }
    if (r.vacio()) {
        r.unir(0, 0, 0, 0);
    }
    return r;
}

bool escribir_imagen(GifFileType* gif, const std::uint8_t* pixeles, int ancho_fila,
                     const plt::Rect& r, int centesimas) {
    GraphicsControlBlock control{DISPOSE_DO_NOT, false, centesimas, NO_TRANSPARENT_COLOR};
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    int ancho = r.x2 - r.x1 + 1, alto = r.y2 - r.y1 + 1;
    if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension) != GIF_OK ||
        EGifPutImageDesc(gif, r.x1, r.y1, ancho, alto, false, nullptr) != GIF_OK) {
        return false;
    }
    // giflib masks the line it is given in place, so it gets a copy.
    std::vector<GifPixelType> linea(ancho);
    for (int y = r.y1; y <= r.y2; ++y) {
        std::memcpy(linea.data(), pixeles + static_cast<std::ptrdiff_t>(y) * ancho_fila + r.x1,
                    ancho);
        if (EGifPutLine(gif, linea.data(), ancho) != GIF_OK) {
            return false;
        }
    }
    return true;
}

} // namespace

bool abrir_gif(EscritorGif& e, const char* nombre, std::string& motivo) {
    if (!e.fichero.abierto() && !e.fichero.abrir(nombre, motivo)) {
        return false;
    }
    int error = 0;
    e.gif = EGifOpen(&e, escribir_bytes, &error);
    if (e.gif == nullptr) {
        e.fichero.descartar();
        motivo = GifErrorString(error);
        return false;
    }
    GifColorType colores[16];
    for (int i = 0; i < 16; ++i) {
        colores[i] = {plt::PALETA[i].r, plt::PALETA[i].g, plt::PALETA[i].b};
    }
    ColorMapObject* mapa = GifMakeMapObject(16, colores);
    EGifSetGifVersion(e.gif, true);
    if (mapa == nullptr || EGifPutScreenDesc(e.gif, e.ancho, e.alto, 4, 0, mapa) != GIF_OK ||
        !repetir_siempre(e.gif)) {
        anotar_fallo(e, mapa == nullptr ? E_GIF_ERR_NOT_ENOUGH_MEM : e.gif->Error);
    }
    GifFreeMapObject(mapa);
    return true;
}

void cuadro_gif(EscritorGif& e, const std::uint8_t* pixeles, int centesimas) {
    if (e.fallo) {
        return;
    }
    plt::Rect r{0, 0, e.ancho - 1, e.alto - 1};
    if (!e.anterior.empty()) {
        r = cambiado(e, pixeles);
    }
    e.anterior.assign(pixeles, pixeles + static_cast<std::ptrdiff_t>(e.ancho) * e.alto);
    if (!escribir_imagen(e.gif, pixeles, e.ancho, r, centesimas)) {
        anotar_fallo(e, e.gif->Error);
    }
}

bool vaciar_gif(EscritorGif& e) {
    if (!e.fallo && std::fflush(e.fichero.fichero()) != 0) {
        e.error = e.error != 0 ? e.error : errno;
        anotar_fallo(e, E_GIF_ERR_WRITE_FAILED);
    }
    return !e.fallo;
}

bool cerrar_gif(EscritorGif& e, std::string& motivo) {
    int error = 0;
    // Writes the trailer, and frees giflib's state whatever happens.
    if (EGifCloseFile(e.gif, &error) != GIF_OK) {
        anotar_fallo(e, error);
    }
    e.gif = nullptr;
    if (e.fallo) {
        motivo = motivo_del_fallo(e);
        e.fichero.descartar();
        return false;
    }
    return e.fichero.terminar(motivo);
}
