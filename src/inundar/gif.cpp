#include "gif.h"

#include <cstring>

#include "display/bolas.h"
#include "lienzo.h"

namespace plt = plataforma;

namespace {

// Every frame lasts one pause of the animation; GIF counts time in hundredths of a second.
constexpr int CENTESIMAS_POR_CUADRO = PAUSA_MS / 10;

int escribir_bytes(GifFileType* gif, const GifByteType* bytes, int n) {
    return static_cast<int>(std::fwrite(bytes, 1, n, static_cast<std::FILE*>(gif->UserData)));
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
    plt::Rect r = zona_cambiada(e.anterior.data(), ahora, e.ancho, e.alto);
    if (r.vacio()) {
        r.unir(0, 0, 0, 0);
    }
    return r;
}

bool escribir_imagen(GifFileType* gif, const std::uint8_t* pixeles, int ancho_fila,
                     const plt::Rect& r) {
    GraphicsControlBlock control{DISPOSE_DO_NOT, false, CENTESIMAS_POR_CUADRO,
                                 NO_TRANSPARENT_COLOR};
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

// The file is opened here rather than by giflib, which would make it readable by its owner only.
bool abrir_gif(EscritorGif& e, const char* nombre) {
    int error = 0;
    e.fichero = std::fopen(nombre, "wb");
    e.gif = e.fichero == nullptr ? nullptr : EGifOpen(e.fichero, escribir_bytes, &error);
    if (e.gif == nullptr) {
        if (e.fichero != nullptr) {
            std::fclose(e.fichero);
        }
        return false;
    }
    GifColorType colores[16];
    for (int i = 0; i < 16; ++i) {
        colores[i] = {plt::PALETA[i].r, plt::PALETA[i].g, plt::PALETA[i].b};
    }
    ColorMapObject* mapa = GifMakeMapObject(16, colores);
    EGifSetGifVersion(e.gif, true);
    e.fallo = mapa == nullptr || EGifPutScreenDesc(e.gif, e.ancho, e.alto, 4, 0, mapa) != GIF_OK ||
              !repetir_siempre(e.gif);
    GifFreeMapObject(mapa);
    return true;
}

void cuadro_gif(EscritorGif& e, const plt::Framebuffer& fb) { cuadro_gif(e, fb.pixeles.data()); }

void cuadro_gif(EscritorGif& e, const std::uint8_t* pixeles) {
    if (e.fallo) {
        return;
    }
    plt::Rect r{0, 0, e.ancho - 1, e.alto - 1};
    if (!e.anterior.empty()) {
        r = cambiado(e, pixeles);
    }
    e.anterior.assign(pixeles, pixeles + static_cast<std::ptrdiff_t>(e.ancho) * e.alto);
    e.fallo = !escribir_imagen(e.gif, pixeles, e.ancho, r);
}

bool cerrar_gif(EscritorGif& e) {
    int error = 0;
    bool cerrado = EGifCloseFile(e.gif, &error) == GIF_OK;
    cerrado = std::fclose(e.fichero) == 0 && cerrado;
    e.gif = nullptr;
    e.fichero = nullptr;
    return cerrado && !e.fallo;
}
