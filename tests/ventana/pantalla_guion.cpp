// What the window of grafo must show, made without a window: runs the dialogue on the scripted
// back end and writes the screen as it was at the last present, which is what the window shows
// while it waits for the next key. Also reads the text of the dialogue back from a screenshot.
//
//   pantalla_guion [--escala K] [--esc-con-paquetes N] [--panel PANEL.ppm]
//                  [--presentador CIFRAS.txt] [--saltos N] [--reloj S] [--pasada N]
//                  RED TECLAS SALIDA.ppm
//   pantalla_guion --leer COLUMNA FILA ANCHO CAPTURA.ppm
//   pantalla_guion --cuadros RED TECLAS CAPTURA.ppm...
//
// TECLAS: every character a key; \n is Enter, \e Esc, \b Backspace, \\ a backslash; \2, \3,
// \4 and \5 are F2, F3, F4 and F5, \u \d \r \l the arrows, \N Shift+Enter, \^z Ctrl+Z (any letter),
// \@X,Y; a click on the picture's pixel (X, Y) and \$X,Y; the same with Shift; \< \> \f Page Up,
// Page Down and End. With
// --esc-con-paquetes, Esc also comes at a pause of the run at which N packets have been counted
// (the count an Esc typed into the window at some moment left on the screen).
//
// --saltos gives the packets of methods 1 and 2 that hop counter, --reloj starts every run's
// clock at that second, and --pasada holds the run at that pass, as a link of the page does:
// the order to go to the pass comes at the run's first wait, and the screen written is the one
// shown once the keys ran out, the run held there, not the last one presented before the
// program ended.
//
// --panel also writes explain mode's panel as it was at the last present (an error when it was
// not shown), at 1x. --presentador writes presenter mode's lines, one a line, as the last marker
// of a run stood once the keys were all typed (an error when the mode was off then).
//
// --cuadros tells whether screenshots taken one after another during the run are, in that
// order, frames the scripted run presented: it prints how many of them are, and the number of
// the frame each one shows.

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "control/programa.h"
#include "display/bolas.h"
#include "flooding/inundacion.h"
#include "idioma/idioma.h"
#include "platform/animacion.h"
#include "platform/consola.h"
#include "platform/fuente.h"
#include "platform/graficos.h"
#include "platform/guion.h"
#include "queue/cola.h"
#include "simulacion/simulacion.h"

namespace plt = plataforma;

namespace {

[[noreturn]] void salir_con_error(const std::string& texto) {
    std::cerr << "pantalla_guion: " << texto << '\n';
    std::exit(2);
}

// A click written "@X,Y;" (Shift held: "$X,Y;") from the '@' or '$' at `i`, which is left on
// the ';'.
plt::Tecla clic_de(std::string_view texto, std::size_t& i) {
    const bool mayusculas = texto[i] == '$';
    const std::size_t fin = texto.find(';', i);
    int x = -1, y = -1;
    const std::string punto(texto.substr(i + 1, fin == std::string_view::npos ? 0 : fin - i - 1));
    if (fin == std::string_view::npos || std::sscanf(punto.c_str(), "%d,%d", &x, &y) != 2 ||
        x < 0 || y < 0 || x >= plt::ANCHO || y >= plt::ALTO) {
        salir_con_error("clic mal escrito: se espera \\@X,Y; dentro de la imagen");
    }
    i = fin;
    return plt::clic(x, y, mayusculas);
}

std::vector<plt::Tecla> teclas_de(std::string_view texto) {
    std::vector<plt::Tecla> teclas;
    for (std::size_t i = 0; i < texto.size(); ++i) {
        if (texto[i] != '\\') {
            teclas.push_back(plt::caracter(static_cast<unsigned char>(texto[i])));
            continue;
        }
        if (++i == texto.size()) {
            salir_con_error("\\ al final de las teclas");
        }
        switch (texto[i]) {
        case 'n':
            teclas.push_back(plt::caracter(U'\n'));
            break;
        case 'e':
            teclas.push_back({plt::TipoTecla::Escape, 0});
            break;
        case 'b':
            teclas.push_back({plt::TipoTecla::Retroceso, 0});
            break;
        case '2':
            teclas.push_back({plt::TipoTecla::F2, 0});
            break;
        case '3':
            teclas.push_back({plt::TipoTecla::F3, 0});
            break;
        case '4':
            teclas.push_back({plt::TipoTecla::F4, 0});
            break;
        case '5':
            teclas.push_back({plt::TipoTecla::F5, 0});
            break;
        case 'u':
            teclas.push_back({plt::TipoTecla::Arriba, 0});
            break;
        case 'd':
            teclas.push_back({plt::TipoTecla::Abajo, 0});
            break;
        case 'r':
            teclas.push_back({plt::TipoTecla::Derecha, 0});
            break;
        case 'l':
            teclas.push_back({plt::TipoTecla::Izquierda, 0});
            break;
        case 'N':
            teclas.push_back({plt::TipoTecla::Caracter, U'\n', 0, 0, true});
            break;
        case '^':
            if (++i == texto.size()) {
                salir_con_error("\\^ sin letra");
            }
            teclas.push_back({plt::TipoTecla::Control, char32_t(texto[i])});
            break;
        case '@':
        case '$':
            teclas.push_back(clic_de(texto, i));
            break;
        case '<':
            teclas.push_back({plt::TipoTecla::RePag, 0});
            break;
        case '>':
            teclas.push_back({plt::TipoTecla::AvPag, 0});
            break;
        case 'f':
            teclas.push_back({plt::TipoTecla::Fin, 0});
            break;
        case '\\':
            teclas.push_back(plt::caracter(U'\\'));
            break;
        default:
            salir_con_error(std::string("escape desconocido \\") + texto[i]);
        }
    }
    return teclas;
}

using Pantalla = std::array<std::uint8_t, plt::ANCHO * plt::ALTO>;

struct Resultado {
    Pantalla ultima{};
    std::vector<std::uint8_t> panel; // empty when the last present had none
    bool presentada = false;
    FinEjecucion fin = FinEjecucion::Fin;
    std::int64_t paquetes = 0;
    // Presenter mode's lines as the figures of a run stood once the keys were all typed, as the
    // window shows them then; whether the mode was on.
    std::vector<std::string> presentador;
    bool presentando = false;
};

// The scripted keys, noting presenter mode's lines whenever the program waits for one.
class GuionPresentado : public plt::BackendGuion {
  public:
    explicit GuionPresentado(Resultado& r) : r_(r) {}
    plt::Tecla siguiente_tecla() override {
        // The first read past the last key: what the screen shows once the keys are typed.
        if (teclas_pendientes() == 0 && !vistas_ && marcador().metodo != nullptr) {
            vistas_ = true;
            r_.presentador = plt::cifras_del_presentador(marcador());
            r_.presentando = marcador().presentador;
        }
        return BackendGuion::siguiente_tecla();
    }

  private:
    Resultado& r_;
    bool vistas_ = false;
};

// What a link of the page sets before its dialogue; nothing set for -1.
struct Ajustes {
    int saltos = -1;
    std::int64_t reloj = -1;
    std::int64_t pasada = -1;
};
Ajustes ajustes;

// One whole run of the program, from a clean state, as a fresh process would start it.
Resultado ejecutar(const std::string& red, const std::vector<plt::Tecla>& teclas,
                   std::optional<long> esc_en_espera,
                   const std::function<void(const Pantalla&)>& cada_cuadro = {}) {
    Resultado r;
    GuionPresentado guion(r);
    for (const plt::Tecla& t : teclas) {
        guion.pulsar(t);
    }
    if (esc_en_espera) {
        guion.tecla_en_espera(*esc_en_espera, {plt::TipoTecla::Escape, 0});
    }
    bool acabadas = false;
    if (ajustes.pasada >= 0) {
        guion.tecla_en_espera(1, plt::tecla_de_pasada(ajustes.pasada));
        guion.al_acabar_las_teclas = [&acabadas] { acabadas = true; };
    }
    guion.al_presentar = [&](const plt::Framebuffer& fb) {
        if (acabadas) {
            return;
        }
        r.ultima = fb.pixeles;
        r.panel.clear();
        if (fb.panel != nullptr) {
            r.panel.assign(fb.panel->pixeles.begin(), fb.panel->pixeles.end());
        }
        r.presentada = true;
        if (cada_cuadro) {
            cada_cuadro(r.ultima);
        }
    };
    reiniciar_programa(&guion);
    if (ajustes.saltos > 0) {
        fijar_saltos(ajustes.saltos);
    }
    if (ajustes.reloj >= 0) {
        plt::fijar_reloj(ajustes.reloj);
    }
    std::string programa = "grafo", archivo = red;
    char* argv[] = {programa.data(), archivo.data(), nullptr};
    if (programa_grafo(2, argv) != 0) {
        salir_con_error("grafo no acepta la red " + red);
    }
    plt::usar_backend(nullptr);
    r.fin = ultima_ejecucion.fin;
    r.paquetes = ultima_ejecucion.total_paquetes;
    return r;
}

// The count left on the screen grows with the pause at which Esc comes: the first pause that
// leaves `paquetes` is found by doubling and then halving the pause number.
Resultado ejecutar_con_esc(const std::string& red, const std::vector<plt::Tecla>& teclas,
                           std::int64_t paquetes) {
    constexpr long MAXIMO_ESPERAS = 1L << 24;
    auto cuenta = [&](long espera) {
        Resultado r = ejecutar(red, teclas, espera);
        if (r.fin != FinEjecucion::Interrumpida) {
            salir_con_error("la simulación terminó antes de la pausa " + std::to_string(espera) +
                            " sin que Esc la interrumpiera");
        }
        return r;
    };
    long alto = 1;
    while (cuenta(alto).paquetes < paquetes) {
        alto *= 2;
        if (alto > MAXIMO_ESPERAS) {
            salir_con_error("ninguna pausa llega a " + std::to_string(paquetes) + " paquetes");
        }
    }
    long bajo = alto / 2 + 1;
    while (bajo < alto) {
        long medio = bajo + (alto - bajo) / 2;
        if (cuenta(medio).paquetes < paquetes) {
            bajo = medio + 1;
        } else {
            alto = medio;
        }
    }
    Resultado r = cuenta(alto);
    if (r.paquetes != paquetes) {
        salir_con_error("ninguna pausa deja exactamente " + std::to_string(paquetes) +
                        " paquetes (la " + std::to_string(alto) + " deja " +
                        std::to_string(r.paquetes) + ")");
    }
    return r;
}

// `ancho` x 480 colour numbers.
void escribir_ppm(const std::string& nombre, const std::uint8_t* p, int ancho, int escala) {
    std::ofstream f(nombre, std::ios::binary);
    f << "P6\n" << ancho * escala << ' ' << plt::ALTO * escala << "\n255\n";
    std::vector<char> fila(std::size_t(ancho) * escala * 3);
    for (int y = 0; y < plt::ALTO; ++y) {
        for (int x = 0; x < ancho; ++x) {
            const plt::ColorRgb color = plt::PALETA[p[std::size_t(y) * ancho + x] & 15];
            for (int k = 0; k < escala; ++k) {
                char* q = &fila[(std::size_t(x) * escala + k) * 3];
                q[0] = char(color.r);
                q[1] = char(color.g);
                q[2] = char(color.b);
            }
        }
        for (int k = 0; k < escala; ++k) {
            f.write(fila.data(), std::streamsize(fila.size()));
        }
    }
    if (!f) {
        salir_con_error("no se puede escribir " + nombre);
    }
}

struct Imagen {
    int ancho = 0, alto = 0;
    std::vector<std::uint8_t> rgb;
};

Imagen leer_ppm(const std::string& nombre) {
    std::ifstream f(nombre, std::ios::binary);
    std::string magia;
    Imagen im;
    int maximo = 0;
    f >> magia >> im.ancho >> im.alto >> maximo;
    f.get();
    if (!f || magia != "P6" || maximo != 255 || im.ancho <= 0 || im.alto <= 0) {
        salir_con_error(nombre + " no es un PPM binario de 8 bits");
    }
    im.rgb.resize(std::size_t(im.ancho) * im.alto * 3);
    f.read(reinterpret_cast<char*>(im.rgb.data()), std::streamsize(im.rgb.size()));
    if (!f) {
        salir_con_error(nombre + " está cortado");
    }
    return im;
}

// The colour numbers of a screenshot taken at a whole scale; nothing when a block of it is not
// one colour of the palette.
std::optional<Pantalla> colores_de(const Imagen& im) {
    const int escala = im.ancho / plt::ANCHO;
    if (escala < 1 || im.ancho != plt::ANCHO * escala || im.alto != plt::ALTO * escala) {
        return std::nullopt;
    }
    Pantalla p{};
    for (int y = 0; y < im.alto; ++y) {
        for (int x = 0; x < im.ancho; ++x) {
            const std::uint8_t* q = &im.rgb[(std::size_t(y) * im.ancho + x) * 3];
            int color = 0;
            while (color < 16 && (plt::PALETA[color].r != q[0] || plt::PALETA[color].g != q[1] ||
                                  plt::PALETA[color].b != q[2])) {
                ++color;
            }
            std::uint8_t& destino = p[std::size_t(y / escala) * plt::ANCHO + x / escala];
            if (color == 16 || (x % escala + y % escala > 0 && destino != color)) {
                return std::nullopt;
            }
            destino = std::uint8_t(color);
        }
    }
    return p;
}

// Matches the screenshots, in the order they were taken, to the frames of the run: each one to
// the first frame, from that of the one before it, that it equals.
int cuadros(const std::string& red, const std::vector<plt::Tecla>& teclas,
            const std::vector<std::string>& capturas) {
    std::vector<std::optional<Pantalla>> vistas;
    for (const std::string& nombre : capturas) {
        vistas.push_back(colores_de(leer_ppm(nombre)));
    }
    std::vector<long> cuadro_de(vistas.size(), 0);
    std::size_t siguiente = 0;
    long numero_cuadro = 0;
    ejecutar(red, teclas, std::nullopt, [&](const Pantalla& p) {
        ++numero_cuadro;
        while (siguiente < vistas.size() && vistas[siguiente] && *vistas[siguiente] == p) {
            cuadro_de[siguiente++] = numero_cuadro;
        }
    });
    std::cout << siguiente << " de " << vistas.size() << " capturas son cuadros, en orden:";
    for (long n : cuadro_de) {
        std::cout << ' ' << n;
    }
    std::cout << '\n';
    return siguiente == vistas.size() ? 0 : 1;
}

std::string utf8(char32_t c) {
    std::string s;
    if (c < 0x80) {
        s += char(c);
    } else if (c < 0x800) {
        s += char(0xc0 | (c >> 6));
        s += char(0x80 | (c & 0x3f));
    } else {
        s += char(0xe0 | (c >> 12));
        s += char(0x80 | ((c >> 6) & 0x3f));
        s += char(0x80 | (c & 0x3f));
    }
    return s;
}

// The characters the dialogue writes: ASCII and the Spanish letters.
std::vector<char32_t> caracteres_conocidos() {
    std::vector<char32_t> v;
    for (char32_t c = 0x20; c < 0x7f; ++c) {
        v.push_back(c);
    }
    for (char32_t c : std::u32string_view(U"áéíóúüñÁÉÍÓÚÜÑ¿¡")) {
        v.push_back(c);
    }
    return v;
}

// Text in LIGHTGRAY on BLACK, cell by cell; U+FFFD for a cell that is no known character.
std::string leer_texto(const Imagen& im, int columna, int fila, int ancho) {
    const int escala = im.ancho / plt::ANCHO;
    if (escala < 1 || im.ancho != plt::ANCHO * escala || im.alto != plt::ALTO * escala) {
        salir_con_error("la captura no es de 640 x 480 a escala entera");
    }
    const plt::ColorRgb tinta = plt::PALETA[plt::LIGHTGRAY];
    auto encendido = [&](int x, int y) {
        const std::uint8_t* p =
            &im.rgb[(std::size_t(y) * escala * im.ancho + std::size_t(x) * escala) * 3];
        return p[0] == tinta.r && p[1] == tinta.g && p[2] == tinta.b;
    };
    static const std::vector<char32_t> conocidos = caracteres_conocidos();
    std::string texto;
    for (int col = columna; col < columna + ancho && col <= plt::COLUMNAS; ++col) {
        const int x0 = (col - 1) * plt::ANCHO_CELDA, y0 = (fila - 1) * plt::ALTO_CELDA;
        char32_t hallado = U'\uFFFD';
        for (char32_t c : conocidos) {
            const std::uint8_t* g = plt::glifo(c);
            bool igual = true;
            for (int y = 0; y < plt::ALTO_CELDA && igual; ++y) {
                for (int x = 0; x < plt::ANCHO_CELDA && igual; ++x) {
                    igual = ((g[y] & (0x80 >> x)) != 0) == encendido(x0 + x, y0 + y);
                }
            }
            if (igual) {
                hallado = c;
                break;
            }
        }
        texto += utf8(hallado);
    }
    return texto;
}

int numero(const char* texto, const char* que) {
    char* fin = nullptr;
    long n = std::strtol(texto, &fin, 10);
    if (fin == texto || *fin != '\0' || n < 0 || n > 1'000'000'000) {
        salir_con_error(std::string(que) + " no válido: " + texto);
    }
    return int(n);
}

} // namespace

int main(int argc, char** argv) {
    // In the language grafo would speak with the same environment.
    idioma::iniciar();
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 5 && args[0] == "--leer") {
        std::cout << leer_texto(leer_ppm(args[4]), numero(argv[2], "columna"),
                                numero(argv[3], "fila"), numero(argv[4], "ancho"))
                  << '\n';
        return 0;
    }
    int escala = 1;
    std::optional<std::int64_t> paquetes;
    std::string panel, presentador;
    std::size_t i = 0;
    for (; i + 1 < args.size() && args[i].starts_with("--") && args[i] != "--cuadros"; i += 2) {
        const char* valor = args[i + 1].c_str();
        if (args[i] == "--escala") {
            escala = numero(valor, "escala");
        } else if (args[i] == "--esc-con-paquetes") {
            paquetes = numero(valor, "número de paquetes");
        } else if (args[i] == "--panel") {
            panel = valor;
        } else if (args[i] == "--presentador") {
            presentador = valor;
        } else if (args[i] == "--saltos") {
            ajustes.saltos = numero(valor, "contador de saltos");
        } else if (args[i] == "--pasada") {
            ajustes.pasada = numero(valor, "pasada");
        } else if (args[i] == "--reloj") {
            char* fin = nullptr;
            ajustes.reloj = std::strtoll(valor, &fin, 10);
            if (fin == valor || *fin != '\0' || ajustes.reloj < 0) {
                salir_con_error(std::string("reloj no válido: ") + valor);
            }
        } else {
            salir_con_error("opción desconocida " + args[i]);
        }
    }
    if (i + 3 < args.size() && args[i] == "--cuadros") {
        return cuadros(args[i + 1], teclas_de(args[i + 2]),
                       std::vector<std::string>(args.begin() + long(i) + 3, args.end()));
    }
    if (args.size() - i != 3 || escala < 1 || escala > 8) {
        std::cerr << "uso: pantalla_guion [--escala K] [--esc-con-paquetes N] [--panel PANEL.ppm] "
                     "[--presentador CIFRAS.txt] [--saltos N] [--reloj S] [--pasada N] RED TECLAS "
                     "SALIDA.ppm\n"
                     "     pantalla_guion --leer COLUMNA FILA ANCHO CAPTURA.ppm\n"
                     "     pantalla_guion --cuadros RED TECLAS CAPTURA.ppm...\n";
        return 2;
    }
    const std::string& red = args[i];
    const std::vector<plt::Tecla> teclas = teclas_de(args[i + 1]);
    Resultado r =
        paquetes ? ejecutar_con_esc(red, teclas, *paquetes) : ejecutar(red, teclas, std::nullopt);
    if (!r.presentada) {
        salir_con_error("el programa no llegó a mostrar nada");
    }
    escribir_ppm(args[i + 2], r.ultima.data(), plt::ANCHO, escala);
    if (!panel.empty()) {
        if (r.panel.empty()) {
            salir_con_error("el modo explicación no mostraba su panel");
        }
        escribir_ppm(panel, r.panel.data(), plt::PANEL_ANCHO, 1);
    }
    if (!presentador.empty()) {
        if (!r.presentando) {
            salir_con_error("el modo presentador no estaba puesto en la última simulación");
        }
        std::ofstream f(presentador);
        for (const std::string& linea : r.presentador) {
            f << linea << '\n';
        }
        if (!f) {
            salir_con_error("no se puede escribir " + presentador);
        }
    }
    return 0;
}
