/*
 * Runs the built program through the shell and decodes what it leaves behind into plain values
 * that tests can compare. inundar captures the exit code and both streams; lineas and objeto_json
 * then take the text apart. leer_gif and leer_png turn pictures into Imagen values holding palette
 * numbers, refusing those whose palette or colours do not fit. texto_en reads words back from such
 * a picture by comparing it with the font's glyphs, cell by cell.
 */
#include "programa_inundar.h"

#include <gif_lib.h>
#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <sstream>
#include <sys/wait.h>

#include "entorno.h"
#include "network/red.h"
#include "platform/consola.h"
#include "platform/framebuffer.h"
#include "platform/fuente.h"

using namespace plataforma;

Salida inundar(const std::string& argumentos) {
    // Creating the files empty yields their paths inside the test's folder. A later run in the
    // same test reuses them, which is why the contents are copied into Salida before returning.
    std::string salida = archivo_temporal("salida.txt", ""),
                errores = archivo_temporal("errores.txt", "");
    // The paths are in single quotes and must not contain one themselves. argumentos stays
    // unquoted so that the shell splits it into words and honours its own quotes.
    std::string orden = std::string("'") + PROGRAMA_INUNDAR + "' " + argumentos + " >'" + salida +
                        "' 2>'" + errores + "'";
    int estado = std::system(orden.c_str());
    // std::system returns a wait status, not the exit code. Anything but a normal exit becomes -1,
    // which no exit code can equal.
    Salida s{WIFEXITED(estado) ? WEXITSTATUS(estado) : -1, "", ""};
    leer_archivo(salida.c_str(), &s.salida);
    leer_archivo(errores.c_str(), &s.errores);
    return s;
}

std::string ejemplo(const char* red) {
    return std::string("'") + CARPETA_EJEMPLOS + "/" + red + "'";
}

std::vector<std::string> lineas(const std::string& texto) {
    std::vector<std::string> v;
    std::istringstream entrada(texto);
    // A final newline adds no empty line, but blank lines inside the text are kept: "a\n\nb\n"
    // gives three.
    for (std::string l; std::getline(entrada, l);) {
        v.push_back(l);
    }
    return v;
}

// Expects a flat object with no spaces between its parts and no escaped quotes. In {"a":1,"b":"x"}
// the first key ends at 3 and its value is at 5, so the next key starts at 7. An empty line or {}
// gives no fields.
Objeto objeto_json(const std::string& linea) {
    Objeto campos;
    std::size_t i = 1;
    while (i < linea.size() && linea[i] == '"') {
        std::size_t fin_clave = linea.find('"', i + 1);
        // Steps over the key's closing quote and the colon.
        std::size_t inicio = fin_clave + 2;
        // A string runs to its closing quote, so a comma inside it does not cut it, and it keeps
        // both quotes. Other values stop at the next comma or brace.
        std::size_t fin = linea[inicio] == '"' ? linea.find('"', inicio + 1) + 1
                                               : linea.find_first_of(",}", inicio);
        campos.emplace_back(linea.substr(i + 1, fin_clave - i - 1),
                            linea.substr(inicio, fin - inicio));
        i = fin + 1;
    }
    return campos;
}

std::string valor(const Objeto& o, const std::string& clave) {
    for (const auto& [k, v] : o) {
        if (k == clave) {
            return v;
        }
    }
    // Cannot be mistaken for a JSON string, because those keep their quotes. With a repeated key
    // the first value is returned.
    return "(falta)";
}

// The rectangle must lie wholly inside the picture, as nothing is clipped.
Imagen Imagen::recorte(int x, int y, int ancho_recorte, int alto_recorte) const {
    Imagen r{ancho_recorte, alto_recorte, {}};
    r.pixeles.reserve(static_cast<std::size_t>(ancho_recorte) * alto_recorte);
    for (int fila = y; fila < y + alto_recorte; ++fila) {
        // Rows are spaced by the width of the source picture, not by that of the cutting.
        auto desde = pixeles.begin() + static_cast<std::ptrdiff_t>(fila) * ancho + x;
        r.pixeles.insert(r.pixeles.end(), desde, desde + ancho_recorte);
    }
    return r;
}

namespace {

// The order of the colours matters as well as their values, because raster values are later used
// directly as colour numbers.
bool paleta_de_la_pantalla(const ColorMapObject* mapa) {
    if (mapa == nullptr || mapa->ColorCount != 16) {
        return false;
    }
    for (int i = 0; i < 16; ++i) {
        const GifColorType& c = mapa->Colors[i];
        if (c.Red != PALETA[i].r || c.Green != PALETA[i].g || c.Blue != PALETA[i].b) {
            return false;
        }
    }
    return true;
}

void cuadros_de(GifFileType* gif, std::vector<Imagen>& cuadros, std::vector<int>& demoras) {
    // One canvas serves all the frames: a frame may cover only part of it, and the rest keeps what
    // earlier frames painted. It starts filled with colour 0.
    Imagen lienzo{gif->SWidth, gif->SHeight,
                  std::vector<std::uint8_t>(static_cast<std::size_t>(gif->SWidth) * gif->SHeight)};
    for (int n = 0; n < gif->ImageCount; ++n) {
        const SavedImage& imagen = gif->SavedImages[n];
        const GifImageDesc& d = imagen.ImageDesc;
        for (int y = 0; y < d.Height; ++y) {
            for (int x = 0; x < d.Width; ++x) {
                // The raster is indexed by the frame's own width and the canvas by the full one.
                // On a 640-wide canvas, a frame at Left 300, Top 200 begins at 200 * 640 + 300 =
                // 128300.
                lienzo.pixeles[static_cast<std::size_t>(d.Top + y) * lienzo.ancho + d.Left + x] =
                    imagen.RasterBits[y * d.Width + x];
            }
        }
        // A frame without a graphics control block keeps a delay of 0. The unit is hundredths of a
        // second.
        GraphicsControlBlock control{};
        DGifSavedExtensionToGCB(gif, n, &control);
        // Stores a copy, since the canvas goes on changing. The delay pushed next to it keeps both
        // lists in step; neither is cleared first.
        cuadros.push_back(lienzo);
        demoras.push_back(control.DelayTime);
    }
}

// The palette colour of an RGB triple, or -1 when none has it.
int numero_de_color(const std::uint8_t* rgb) {
    for (int i = 0; i < 16; ++i) {
        if (PALETA[i].r == rgb[0] && PALETA[i].g == rgb[1] && PALETA[i].b == rgb[2]) {
            return i;
        }
    }
    return -1;
}

} // namespace

bool leer_gif(const std::string& ruta, std::vector<Imagen>& cuadros, std::vector<int>& demoras) {
    int error = 0;
    GifFileType* gif = DGifOpenFileName(ruta.c_str(), &error);
    // The order matters: DGifSlurp needs an open file, and the palette is checked only once
    // everything has been decoded.
    bool leido =
        gif != nullptr && DGifSlurp(gif) == GIF_OK && paleta_de_la_pantalla(gif->SColorMap);
    if (leido) {
        cuadros_de(gif, cuadros, demoras);
    }
    // Closing frees the saved images, so it must come after cuadros_de has copied them.
    DGifCloseFile(gif, &error);
    return leido;
}

std::optional<Imagen> leer_png(const std::string& ruta) {
    png_image imagen{};
    imagen.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&imagen, ruta.c_str())) {
        return std::nullopt;
    }
    imagen.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(imagen));
    if (!png_image_finish_read(&imagen, nullptr, rgb.data(), 0, nullptr)) {
        return std::nullopt;
    }
    Imagen leida{static_cast<int>(imagen.width), static_cast<int>(imagen.height), {}};
    // Three bytes become one colour number, so a 2 x 2 picture goes from 12 bytes to 4 pixels.
    leida.pixeles.resize(rgb.size() / 3);
    for (std::size_t i = 0; i < leida.pixeles.size(); ++i) {
        int color = numero_de_color(&rgb[3 * i]);
        if (color < 0) {
            return std::nullopt;
        }
        leida.pixeles[i] = static_cast<std::uint8_t>(color);
    }
    return leida;
}

std::string primera_diferencia(const Imagen& a, const Imagen& b) {
    // Sizes are compared first because the loop uses the first picture's length to index both.
    if (a.ancho != b.ancho || a.alto != b.alto) {
        return "tamaños distintos";
    }
    for (std::size_t i = 0; i < a.pixeles.size(); ++i) {
        if (a.pixeles[i] != b.pixeles[i]) {
            // The index gives column and row: in a picture 8 wide, 19 is (3, 2).
            return "(" + std::to_string(i % a.ancho) + ", " + std::to_string(i / a.ancho) +
                   "): " + std::to_string(a.pixeles[i]) + " y " + std::to_string(b.pixeles[i]);
        }
    }
    return "ninguna";
}

namespace {

// The whole cell must lie inside the picture. Ink is whatever differs from fondo, so text of any
// other colour can be read.
bool glifo_en(const Imagen& im, int x, int y, int fondo, char32_t c) {
    const std::uint8_t* g = glifo(c);
    for (int fila = 0; fila < ALTO_CELDA; ++fila) {
        for (int bit = 0; bit < ANCHO_CELDA; ++bit) {
            bool encendido = (g[fila] & (0x80 >> bit)) != 0;
            if ((im.en(x + bit, y + fila) != fondo) != encendido) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

std::string texto_en(const Imagen& im, int x, int y, int caracteres, int fondo) {
    static const char32_t candidatos[] = U" abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                         U"0123456789.,:;-+?¿()/óéáíúñ";
    std::string s;
    for (int i = 0; i < caracteres; ++i, x += ANCHO_CELDA) {
        // The end is moved back by one to leave out the literal's terminating zero; reaching it
        // means that no glyph matched.
        const char32_t* c = std::find_if(std::begin(candidatos), std::end(candidatos) - 1,
                                         [&](char32_t k) { return glifo_en(im, x, y, fondo, k); });
        s += c == std::end(candidatos) - 1 ? std::string("#") : utf8(*c);
    }
    // Only blanks at the end go; those between words are kept.
    while (!s.empty() && s.back() == ' ') {
        s.pop_back();
    }
    return s;
}
