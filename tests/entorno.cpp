/*
 * Resets the program around a test, writes networks as text for leer_red, and reads results back
 * from the shared screen, pantalla(). Text is recovered by matching: texto_en_celdas walks the
 * cells, caracter_en_celda tries candidate characters, and celda_igual compares pixels with the
 * glyph. The other readers see the screen or the ball table as it is at the moment of the call, so
 * foto_pantalla must be taken before the drawing to be measured. Temporary files go under one
 * folder per process, made on the first request.
 */
#include "entorno.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "display/bolas.h"
#include "display/dibujo.h"
#include "network/red.h"
#include "platform/consola.h"
#include "platform/fuente.h"
#include "platform/graficos.h"
#include "queue/cola.h"
#include "simulacion/simulacion.h"

using namespace plataforma;

void EntornoGrafo::SetUp() { reiniciar_programa(&guion); }

// guion is a member and dies with the fixture, so the program is reset to nullptr while it still
// exists.
void EntornoGrafo::TearDown() { reiniciar_programa(nullptr); }

void EntornoGrafo::cargar_red(const std::string& texto) {
    auto fallos = leer_red(texto, grafo);
    // A failed ASSERT leaves only this function, not the test that called it. The message is built
    // only on failure, so front() is not reached on an empty list.
    ASSERT_TRUE(fallos.empty()) << fallos.front().texto;
}

// Dialogue row 1 is screen row 2; the 78 cells run from column 2 to column 79.
std::string EntornoGrafo::fila_ventana(int fila) const { return texto_en_celdas(2, fila + 1, 78); }

void EntornoGrafo::cargar_ejemplo(const std::string& nombre) {
    std::string ruta = std::string(CARPETA_EJEMPLOS) + "/" + nombre, texto;
    ASSERT_TRUE(leer_archivo(ruta.c_str(), &texto)) << ruta;
    cargar_red(texto);
}

// Handles code points up to U+FFFF, in one to three bytes. For ó, U+00F3, the top bits give 0xc0 |
// 3 = 0xc3 and the low six give 0x80 | 0x33 = 0xb3.
std::string utf8(char32_t c) {
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xc0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3f));
    } else {
        s += static_cast<char>(0xe0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        s += static_cast<char>(0x80 | (c & 0x3f));
    }
    return s;
}

namespace {
bool celda_igual(int columna, int fila, char32_t c) {
    const std::uint8_t* g = glifo(c);
    for (int y = 0; y < ALTO_CELDA; ++y) {
        for (int x = 0; x < ANCHO_CELDA; ++x) {
            // A glyph row is one byte with its leftmost pixel in the high bit.
            bool encendido = (g[y] & (0x80 >> x)) != 0;
            int px = (columna - 1) * ANCHO_CELDA + x, py = (fila - 1) * ALTO_CELDA + y;
            // Only LIGHTGRAY counts as ink, so text in another colour does not match its glyph.
            if ((pantalla().en(px, py) == LIGHTGRAY) != encendido) {
                return false;
            }
        }
    }
    return true;
}
} // namespace

char32_t caracter_en_celda(int columna, int fila) {
    static const char32_t candidatos[] =
        U" abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.,:;-+?¿()/=óéáú·";
    for (char32_t c : candidatos) {
        // The array also holds the literal's terminating zero, which is skipped because 0 is the
        // answer for no match.
        if (c != 0 && celda_igual(columna, fila, c)) {
            return c;
        }
    }
    return 0;
}

std::string texto_en_celdas(int columna, int fila, int ancho) {
    std::string s;
    for (int i = 0; i < ancho; ++i) {
        char32_t c = caracter_en_celda(columna + i, fila);
        s += c == 0 ? std::string("#") : utf8(c);
    }
    // Removing single bytes cannot split a character: in UTF-8 the byte of a space does not occur
    // inside a longer sequence.
    while (!s.empty() && s.back() == ' ') {
        s.pop_back();
    }
    return s;
}

// A line is the node, how many neighbours it has, and the neighbours: "0,2,1,5" links node 0 to
// nodes 1 and 5.
const char* const RED_EJEMPLO = "0,2,1,5\n1,3,0,2,5\n2,1,1\n5,2,0,1\n";
const char* const RED_LINEA = "0,1,1\n1,2,0,2\n2,1,1\n";

namespace {
// Nodes are numbered by rows of five. Node 0 gives "0,2,1,5", or "0,3,1,5,6" with diagonals.
std::string malla(bool diagonales) {
    std::string texto;
    for (int n = 0; n < 20; ++n) {
        int fila = n / 5, col = n % 5;
        std::string vecinos;
        int cuenta = 0;
        for (int df = -1; df <= 1; ++df) {
            for (int dc = -1; dc <= 1; ++dc) {
                // Exactly one offset is zero for a straight neighbour, which also leaves out the
                // node itself, where both are.
                bool recto = (df == 0) != (dc == 0);
                bool diagonal = df != 0 && dc != 0;
                int f = fila + df, cc = col + dc;
                // The column is checked as well as the row: right of node 4 the formula would give
                // 5, the start of the next row.
                if ((recto || (diagonales && diagonal)) && f >= 0 && f < 4 && cc >= 0 && cc < 5) {
                    vecinos += "," + std::to_string(f * 5 + cc);
                    ++cuenta;
                }
            }
        }
        texto += std::to_string(n) + "," + std::to_string(cuenta) + vecinos + "\n";
    }
    return texto;
}
} // namespace

std::string red_malla() { return malla(false); }
std::string red_malla_diagonales() { return malla(true); }

std::string red_completa() {
    std::string texto;
    for (int n = 0; n < NODOS; ++n) {
        // The count is written out as 19, which equals NODOS - 1 only while NODOS is 20.
        texto += std::to_string(n) + ",19";
        for (int m = 0; m < NODOS; ++m) {
            texto += m == n ? "" : "," + std::to_string(m);
        }
        texto += "\n";
    }
    return texto;
}

// This is 64-bit FNV-1a: the byte is mixed in before the multiplication, which wraps modulo 2^64.
// The order of the pixels therefore matters.
std::uint64_t huella(std::span<const std::uint8_t> pixeles) {
    std::uint64_t h = 14695981039346656037ull;
    for (std::uint8_t p : pixeles) {
        h = (h ^ p) * 1099511628211ull;
    }
    return h;
}

int color_en(int x, int y) { return pantalla().en(x, y); }

std::vector<std::uint8_t> foto_pantalla() {
    return {pantalla().pixeles.begin(), pantalla().pixeles.end()};
}

long pixeles_distintos(const std::vector<std::uint8_t>& foto, int desde_y) {
    long distintos = 0;
    // The photo's size bounds an index used on the live screen too, so it must be a whole screen
    // from foto_pantalla.
    for (std::size_t i = static_cast<std::size_t>(desde_y) * ANCHO; i < foto.size(); ++i) {
        distintos += foto[i] != pantalla().pixeles[i] ? 1 : 0;
    }
    return distintos;
}

bool tabla_bolas_vacia() {
    if (tabla_bolas.primera_bola != 0) {
        return false;
    }
    // Every entry is checked, not just those below primera_bola, so a buffer left behind by a
    // reset count is found.
    for (const bola& b : tabla_bolas.posicion) {
        if (b.l != nullptr) {
            return false;
        }
    }
    return true;
}

namespace {
// The temporary folder of this process, removed when the process that made it ends (not by the
// children of death tests, which exit while the parent still needs the files).
struct CarpetaTemporal {
    std::filesystem::path ruta =
        std::filesystem::path(::testing::TempDir()) / ("grafo_pruebas_" + std::to_string(getpid()));
    pid_t duena = getpid();
    ~CarpetaTemporal() {
        if (getpid() == duena) {
            // With an error code a failed removal is ignored; an exception leaving a destructor
            // would end the process.
            std::error_code ignorado;
            std::filesystem::remove_all(ruta, ignorado);
        }
    }
};
} // namespace

std::string archivo_temporal(const std::string& nombre, const std::string& contenido) {
    // Being static, the folder lasts until the process exits, so returned paths outlive the test
    // that asked for them.
    static CarpetaTemporal raiz;
    // One folder per test, so no test sees another's files.
    std::string prueba = "fuera_de_prueba";
    if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info()) {
        prueba = std::string(info->test_suite_name()) + "." + info->name();
        // Parameterised tests have slashes in their names, which would otherwise become nested
        // folders.
        std::replace(prueba.begin(), prueba.end(), '/', '_');
    }
    std::filesystem::path carpeta = raiz.ruta / prueba;
    std::filesystem::create_directories(carpeta);
    std::string ruta = (carpeta / nombre).string();
    // The temporary stream closes at the end of this statement, so the contents are written out
    // before the path is returned. A second call with the same name in one test replaces the file.
    std::ofstream(ruta, std::ios::binary) << contenido;
    return ruta;
}
