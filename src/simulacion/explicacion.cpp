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
#include "idioma/idioma.h"
#include "platform/animacion.h"
#include "platform/fuente.h"
#include "platform/graficos.h"
#include "platform/rotulos.h"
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

// Who hears the same runs besides, or nobody.
thread_local const OyenteSucesos* acompanante = nullptr;

void oir_con_acompanante(const Suceso& s) {
    oir_suceso(s);
    if (acompanante != nullptr) {
        (*acompanante)(s);
    }
}

const OyenteSucesos OYENTE = oir_con_acompanante;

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
    // The page's log, heard beside the figures, tells each pass once.
    [] { return acompanante != nullptr; },
};

// Where the marks go: a node's number left of its icon, its copies under it.
constexpr int SEPARACION = 2;
constexpr int ICONO_MEDIO_ANCHO = ICONO_DESDE_EL_CENTRO_X - ICONO_IZQUIERDA;
constexpr int ICONO_ARRIBA_DEL_CENTRO = ICONO_DESDE_EL_CENTRO_Y - ICONO_ARRIBA;
constexpr int BAJO_EL_ICONO = ICONO_ABAJO - ICONO_DESDE_EL_CENTRO_Y + SEPARACION;
// The radius of the hole that makes a ball a ring.
constexpr int RADIO_HUECO = 1;
// Past this many terms the breakdown shows the first ones, "…" and the last.
constexpr std::size_t TERMINOS = 8;

// The panel: lines of the console's font, 39 letters each, the first `MARGEN_PANEL` pixels
// from its left edge; the table's row for node n on line FILA_NODOS + n.
constexpr int MARGEN_PANEL = 8;
constexpr int LETRAS_PANEL = (plt::PANEL_ANCHO - MARGEN_PANEL) / plt::ANCHO_CELDA;
constexpr int LINEAS_PANEL = plt::ALTO / plt::ALTO_CELDA;
constexpr int FILA_PASADA = 5, FILA_CABECERA = 6, FILA_NODOS = 7;
constexpr int LINEAS_DESGLOSE = LINEAS_PANEL - FILA_NODOS - NODOS;
// The table's columns, with a space between: the node's number, the copies it received (left
// aligned), forwarded (right aligned, under the end of its heading), dropped and why.
constexpr int COLUMNA_NODO = 2, COLUMNA_RECIBE = 9, COLUMNA_REENVIA = 7;
constexpr int ANCHO_DESCARTES = LETRAS_PANEL - COLUMNA_NODO - COLUMNA_RECIBE - COLUMNA_REENVIA - 2;

// The legend, a piece of text each in the colour of the mark it names; the first two lines
// begin where a ball and a ring are drawn.
struct Trozo {
    const char* texto;
    int color;
};
const std::vector<Trozo> LEYENDA[FILA_PASADA] = {
    {{N_("   primera copia que recibe el nodo"), plt::LIGHTGRAY}},
    {{N_("   duplicada: el nodo ya tenía una"), plt::LIGHTGRAY}},
    {{"x", plt::LIGHTRED},
     {N_(" descarta · "), plt::LIGHTGRAY},
     {"7", plt::YELLOW},
     {N_(" número · "), plt::LIGHTGRAY},
     {"5", plt::LIGHTCYAN},
     {N_(" en un enlace"), plt::LIGHTGRAY}},
    {{"1+2", plt::WHITE}, {N_(" recibidas: primera + duplicadas"), plt::LIGHTGRAY}},
    {{"→3", plt::WHITE},
     {N_(" reenviadas · "), plt::LIGHTGRAY},
     {"4", plt::LIGHTGREEN},
     {N_(" saltos que le quedan"), plt::LIGHTGRAY}},
};
const char* const CABECERA = N_("nº recibe   reenvía descarta, por qué");

// The words of each reason, in the order of `Motivo` after `Ninguno`.
const char* const MOTIVO_EN_PALABRAS[MOTIVOS] = {N_("contador"), N_("ya visto"), N_("destino"),
                                                 N_("sin enlace"), N_("cola llena")};

// A picture to write on: the screen or the panel, `ancho` pixels a row, ALTO rows.
struct Lamina {
    std::uint8_t* pixeles;
    int ancho;
    plt::Lugar lugar;
};

Lamina lamina(plt::Framebuffer& fb) { return {fb.pixeles.data(), plt::ANCHO, plt::Lugar::Marcas}; }
Lamina lamina(plt::Panel& p) { return {p.pixeles.data(), plt::PANEL_ANCHO, plt::Lugar::Panel}; }

// Writes `texto` with its top left corner at (x, y), on black, cut at the picture's edges;
// returns the x after it.
int escribir(Lamina l, int x, int y, const std::string& texto, int color) {
    if (plt::vigilando_rotulos()) {
        plt::anotar_rotulo(l.lugar, x, y, plt::codigos_utf8(texto.c_str()), l.ancho);
    }
    const auto* s = reinterpret_cast<const unsigned char*>(texto.c_str());
    for (; *s != 0; x += plt::ANCHO_CELDA) {
        const plt::CodigoUtf8 c = plt::decodificar_utf8(s);
        const std::uint8_t* filas = plt::glifo(c.bytes == 0 ? char32_t(*s) : c.codigo);
        s += c.bytes == 0 ? 1 : c.bytes;
        for (int f = 0; f < plt::ALTO_CELDA; ++f) {
            for (int b = 0; b < plt::ANCHO_CELDA; ++b) {
                const int px = x + b, py = y + f;
                if (px >= 0 && px < l.ancho && py >= 0 && py < plt::ALTO) {
                    l.pixeles[py * l.ancho + px] =
                        std::uint8_t((filas[f] & (0x80 >> b)) != 0 ? color : plt::BLACK);
                }
            }
        }
    }
    return x;
}

int escribir(plt::Framebuffer& fb, int x, int y, const std::string& texto, int color) {
    return escribir(lamina(fb), x, y, texto, color);
}

int letras_de(const std::string& texto) {
    int letras = 0;
    for (unsigned char c : texto) {
        letras += (c & 0xc0) != 0x80 ? 1 : 0;
    }
    return letras;
}

int ancho_de(const std::string& texto) { return letras_de(texto) * plt::ANCHO_CELDA; }

// The first `letras` letters of `texto`, its last one "…" when it is cut.
std::string cortado(const std::string& texto, int letras) {
    return plt::cortado_utf8(texto, std::size_t(std::max(letras, 0)));
}

// Splits `texto` at its spaces into lines of at most `letras` letters.
std::vector<std::string> en_renglones(const std::string& texto, int letras) {
    std::vector<std::string> renglones(1);
    std::size_t desde = 0;
    while (desde <= texto.size()) {
        std::size_t hasta = texto.find(' ', desde);
        hasta = hasta == std::string::npos ? texto.size() : hasta;
        const std::string palabra = texto.substr(desde, hasta - desde);
        std::string& ultimo = renglones.back();
        if (!ultimo.empty() && letras_de(ultimo) + 1 + letras_de(palabra) > letras) {
            renglones.push_back(palabra);
        } else {
            ultimo += (ultimo.empty() ? "" : " ") + palabra;
        }
        desde = hasta + 1;
    }
    return renglones;
}

// A ball of the animation, with its centre at (x, y); a ring when `hueco`.
void bola(Lamina l, int x, int y, bool hueco) {
    for (int dy = -RADIO_BOLA; dy <= RADIO_BOLA; ++dy) {
        for (int dx = -RADIO_BOLA; dx <= RADIO_BOLA; ++dx) {
            const bool dentro = dx * dx + dy * dy <= RADIO_BOLA * RADIO_BOLA + RADIO_BOLA;
            const bool en_hueco =
                hueco && std::abs(dx) <= RADIO_HUECO && std::abs(dy) <= RADIO_HUECO;
            if (dentro && !en_hueco) {
                l.pixeles[(y + dy) * l.ancho + x + dx] = plt::GREEN;
            }
        }
    }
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

// `texto` with spaces on its left or right up to `letras` letters.
std::string a_la_derecha(const std::string& texto, int letras) {
    return std::string(std::size_t(std::max(0, letras - letras_de(texto))), ' ') + texto;
}
std::string a_la_izquierda(const std::string& texto, int letras) {
    return texto + std::string(std::size_t(std::max(0, letras - letras_de(texto))), ' ');
}

std::string fila_de_nodo(const Explicacion& e, int nodo) {
    std::string fila = a_la_derecha(std::to_string(nodo), COLUMNA_NODO);
    const CuentaNodo& n = e.nodos[nodo];
    if (!e.hay || n.primeras + n.duplicadas == 0) {
        return fila;
    }
    const std::string recibidas = std::to_string(n.primeras) + "+" + std::to_string(n.duplicadas);
    fila += " " + a_la_izquierda(recibidas, COLUMNA_RECIBE) +
            a_la_derecha(std::to_string(n.reenvios), COLUMNA_REENVIA);
    if (n.descartes > 0) {
        fila += " " + cortado(descartes_de(n), ANCHO_DESCARTES);
    }
    return fila;
}

std::string pasada_de(const Explicacion& e, const plt::Marcador& m) {
    if (!e.hay) {
        return _("Aún no hay simulación");
    }
    if (e.acabada) {
        return idioma::rellenar(_("Fin de la simulación · pasada {}"), {std::to_string(m.pasada)});
    }
    return idioma::rellenar(_("Pasada {} · {} en vuelo"),
                            {std::to_string(m.pasada), std::to_string(m.en_vuelo)});
}

void dibujar_panel(plt::Panel& panel, const Explicacion& e, const plt::Marcador& m) {
    const Lamina l = lamina(panel);
    for (int fila = 0; fila < FILA_PASADA; ++fila) {
        // A legend longer than the panel (in another language) is cut at its edge.
        int x = MARGEN_PANEL;
        for (const Trozo& t : LEYENDA[fila]) {
            const int caben = (plt::PANEL_ANCHO - x) / plt::ANCHO_CELDA;
            x = escribir(l, x, fila * plt::ALTO_CELDA, cortado(_(t.texto), caben), t.color);
        }
    }
    for (int fila = 0; fila < 2; ++fila) {
        bola(l, MARGEN_PANEL + plt::ANCHO_CELDA, fila * plt::ALTO_CELDA + plt::ALTO_CELDA / 2,
             fila == 1);
    }
    const std::vector<std::string> lineas = lineas_del_panel(e, m);
    for (std::size_t fila = FILA_PASADA; fila < lineas.size(); ++fila) {
        const int color = fila == FILA_PASADA         ? plt::YELLOW
                          : fila == FILA_CABECERA     ? plt::LIGHTCYAN
                          : fila < FILA_NODOS + NODOS ? plt::WHITE
                                                      : plt::YELLOW;
        escribir(l, MARGEN_PANEL, int(fila) * plt::ALTO_CELDA, cortado(lineas[fila], LETRAS_PANEL),
                 color);
    }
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
        // A node that dropped a copy in the pass on screen says so beside its icon; once the
        // run is over, also for the drops of the passes after the last one drawn.
        const std::int64_t pasada = plt::marcador_en_pantalla().pasada;
        if (e.hay && (e.descarto_en[i] == pasada || (e.acabada && e.descarto_en[i] > pasada))) {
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
        const std::int64_t enlaces = enlaces_recorridos(s.pasada);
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
        if (s.motivo != Motivo::Ninguno) {
            ++n.por_motivo[int(s.motivo) - 1];
        }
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
    actual.acabada = actual.hay;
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
    return idioma::rellenar(_("{} = {} transmitidos · {} duplicadas"),
                            {texto, std::to_string(suma), std::to_string(e.duplicadas)});
}

std::string descartes_de(const CuentaNodo& n) {
    int orden[MOTIVOS];
    for (int k = 0; k < MOTIVOS; ++k) {
        orden[k] = k;
    }
    std::stable_sort(orden, orden + MOTIVOS,
                     [&](int a, int b) { return n.por_motivo[a] > n.por_motivo[b]; });
    std::string texto;
    for (int k : orden) {
        if (n.por_motivo[k] > 0) {
            texto += (texto.empty() ? "" : ", ") + std::to_string(n.por_motivo[k]) + " " +
                     _(MOTIVO_EN_PALABRAS[k]);
        }
    }
    return texto;
}

std::vector<std::string> lineas_del_panel(const Explicacion& e, const plt::Marcador& m) {
    std::vector<std::string> lineas;
    for (const std::vector<Trozo>& trozos : LEYENDA) {
        lineas.emplace_back();
        for (const Trozo& t : trozos) {
            lineas.back() += _(t.texto);
        }
    }
    lineas.push_back(pasada_de(e, m));
    if (!e.hay) {
        return lineas;
    }
    lineas.emplace_back(_(CABECERA));
    for (int i = 0; i < NODOS; ++i) {
        lineas.push_back(fila_de_nodo(e, i));
    }
    std::vector<std::string> renglones = en_renglones(desglose(e), LETRAS_PANEL);
    renglones.resize(std::min(renglones.size(), std::size_t(LINEAS_DESGLOSE)));
    lineas.insert(lineas.end(), renglones.begin(), renglones.end());
    return lineas;
}

void marcar_explicacion(plt::Framebuffer& copia, plt::Panel& panel) {
    const Explicacion& e = explicacion();
    marcar_copias(copia, e);
    marcar_enlaces(copia, e);
    marcar_nodos(copia, e);
    dibujar_panel(panel, e, plt::marcador_en_pantalla());
}

void acompanar_explicacion(const OyenteSucesos* otro) { acompanante = otro; }

void reiniciar_explicacion() {
    actual = Explicacion{};
    historia = {};
}
