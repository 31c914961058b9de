// The GIF coder on its own, its GIFs read back by giflib: the pictures pixel for pixel, and the
// delays that make the animation last as long as the frames were shown.

#include "entorno.h"
#include "programa_inundar.h"

#include <numeric>
#include <random>

#include "imagenes/codificador_gif.h"

namespace {

struct Leido {
    std::vector<Imagen> cuadros;
    std::vector<int> demoras;
};

// The coder's bytes written to a file and decoded by giflib.
Leido decodificar(const CodificadorGif& g) {
    const std::string ruta = archivo_temporal(
        "x.gif", std::string(reinterpret_cast<const char*>(g.bytes.data()), g.bytes.size()));
    Leido l;
    EXPECT_TRUE(leer_gif(ruta, l.cuadros, l.demoras)) << ruta;
    return l;
}

Imagen ruido(int ancho, int alto, unsigned semilla, int colores = 16) {
    std::mt19937 azar(semilla);
    Imagen im{ancho, alto, std::vector<std::uint8_t>(static_cast<std::size_t>(ancho) * alto)};
    for (std::uint8_t& p : im.pixeles) {
        p = static_cast<std::uint8_t>(azar() % colores);
    }
    return im;
}

// Frames shown for `ms` each, all of them different pictures.
Leido animacion(const std::vector<long long>& ms) {
    CodificadorGif g;
    empezar_gif(g, 8, 4);
    for (std::size_t i = 0; i < ms.size(); ++i) {
        anadir_cuadro(g, ruido(8, 4, static_cast<unsigned>(i)).pixeles.data(), ms[i]);
    }
    acabar_gif(g);
    return decodificar(g);
}

int suma(const std::vector<int>& v) { return std::accumulate(v.begin(), v.end(), 0); }

} // namespace

// Pictures that stress the LZW codes: noise resets the table many times, a plain colour makes
// the longest strings, and every length of a row up to 700 pixels ends the codes at each width,
// where the end code must already be as wide as the decoder expects.
TEST(CodificadorGif, LosCuadrosSeLeenPixelAPixel) {
    struct Caso {
        const char* nombre;
        Imagen imagen;
    };
    Imagen liso{640, 480, std::vector<std::uint8_t>(640 * 480, 7)};
    Imagen franjas = ruido(1280, 960, 1, 2);
    for (int y = 0; y < franjas.alto; y += 3) {
        std::fill_n(franjas.pixeles.begin() + y * franjas.ancho, franjas.ancho, 15);
    }
    const Caso casos[] = {{"ruido", ruido(640, 480, 7)},
                          {"liso", liso},
                          {"franjas de dos colores", franjas},
                          {"un pixel", ruido(1, 1, 3)}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        CodificadorGif g;
        empezar_gif(g, c.imagen.ancho, c.imagen.alto);
        anadir_cuadro(g, c.imagen.pixeles.data(), 120);
        acabar_gif(g);
        Leido l = decodificar(g);
        ASSERT_EQ(l.cuadros.size(), 1u);
        EXPECT_TRUE(l.cuadros[0] == c.imagen) << primera_diferencia(l.cuadros[0], c.imagen);
    }
    for (int ancho = 1; ancho <= 700; ++ancho) {
        const Imagen fila = ruido(ancho, 1, static_cast<unsigned>(ancho), ancho % 2 == 0 ? 16 : 3);
        CodificadorGif g;
        empezar_gif(g, ancho, 1);
        anadir_cuadro(g, fila.pixeles.data(), 120);
        acabar_gif(g);
        Leido l = decodificar(g);
        ASSERT_EQ(l.cuadros.size(), 1u) << "ancho " << ancho;
        ASSERT_TRUE(l.cuadros[0] == fila) << "ancho " << ancho;
    }
}

// Each frame after the first is only what changed: painted over the frame before, it is the
// picture given; a frame that changes nothing is still a frame.
TEST(CodificadorGif, CadaCuadroEsLoQueCambio) {
    Imagen a = ruido(640, 480, 1), b = a;
    std::fill_n(b.pixeles.begin() + 200 * 640 + 300, 7, 15);
    Imagen c = b;
    c.pixeles[479 * 640 + 639] ^= 1;
    CodificadorGif g;
    empezar_gif(g, 640, 480);
    for (const Imagen* im : {&a, &b, &b, &c}) {
        anadir_cuadro(g, im->pixeles.data(), 120);
    }
    acabar_gif(g);
    const std::size_t tamano = g.bytes.size();
    Leido l = decodificar(g);
    ASSERT_EQ(l.cuadros.size(), 4u);
    EXPECT_TRUE(l.cuadros[0] == a);
    EXPECT_TRUE(l.cuadros[1] == b);
    EXPECT_TRUE(l.cuadros[2] == b);
    EXPECT_TRUE(l.cuadros[3] == c);
    // The noise once, and three frames of a few pixels.
    CodificadorGif solo;
    empezar_gif(solo, 640, 480);
    anadir_cuadro(solo, a.pixeles.data(), 120);
    acabar_gif(solo);
    EXPECT_LT(tamano, solo.bytes.size() + 200);
}

// The delays carry what rounding leaves, so the whole plays as long as the frames were shown;
// none is under 2 hundredths (a frame that would be is merged into the next, its time kept);
// the last frame is held 2 s more.
TEST(CodificadorGif, LasDemorasSumanElTiempoMostrado) {
    std::vector<long long> a_120(71, 120);
    a_120.push_back(0); // the result line, as the run ends
    // Frames shown 119 to 122 ms, as a timer gives them: cut to hundredths, they lost 0.16 s.
    std::vector<long long> temporizador;
    for (int i = 0; i < 71; ++i) {
        temporizador.push_back(i % 4 == 0 ? 122 : 119 + i % 3);
    }
    std::vector<long long> a_15(71, 15);
    struct Caso {
        const char* nombre;
        std::vector<long long> ms;
        std::size_t cuadros; // 0: not counted
    };
    const Caso casos[] = {
        {"71 pausas de 120 ms y el resultado", a_120, 72},
        {"un temporizador que varía", temporizador, 71},
        // Every other frame merged: 15 + 15 ms, the first ending at 2 (1.5 rounded).
        {"71 pausas de 15 ms", a_15, 36},
        {"cuadros de 4 ms", std::vector<long long>(50, 4), 0},
        {"un solo cuadro", {120}, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Leido l = animacion(c.ms);
        if (c.cuadros > 0) {
            EXPECT_EQ(l.cuadros.size(), c.cuadros);
        }
        const long long ms = std::accumulate(c.ms.begin(), c.ms.end(), 0LL) + ESPERA_FINAL_MS;
        EXPECT_EQ(suma(l.demoras), (ms + 5) / 10);
        ASSERT_FALSE(l.demoras.empty());
        for (int d : l.demoras) {
            EXPECT_GE(d, MENOR_DEMORA_CS);
        }
        EXPECT_GE(l.demoras.back(), ESPERA_FINAL_MS / 10);
    }
}

// A frame merged into the next leaves no picture: the next is painted over the last one coded.
TEST(CodificadorGif, UnCuadroFugazNoSeVe) {
    Imagen a = ruido(64, 48, 1), fugaz = ruido(64, 48, 2), b = ruido(64, 48, 3);
    CodificadorGif g;
    empezar_gif(g, 64, 48);
    anadir_cuadro(g, a.pixeles.data(), 120);
    anadir_cuadro(g, fugaz.pixeles.data(), 3);
    anadir_cuadro(g, b.pixeles.data(), 120);
    acabar_gif(g);
    Leido l = decodificar(g);
    ASSERT_EQ(l.cuadros.size(), 2u);
    EXPECT_TRUE(l.cuadros[0] == a);
    EXPECT_TRUE(l.cuadros[1] == b);
    EXPECT_EQ(l.demoras, (std::vector<int>{12, 12 + 200}));
}
