#include "codificador_gif.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace plt = plataforma;

namespace {

// Colour numbers take 4 bits: the codes start at 5 bits, after the clear code and the end code.
constexpr int BITS_COLOR = 4;
constexpr int CODIGO_LIMPIAR = 1 << BITS_COLOR;
constexpr int CODIGO_FIN = CODIGO_LIMPIAR + 1;
constexpr int PRIMER_CODIGO = CODIGO_FIN + 1;
constexpr int CODIGOS = 4096; // GIF's codes are 12 bits at most
constexpr int MAYOR_DEMORA_CS = 65535;

void poner16(std::vector<std::uint8_t>& b, int n) {
    b.push_back(static_cast<std::uint8_t>(n & 255));
    b.push_back(static_cast<std::uint8_t>((n >> 8) & 255));
}

// The codes, packed low bit first.
struct Bits {
    std::vector<std::uint8_t> salida;
    std::uint32_t acumulado = 0;
    int cuantos = 0;
    int tamano = BITS_COLOR + 1;

    void poner(int codigo) {
        acumulado |= static_cast<std::uint32_t>(codigo) << cuantos;
        cuantos += tamano;
        while (cuantos >= 8) {
            salida.push_back(static_cast<std::uint8_t>(acumulado & 255));
            acumulado >>= 8;
            cuantos -= 8;
        }
    }
};

// The decoder widens its codes when the next code it would add needs one bit more; the coder
// widens at the same code, one step ahead of it.
void ensanchar(Bits& b, int siguiente) {
    if (siguiente < CODIGOS && siguiente >= (1 << b.tamano)) {
        ++b.tamano;
    }
}

// The rectangle `r` of the picture, LZW-coded.
std::vector<std::uint8_t> lzw(std::vector<std::uint16_t>& sucesores, const std::uint8_t* pixeles,
                              int ancho_fila, const plt::Rect& r) {
    sucesores.assign(static_cast<std::size_t>(CODIGOS) * 16, 0);
    Bits b;
    b.poner(CODIGO_LIMPIAR);
    int siguiente = PRIMER_CODIGO;
    int prefijo = -1;
    for (int y = r.y1; y <= r.y2; ++y) {
        const std::uint8_t* fila = pixeles + static_cast<std::ptrdiff_t>(y) * ancho_fila;
        for (int x = r.x1; x <= r.x2; ++x) {
            const int color = fila[x] & 15;
            if (prefijo < 0) {
                prefijo = color;
                continue;
            }
            std::uint16_t& sucesor = sucesores[static_cast<std::size_t>(prefijo) * 16 + color];
            if (sucesor != 0) {
                prefijo = sucesor;
                continue;
            }
            b.poner(prefijo);
            if (siguiente == CODIGOS) {
                b.poner(CODIGO_LIMPIAR);
                std::fill(sucesores.begin(), sucesores.end(), 0);
                siguiente = PRIMER_CODIGO;
                b.tamano = BITS_COLOR + 1;
            } else {
                ensanchar(b, siguiente);
                sucesor = static_cast<std::uint16_t>(siguiente++);
            }
            prefijo = color;
        }
    }
    b.poner(prefijo);
    ensanchar(b, siguiente);
    b.poner(CODIGO_FIN);
    if (b.cuantos > 0) {
        b.salida.push_back(static_cast<std::uint8_t>(b.acumulado & 255));
    }
    return std::move(b.salida);
}

// The rectangle where `ahora` differs from the frame coded last; one pixel when nothing changed,
// since every frame is still a frame of the animation.
plt::Rect cambiado(const CodificadorGif& g, const std::uint8_t* ahora) {
    plt::Rect r{g.ancho, g.alto, -1, -1};
    for (int y = 0; y < g.alto; ++y) {
        const std::uint8_t* a = g.escrito.data() + static_cast<std::ptrdiff_t>(y) * g.ancho;
        const std::uint8_t* b = ahora + static_cast<std::ptrdiff_t>(y) * g.ancho;
        if (std::memcmp(a, b, static_cast<std::size_t>(g.ancho)) == 0) {
            continue;
        }
        int x1 = 0, x2 = g.ancho - 1;
        while (a[x1] == b[x1]) {
            ++x1;
        }
        while (a[x2] == b[x2]) {
            --x2;
        }
        r.unir(x1, y, x2, y);
    }
    if (r.vacio()) {
        r = {0, 0, 0, 0};
    }
    return r;
}

// The pending frame with its delay; it becomes the picture the next frame is compared with.
void codificar_pendiente(CodificadorGif& g, int centesimas) {
    plt::Rect r{0, 0, g.ancho - 1, g.alto - 1};
    if (!g.escrito.empty()) {
        r = cambiado(g, g.pendiente.data());
    }
    std::vector<std::uint8_t>& b = g.bytes;
    // Graphic control: the frame stays under the next one (disposal 1), no transparency.
    b.insert(b.end(), {0x21, 0xf9, 4, 1 << 2});
    poner16(b, centesimas);
    b.insert(b.end(), {0, 0, 0x2c});
    for (int n : {r.x1, r.y1, r.x2 - r.x1 + 1, r.y2 - r.y1 + 1}) {
        poner16(b, n);
    }
    b.push_back(0);
    b.push_back(BITS_COLOR);
    const std::vector<std::uint8_t> codigo = lzw(g.sucesores, g.pendiente.data(), g.ancho, r);
    for (std::size_t i = 0; i < codigo.size(); i += 255) {
        const std::size_t n = std::min<std::size_t>(255, codigo.size() - i);
        b.push_back(static_cast<std::uint8_t>(n));
        b.insert(b.end(), codigo.begin() + static_cast<std::ptrdiff_t>(i),
                 codigo.begin() + static_cast<std::ptrdiff_t>(i + n));
    }
    b.push_back(0);
    g.centesimas += centesimas;
    g.escrito.swap(g.pendiente);
}

} // namespace

int demora_de(long long ms_hasta, long long centesimas) {
    const long long demora = (ms_hasta + 5) / 10 - centesimas;
    return static_cast<int>(std::clamp<long long>(demora, 0, MAYOR_DEMORA_CS));
}

void empezar_gif(CodificadorGif& g, int ancho, int alto) {
    g = CodificadorGif{};
    g.ancho = ancho;
    g.alto = alto;
    std::vector<std::uint8_t>& b = g.bytes;
    b.insert(b.end(), {'G', 'I', 'F', '8', '9', 'a'});
    poner16(b, ancho);
    poner16(b, alto);
    // A global table of 16 colours of 8 bits each.
    b.insert(b.end(), {0xf3, 0, 0});
    for (const plt::ColorRgb& c : plt::PALETA) {
        b.insert(b.end(), {c.r, c.g, c.b});
    }
    // NETSCAPE2.0: played again and again, as slides expect.
    b.insert(b.end(), {0x21, 0xff, 11});
    for (const char* c = "NETSCAPE2.0"; *c != '\0'; ++c) {
        b.push_back(static_cast<std::uint8_t>(*c));
    }
    b.insert(b.end(), {3, 1, 0, 0, 0});
}

void anadir_cuadro(CodificadorGif& g, const std::uint8_t* pixeles, long long ms) {
    if (!g.pendiente.empty()) {
        const long long hasta = g.ms_antes + g.ms_pendiente;
        const int demora = demora_de(hasta, g.centesimas);
        if (demora >= MENOR_DEMORA_CS) {
            codificar_pendiente(g, demora);
        }
        g.ms_antes = hasta;
    }
    g.pendiente.assign(pixeles, pixeles + static_cast<std::ptrdiff_t>(g.ancho) * g.alto);
    g.ms_pendiente = std::max(0LL, ms);
}

void acabar_gif(CodificadorGif& g) {
    if (!g.pendiente.empty()) {
        const long long hasta = g.ms_antes + g.ms_pendiente + ESPERA_FINAL_MS;
        codificar_pendiente(g, demora_de(hasta, g.centesimas));
        g.pendiente.clear();
    }
    g.bytes.push_back(0x3b);
}
