#include "explicacion.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "display/dibujo.h"
#include "flooding/inundacion.h"
#include "flooding/transito.h"
#include "platform/animacion.h"
#include "platform/fuente.h"
#include "platform/graficos.h"
#include "platform/utf8.h"

namespace plt = plataforma;

namespace {

// The figures of this thread's run, and where they stood before every pass that had events
// (its `pasada`), so that a replay from a pass finds them as they were. A run that goes on for
// hours keeps its latest passes only: a replay goes back a few passes, or to a kept state.
thread_local Explicacion actual;
thread_local std::vector<Explicacion> historia;
constexpr std::size_t HISTORIA_MAXIMA = 1024;

thread_local Explicacion al_empezar; // as the run started, where a replay from its start goes

// Back to the figures as they stood before the events of pass `pasada`.
void volver_a(std::int64_t pasada) {
    while (!historia.empty() && historia.back().pasada > pasada) {
        historia.pop_back();
    }
    if (!historia.empty() && historia.back().pasada == pasada) {
        actual = historia.back();
    }
}

void guardar() {
    if (historia.size() == HISTORIA_MAXIMA) {
        historia.erase(historia.begin(), historia.begin() + HISTORIA_MAXIMA / 2);
    }
    historia.push_back(actual);
}

const OyenteSucesos OYENTE = oir_suceso;

// The figures are plain numbers: their bytes are all there is to keep. The history before them
// goes, as a run taken up from a checkpoint tells its events from there.
static_assert(std::is_trivially_copyable_v<Explicacion>);
const MemoriaOyente MEMORIA = {
    [] {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(&actual);
        return std::vector<std::uint8_t>(bytes, bytes + sizeof actual);
    },
    [](const std::vector<std::uint8_t>& bytes) {
        if (bytes.size() == sizeof actual) {
            std::memcpy(&actual, bytes.data(), sizeof actual);
        } else {
            actual = al_empezar;
        }
        historia.assign(1, actual);
    },
};

// Where the marks go: the legend and the breakdown under the lowest row of nodes, inside the
// frame; a node's number left of its icon, its copies under it.
constexpr int MARGEN = 8;
constexpr int SEPARACION = 2;
constexpr int FILA_LEYENDA = 438, FILA_DESGLOSE = 455;
constexpr int ICONO_MEDIO_ANCHO = ICONO_DESDE_EL_CENTRO_X - ICONO_IZQUIERDA;
constexpr int ICONO_ARRIBA_DEL_CENTRO = ICONO_DESDE_EL_CENTRO_Y - ICONO_ARRIBA;
constexpr int BAJO_EL_ICONO = ICONO_ABAJO - ICONO_DESDE_EL_CENTRO_Y + SEPARACION;
// The radius of the hole that makes a ball a ring.
constexpr int RADIO_HUECO = 1;
// Past this many terms the breakdown shows the first ones, "…" and the last.
constexpr std::size_t TERMINOS = 8;

// The legend, in one line of at most 79 letters from the frame's left edge.
const char* const LEYENDA = "7 nodo  1+2 primera+duplicadas  →3 reenvía  x2 descarta  "
                            "5 en enlace  o dup.";
constexpr int MARGEN_LEYENDA = 4;

// Writes `texto` with its top left corner at (x, y), on black, cut at the screen's edges.
void escribir(plt::Framebuffer& fb, int x, int y, const std::string& texto, int color) {
    const auto* s = reinterpret_cast<const unsigned char*>(texto.c_str());
    for (; *s != 0; x += plt::ANCHO_CELDA) {
        const plt::CodigoUtf8 c = plt::decodificar_utf8(s);
        const std::uint8_t* filas = plt::glifo(c.bytes == 0 ? char32_t(*s) : c.codigo);
        s += c.bytes == 0 ? 1 : c.bytes;
        for (int f = 0; f < plt::ALTO_CELDA; ++f) {
            for (int b = 0; b < plt::ANCHO_CELDA; ++b) {
                const int px = x + b, py = y + f;
                if (px >= 0 && px < plt::ANCHO && py >= 0 && py < plt::ALTO) {
                    fb.pixeles[py * plt::ANCHO + px] =
                        std::uint8_t((filas[f] & (0x80 >> b)) != 0 ? color : plt::BLACK);
                }
            }
        }
    }
}

int ancho_de(const std::string& texto) {
    int letras = 0;
    for (unsigned char c : texto) {
        letras += (c & 0xc0) != 0x80 ? 1 : 0;
    }
    return letras * plt::ANCHO_CELDA;
}

std::string copias_de(const CuentaNodo& n) {
    std::string texto = std::to_string(n.primeras) + "+" + std::to_string(n.duplicadas);
    if (n.reenvios > 0) {
        texto += " →" + std::to_string(n.reenvios);
    }
    if (n.descartes > 0) {
        texto += " x" + std::to_string(n.descartes);
    }
    return texto;
}

void marcar_nodos(plt::Framebuffer& fb, const Explicacion& e) {
    for (int i = 0; i < NODOS; ++i) {
        const int x = red[i].posicionx, y = red[i].posiciony;
        const std::string numero = std::to_string(i);
        escribir(fb, x - ICONO_MEDIO_ANCHO - SEPARACION - ancho_de(numero),
                 y - ICONO_ARRIBA_DEL_CENTRO, numero, plt::YELLOW);
        const CuentaNodo& n = e.nodos[i];
        if (e.hay && n.primeras + n.duplicadas > 0) {
            escribir(fb, x - ICONO_MEDIO_ANCHO, y + BAJO_EL_ICONO, copias_de(n), plt::WHITE);
        }
        // A node that dropped a copy in the pass on screen says so beside its icon.
        if (e.hay && e.descarto_en[i] == plt::marcador_en_pantalla().pasada) {
            escribir(fb, x + ICONO_DERECHA - ICONO_DESDE_EL_CENTRO_X + SEPARACION,
                     y - ICONO_ARRIBA_DEL_CENTRO, "x", plt::LIGHTRED);
        }
    }
}

// The copies on a link, both ways together, at its middle, when more than one.
void marcar_enlaces(plt::Framebuffer& fb, const Explicacion& e) {
    for (int i = 0; i < NODOS; ++i) {
        for (int j = i + 1; j < NODOS; ++j) {
            const std::int64_t n = e.en_enlace[i][j] + e.en_enlace[j][i];
            if (n <= 1) {
                continue;
            }
            const std::string texto = std::to_string(n);
            const int x = (red[i].posicionx + red[j].posicionx) / 2 - ancho_de(texto) / 2;
            const int y = (red[i].posiciony + red[j].posiciony) / 2 - plt::ALTO_CELDA / 4;
            escribir(fb, x, y, texto, plt::LIGHTCYAN);
        }
    }
}

// A copy going to a node already reached is a duplicate: its ball becomes a ring. Method 1's
// copies carry their hop counter beside them.
void marcar_copias(plt::Framebuffer& fb, const Explicacion& e) {
    const plt::Marcador& m = plt::marcador_en_pantalla();
    for (int i = 0; i < NODOS; ++i) {
        for (int j = 0; j < NODOS; ++j) {
            const std::int64_t pasos = m.pasada - e.enviadas_en[i][j];
            if (e.en_enlace[i][j] <= 0 || pasos < 0 || pasos >= PASOS_ENLACE) {
                continue;
            }
            const PuntoBola p = posicion_de_bola(i, j, int(pasos));
            if (e.alcanzado[j]) {
                for (int y = p.y - RADIO_HUECO; y <= p.y + RADIO_HUECO; ++y) {
                    for (int x = p.x - RADIO_HUECO; x <= p.x + RADIO_HUECO; ++x) {
                        fb.pixeles[y * plt::ANCHO + x] = plt::BLACK;
                    }
                }
            }
            if (m.numero_metodo == 1) {
                escribir(fb, p.x + RADIO_BOLA + 1, p.y - plt::ALTO_CELDA - 1,
                         std::to_string(e.contador_en[i][j]), plt::LIGHTGREEN);
            }
        }
    }
}

void aplicar(Explicacion& e, const Suceso& s) {
    CuentaNodo& n = e.nodos[s.nodo];
    switch (s.tipo) {
    case TipoSuceso::Envio: {
        ++e.en_enlace[s.nodo][s.otro];
        e.enviadas_en[s.nodo][s.otro] = s.pasada;
        e.contador_en[s.nodo][s.otro] = s.saltos;
        e.alcanzado[s.nodo] = true;
        const std::int64_t enlaces = (s.pasada - 1) / PASOS_ENLACE;
        if (enlaces > Explicacion::SALTOS) {
            ++e.mas_alla;
        } else if (enlaces > 0) {
            e.terminos = std::max(e.terminos, int(enlaces));
            ++e.por_salto[enlaces - 1];
        }
        break;
    }
    case TipoSuceso::Llegada:
        --e.en_enlace[s.otro][s.nodo];
        ++(s.primera ? n.primeras : n.duplicadas);
        e.alcanzado[s.nodo] = true;
        e.duplicadas += s.primera ? 0 : 1;
        break;
    case TipoSuceso::Reenvio:
        n.reenvios += std::popcount(s.hacia);
        break;
    case TipoSuceso::Descarte:
        ++n.descartes;
        e.descarto_en[s.nodo] = s.pasada;
        break;
    case TipoSuceso::Entrega:
        break;
    }
}

} // namespace

void empezar_explicacion() {
    actual = Explicacion{};
    actual.hay = true;
    actual.inicial = cuenta_de_partida();
    al_empezar = actual;
    historia.assign(1, actual);
    escuchar_sucesos(&OYENTE);
    recordar_oyente(&MEMORIA);
}

void acabar_explicacion() {
    escuchar_sucesos(nullptr);
    recordar_oyente(nullptr);
    // Only a run under way is replayed.
    historia = {};
}

const Explicacion& explicacion() { return actual; }

void oir_suceso(const Suceso& s) {
    if (s.pasada < actual.pasada) {
        volver_a(s.pasada);
    }
    if (s.pasada > actual.pasada) {
        actual.pasada = s.pasada;
        guardar();
    }
    aplicar(actual, s);
}

std::string desglose(const Explicacion& e) {
    std::vector<std::int64_t> terminos = {e.inicial};
    terminos.insert(terminos.end(), e.por_salto, e.por_salto + e.terminos);
    std::int64_t suma = e.mas_alla;
    for (std::int64_t t : terminos) {
        suma += t;
    }
    // A long count shows its first terms, "…" and its last, unless that lies past the table.
    const bool corto = terminos.size() <= TERMINOS && e.mas_alla == 0;
    const std::size_t primeros = corto ? terminos.size() : TERMINOS - 2;
    std::string texto;
    for (std::size_t k = 0; k < primeros; ++k) {
        texto += (k == 0 ? "" : " + ") + std::to_string(terminos[k]);
    }
    if (!corto) {
        texto += " + …";
        texto += e.mas_alla == 0 ? " + " + std::to_string(terminos.back()) : "";
    }
    return texto + " = " + std::to_string(suma) + " transmitidos · " +
           std::to_string(e.duplicadas) + " duplicadas";
}

void marcar_explicacion(plt::Framebuffer& copia) {
    const Explicacion& e = explicacion();
    marcar_copias(copia, e);
    marcar_enlaces(copia, e);
    marcar_nodos(copia, e);
    escribir(copia, MARGEN_LEYENDA, FILA_LEYENDA, LEYENDA, plt::LIGHTGRAY);
    if (e.hay) {
        escribir(copia, MARGEN, FILA_DESGLOSE, desglose(e), plt::YELLOW);
    }
}

void reiniciar_explicacion() {
    actual = Explicacion{};
    historia = {};
}
