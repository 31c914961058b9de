#include "animacion.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <deque>
#include <iterator>
#include <vector>

#include "capturas.h"
#include "consola.h"
#include "graficos.h"
#include "idioma/idioma.h"
#include "ritmo.h"
#include "rotulos.h"
#include "utf8.h"

namespace plataforma {

namespace {

struct EstadoAnimacion {
    int potencia = 0;
    bool retenida = false;    // Space held the picture
    bool paso_a_paso = false; // held, and the right arrow let one pass go
    bool con_plazo = false;   // the deadline below counts
    long long plazo_ms = 0;   // when the current pass ends, on the back end's clock
};

// Those of the run in this thread: the runs of a batch may go on in several at once.
thread_local EstadoAnimacion estado;
thread_local Marcador ultimo_marcador;
thread_local Marcador marcador_de_la_pausa; // the figures of the pass on screen
thread_local std::string ultimo_aviso; // what the last notice points to, kept until the next one
thread_local bool (*vuelta)(std::int64_t pasada) = nullptr;
thread_local std::int64_t retener_en = 0; // the pass the next run holds at, 0 for none
thread_local bool abrir_retenida = false; // every run holds at its first drawing pass
thread_local std::int64_t pedida = 0;     // the pass the last Orden::IrA asked for
// Keys that came in one wait after the key that ended its pause (Space, then the right arrow
// before the hold was shown): they are the next the run reads, before the back end's.
thread_local std::deque<Tecla> sin_atender;
// The run is one made again from the repeat question, which stays asked meanwhile.
thread_local bool repaso = false;
// Presenter mode lives with the program's state, as explain mode: one screen, one user.
bool modo_presentador = false;

// Page Up and Page Down move this many drawing passes.
constexpr std::int64_t SALTO_DE_PAGINA = 10;
thread_local void (*al_animar)(Momento momento, const Marcador& m) = nullptr;
// The second every run's clock starts at, or -1 for the back end's calendar; and the animation
// the run in progress has had so far, its pauses at the system's length whatever the speed.
thread_local std::int64_t reloj_fijado = -1;
thread_local long long ms_de_la_ejecucion = 0;
thread_local std::string descripcion_red;

// Every marker goes out saying whether presenter mode is on.
void enviar_marcador(Marcador m) {
    m.presentador = modo_presentador;
    backend().mostrar_marcador(m);
}

void contar(Momento momento, const Marcador& m) {
    if (al_animar != nullptr) {
        al_animar(momento, m);
    }
}

// A marker of no run names the network, when it was edited.
Marcador con_la_red(Marcador m) {
    m.red = m.metodo == nullptr && !descripcion_red.empty() ? descripcion_red.c_str() : nullptr;
    return m;
}

// The keys, as F1 shows them; a third column, where there is one, is the row in the web page,
// whose browser keeps Alt+Enter and, on some keyboards, F1.
const char* const TECLAS[][3] = {
    {N_("Espacio"), N_("detiene la animación / la reanuda")},
    {"→", N_("detenida: la pasada siguiente")},
    {"←", N_("detenida: la pasada anterior")},
    {N_("Inicio"), N_("detenida: la primera pasada")},
    {N_("RePág  AvPág"), N_("10 pasadas atrás / adelante, y se detiene")},
    {N_("Fin"), N_("la última pasada hecha, y se detiene")},
    {"+  -", N_("más rápida / más lenta, de 15 a 960 ms por pasada")},
    {"0", N_("la velocidad de siempre, 120 ms por pasada")},
    {"Esc", N_("interrumpe la simulación")},
    {"F12", N_("guarda la pantalla en un PNG")},
    {"F9", N_("empieza / acaba de grabar un GIF")},
    {N_("F11, Alt+Intro"), N_("pantalla completa / ventana"), "F11"},
    {"F1", N_("esta ayuda; se quita con cualquier tecla"), "F1, ?"},
};
bool teclas_de_la_pagina = false;
// Named only while explain mode is on: with it off, the table is the one grafo always showed.
const char* const TECLA_EXPLICAR[] = {"F2", N_("quita el modo explicación")};
// And so is predicting's.
const char* const TECLA_PREDECIR[] = {"F3", N_("deja de pedir una predicción antes de ver")};
// And presenter mode's.
const char* const TECLAS_PRESENTADOR[][2] = {
    {"F5", N_("deja el modo presentador")},
    {N_("AvPág RePág  B"), N_("detiene / pasada siguiente, anterior; pausa")},
};

// Named once the network has been edited, or F4 is on: until then the table is grafo's own.
const char* const TECLAS_DE_EDICION[][2] = {
    {N_("clic en 2 nodos"), N_("los une o separa; Mayús: en un sentido")},
    {"F4", N_("editar con teclado: flechas, Intro une")},
    {"Ctrl+Z / Ctrl+Y", N_("deshace / rehace un cambio de la red")},
    {"Ctrl+S", N_("guarda la red")},
    {N_("F4 y m d a e b"), N_("malla, diagonales, anillo, estrella, árbol")},
    {N_("F4 y v r + -"), N_("sin enlaces, al azar, más / menos densa")},
};
bool con_teclas_de_edicion = false;

// The box of the help, in character cells of the screen: the design's place and size, made
// wider (up to the screen's) and its second column further right for the longer words of
// another language; what still does not fit is cut with "…" at the frame.
constexpr int AYUDA_COLUMNA = 6, AYUDA_FILA = 8, AYUDA_ANCHO = 70;
constexpr int AYUDA_NOMBRES = 17; // the design's width of the keys' column
constexpr int AYUDA_MARGEN = 2;   // from the box's edge to its text, the frame between

struct FilaAyuda {
    const char* nombre;
    const char* efecto;
};

// The rows shown, in their order, translated.
std::vector<FilaAyuda> filas_de_ayuda() {
    std::vector<FilaAyuda> filas;
    for (const auto& tecla : TECLAS) {
        const char* nombre = teclas_de_la_pagina && tecla[2] != nullptr ? tecla[2] : tecla[0];
        filas.push_back({_(nombre), _(tecla[1])});
    }
    if (explicando()) {
        filas.push_back({TECLA_EXPLICAR[0], _(TECLA_EXPLICAR[1])});
    }
    if (prediciendo()) {
        filas.push_back({TECLA_PREDECIR[0], _(TECLA_PREDECIR[1])});
    }
    for (const auto& tecla : TECLAS_PRESENTADOR) {
        if (modo_presentador) {
            filas.push_back({_(tecla[0]), _(tecla[1])});
        }
    }
    for (const auto& tecla : TECLAS_DE_EDICION) {
        if (con_teclas_de_edicion) {
            filas.push_back({_(tecla[0]), _(tecla[1])});
        }
    }
    return filas;
}

struct CajaAyuda {
    int columna, ancho, nombres; // nombres: the keys' column's width
};

CajaAyuda caja_de_ayuda(const std::vector<FilaAyuda>& filas) {
    std::size_t nombres = AYUDA_NOMBRES, efectos = 0;
    for (const FilaAyuda& f : filas) {
        nombres = std::max(nombres, letras_utf8(f.nombre) + 2);
        efectos = std::max(efectos, letras_utf8(f.efecto));
    }
    const int ancho = std::clamp(int(nombres + efectos) + 2 * AYUDA_MARGEN, AYUDA_ANCHO, COLUMNAS);
    const int columna = std::min(AYUDA_COLUMNA, COLUMNAS + 1 - ancho);
    return {columna, ancho, std::min(int(nombres), ancho / 2)};
}

void dibujar_caja_de_ayuda() {
    const std::vector<FilaAyuda> filas = filas_de_ayuda();
    const CajaAyuda caja = caja_de_ayuda(filas);
    const int alto = int(filas.size()) + 4;
    // A box too tall for its place starts higher, to end on the screen's last row.
    const int primera = std::min(AYUDA_FILA, ALTO / ALTO_CELDA + 1 - alto);
    const int x1 = (caja.columna - 1) * ANCHO_CELDA, y1 = (primera - 1) * ALTO_CELDA;
    const int x2 = x1 + caja.ancho * ANCHO_CELDA - 1, y2 = y1 + alto * ALTO_CELDA - 1;
    Framebuffer& fb = pantalla();
    for (int y = y1; y <= y2; ++y) {
        std::memset(&fb.pixeles[y * ANCHO + x1], BLACK, std::size_t(x2 - x1 + 1));
    }
    borrar_rotulos(Lugar::Pantalla, x1, y1, x2, y2);
    // A frame inside the black box, so the box stands out on the picture.
    const int a = x1 + 4, b = x2 - 4, c = y1 + 4, d = y2 - 4;
    for (int x = a; x <= b; ++x) {
        fb.pixeles[c * ANCHO + x] = fb.pixeles[d * ANCHO + x] = LIGHTGRAY;
    }
    for (int y = c; y <= d; ++y) {
        fb.pixeles[y * ANCHO + a] = fb.pixeles[y * ANCHO + b] = LIGHTGRAY;
    }
    fb.cambios.dibujo(x1, y1, x2, y2);
    const int izquierda = caja.columna + AYUDA_MARGEN;
    const int ultima = caja.columna + caja.ancho - AYUDA_MARGEN;
    const auto rotular_en = [&](int columna, int fila, const char* texto, int color) {
        const std::string corto = cortado_utf8(texto, std::size_t(ultima - columna + 1));
        rotular(columna, fila, corto.c_str(), color, BLACK, ultima);
    };
    rotular_en(izquierda, primera + 1, _("Teclas de grafo"), WHITE);
    int fila = primera + 2;
    for (const FilaAyuda& f : filas) {
        const std::string nombre = cortado_utf8(f.nombre, std::size_t(caja.nombres - 1));
        rotular_en(izquierda, fila, nombre.c_str(), YELLOW);
        rotular_en(izquierda + caja.nombres, fila++, f.efecto, LIGHTGRAY);
    }
}

void mostrar(const Marcador& m, int pausa_sistema_ms) {
    ultimo_marcador = m;
    ultimo_marcador.pausa_sistema_ms = pausa_sistema_ms;
    ultimo_marcador.pausa_ms = pausa_actual_ms(pausa_sistema_ms);
    ultimo_marcador.en_pausa = estado.retenida;
    enviar_marcador(ultimo_marcador);
}

// Applies a speed key; false for any other key.
bool velocidad(const Tecla& t) {
    if (t.tipo != TipoTecla::Caracter) {
        return false;
    }
    if (t.caracter == U'+') {
        estado.potencia = potencia_en_escala(estado.potencia - 1);
    } else if (t.caracter == U'-') {
        estado.potencia = potencia_en_escala(estado.potencia + 1);
    } else if (t.caracter == U'0') {
        estado.potencia = 0;
    } else {
        return false;
    }
    // A new speed counts from now on.
    estado.con_plazo = false;
    return true;
}

bool es_espacio(const Tecla& t) { return t.tipo == TipoTecla::Caracter && t.caracter == U' '; }

// B, and the '.' that some presenters send for it.
bool es_pausa_del_mando(const Tecla& t) {
    return t.tipo == TipoTecla::Caracter &&
           (t.caracter == U'b' || t.caracter == U'B' || t.caracter == U'.');
}

// In presenter mode, a presenter's key as the key of a run it stands for: B and '.' are Space;
// Page Down is Space while the run plays and the right arrow while it holds; Page Up asks for the
// pass before the one shown (`m`). Any other key, and every key outside the mode, as it came.
Tecla del_mando(const Tecla& t, const Marcador& m, bool retenida) {
    if (!modo_presentador) {
        return t;
    }
    if (es_pausa_del_mando(t) || (t.tipo == TipoTecla::AvPag && !retenida)) {
        return {TipoTecla::Caracter, U' '};
    }
    if (t.tipo == TipoTecla::AvPag) {
        return {TipoTecla::Derecha, 0};
    }
    if (t.tipo == TipoTecla::RePag) {
        return tecla_de_pasada(std::max<std::int64_t>(1, m.pasada - 1));
    }
    return t;
}

// The pass a key asks for from pass `actual` of a run that has made `hechas`; 0 for a key that
// asks for none. `retenida`: the arrows and Home ask only while the picture is held.
std::int64_t pasada_de_tecla(const Tecla& t, std::int64_t actual, std::int64_t hechas,
                             bool retenida) {
    switch (t.tipo) {
    case TipoTecla::Izquierda:
        return retenida ? std::max<std::int64_t>(1, actual - 1) : 0;
    case TipoTecla::Inicio:
        return retenida ? 1 : 0;
    case TipoTecla::RePag:
        return std::max<std::int64_t>(1, actual - SALTO_DE_PAGINA);
    case TipoTecla::AvPag:
        return actual + SALTO_DE_PAGINA;
    case TipoTecla::Fin:
        return std::max(actual, hechas);
    case TipoTecla::Pasada:
        return std::max<std::int64_t>(1, t.caracter);
    default:
        return 0;
    }
}

// A key that goes to a pass: the run holds there, as after the right arrow.
bool pedir(const Tecla& t, const Marcador& m, bool retenida) {
    pedida = pasada_de_tecla(t, m.pasada, m.hechas, retenida);
    if (pedida == 0) {
        return false;
    }
    estado.paso_a_paso = true;
    return true;
}

// A pass asked for that is the one on screen: the run holds where it is.
bool es_la_mostrada(const Tecla& t, const Marcador& m) {
    return t.tipo == TipoTecla::Pasada && std::int64_t(t.caracter) == m.pasada;
}

// A character typed during a run made again from the repeat question that the run does not
// take is the question's answer: the run stops where it is, and the prompt reads the key.
bool respuesta_tras_volver(const Tecla& t) {
    if (!repaso || t.tipo != TipoTecla::Caracter) {
        return false;
    }
    sin_atender.push_front(t);
    return true;
}

// Waits for keys while the picture is held, until one lets the run go on.
Orden retener(int pausa_sistema_ms, const Marcador& m) {
    estado.retenida = true;
    estado.paso_a_paso = false;
    mostrar(m, pausa_sistema_ms);
    for (;;) {
        const Tecla t = del_mando(proxima_tecla(), m, true);
        if (t.tipo == TipoTecla::FinEntrada) {
            return Orden::Cerrar;
        }
        if (t.tipo == TipoTecla::Escape) {
            return Orden::Interrumpir;
        }
        if (es_espacio(t)) {
            estado.retenida = false;
            estado.con_plazo = false;
            mostrar(m, pausa_sistema_ms);
            return Orden::Seguir;
        }
        if (t.tipo == TipoTecla::Derecha) {
            estado.paso_a_paso = true;
            return Orden::Seguir;
        }
        if (es_la_mostrada(t, m)) {
            continue;
        }
        if (pedir(t, m, true)) {
            // The run takes itself to that pass, whose pause holds again.
            return Orden::IrA;
        }
        if (velocidad(t)) {
            mostrar(m, pausa_sistema_ms);
        } else if (t.tipo == TipoTecla::F2) {
            alternar_explicacion();
            presentar_pantalla();
        } else if (t.tipo == TipoTecla::F3) {
            alternar_prediccion();
        } else if (t.tipo == TipoTecla::F5) {
            alternar_presentador();
        } else if (t.tipo == TipoTecla::F1 && mostrar_ayuda().tipo == TipoTecla::FinEntrada) {
            return Orden::Cerrar;
        } else if (respuesta_tras_volver(t)) {
            return Orden::Interrumpir;
        } else {
            atender_captura(t);
        }
    }
}

// What the keys of a wait leave the pause to do: end with an order, or wait on to the pass's end.
struct Atendidas {
    Orden orden = Orden::Seguir;
    bool terminada = false;
};

// A speed key during a wait: a faster pass that has already lasted its new length ends now; a
// slower one still ends when it would have, the new length counting from the next pass.
void acortar_plazo(int pausa_antes, int pausa_sistema_ms) {
    const long long comienzo = estado.plazo_ms - pausa_antes;
    estado.plazo_ms = std::min(estado.plazo_ms, comienzo + pausa_actual_ms(pausa_sistema_ms));
}

// The keys that came during a wait, in order; Esc and the end of input first of all.
Atendidas atender(const std::vector<Tecla>& recibidas, int pausa_sistema_ms, const Marcador& m) {
    Tecla urgente = tecla_de_pausa(recibidas);
    if (urgente.tipo == TipoTecla::FinEntrada) {
        return {Orden::Cerrar, true};
    }
    if (urgente.tipo == TipoTecla::Escape) {
        return {Orden::Interrumpir, true};
    }
    Atendidas a;
    for (std::size_t i = 0; i < recibidas.size(); ++i) {
        const Tecla t = del_mando(recibidas[i], m, false);
        const bool retiene = es_espacio(t) || es_la_mostrada(t, m);
        const bool va = !retiene && pedir(t, m, false);
        if (retiene || va) {
            // The keys after it are the run's next, once it holds.
            sin_atender.insert(sin_atender.begin(), recibidas.begin() + std::ptrdiff_t(i) + 1,
                               recibidas.end());
        }
        if (retiene) {
            return {retener(pausa_sistema_ms, m), true};
        }
        if (va) {
            estado.retenida = true;
            return {Orden::IrA, true};
        }
        const int pausa_antes = pausa_actual_ms(pausa_sistema_ms);
        if (velocidad(t)) {
            acortar_plazo(pausa_antes, pausa_sistema_ms);
            mostrar(m, pausa_sistema_ms);
        } else if (t.tipo == TipoTecla::F2) {
            alternar_explicacion();
            presentar_pantalla();
        } else if (t.tipo == TipoTecla::F3) {
            alternar_prediccion();
        } else if (t.tipo == TipoTecla::F5) {
            alternar_presentador();
        } else if (t.tipo == TipoTecla::F1) {
            // The time the table was up is no part of the pass.
            estado.con_plazo = false;
            a.terminada = true;
            if (mostrar_ayuda().tipo == TipoTecla::FinEntrada) {
                return {Orden::Cerrar, true};
            }
        } else if (respuesta_tras_volver(t)) {
            sin_atender.insert(sin_atender.end(), recibidas.begin() + std::ptrdiff_t(i) + 1,
                               recibidas.end());
            return {Orden::Interrumpir, true};
        } else {
            atender_captura(t);
        }
    }
    return a;
}

// Waits until the pass's end, acting on every key as it comes: a key wakes the wait, and a key
// that does not end the pause leaves its end where it was.
Orden esperar_al_plazo(int pausa_sistema_ms, const Marcador& m) {
    for (;;) {
        const long long ahora = backend().milisegundos();
        const int espera = static_cast<int>(std::max(0LL, estado.plazo_ms - ahora));
        // Keys left from the last wait come first, as if they came in this one.
        const std::vector<Tecla> recibidas =
            sin_atender.empty() ? backend().esperar(espera)
                                : std::vector<Tecla>(sin_atender.begin(), sin_atender.end());
        sin_atender.clear();
        const Atendidas a = atender(recibidas, pausa_sistema_ms, m);
        if (a.terminada || recibidas.empty() || backend().milisegundos() >= estado.plazo_ms) {
            return a.orden;
        }
    }
}

// Neither held nor stepping, with no deadline yet: as a run starts, and as it leaves the
// controls when it ends.
void sin_retener(const Marcador& m) {
    estado.retenida = false;
    estado.paso_a_paso = false;
    estado.con_plazo = false;
    mostrar(m, m.pausa_sistema_ms);
}

// The figures of a run as the marker and presenter mode both write them.
struct Cifras {
    std::string metodo, par, transmitidos, en_vuelo, pasada;
};

Cifras cifras(const Marcador& m) {
    return {std::to_string(m.numero_metodo) + " " + _(m.metodo),
            std::to_string(m.origen) + " → " + std::to_string(m.destino),
            idioma::rellenar(_("{} transmitidos"), {std::to_string(m.transmitidos)}),
            idioma::rellenar(_("{} en vuelo"), {std::to_string(m.en_vuelo)}),
            idioma::rellenar(_("pasada {}"), {std::to_string(m.pasada)})};
}

} // namespace

Tecla proxima_tecla() {
    if (sin_atender.empty()) {
        return backend().siguiente_tecla();
    }
    const Tecla t = sin_atender.front();
    sin_atender.pop_front();
    return t;
}

std::int64_t pasada_que_muestra_la_entrega(const Marcador& m) {
    if (m.pasada_entrega <= 0) {
        return 0;
    }
    const std::int64_t hechas = std::max(m.pasada, m.hechas);
    if (m.pasada_entrega <= hechas) {
        return m.pasada_entrega;
    }
    // Only the final pause draws nothing: a delivery past the passes drawn is in it.
    return m.terminada ? hechas : 0;
}

std::vector<std::string> cifras_del_presentador(const Marcador& m) {
    if (m.metodo == nullptr) {
        return {};
    }
    const Cifras c = cifras(m);
    std::vector<std::string> lineas = {c.pasada, c.en_vuelo, c.transmitidos, c.metodo, c.par};
    // A pass held before the first delivery, or before the end, does not tell them yet.
    const std::int64_t vista = pasada_que_muestra_la_entrega(m);
    const bool entregado = vista > 0 && vista <= m.pasada;
    if (entregado) {
        lineas.push_back(
            idioma::rellenar(_("entregado: pasada {}"), {std::to_string(m.pasada_entrega)}));
    }
    if (m.terminada && m.pasada >= m.hechas) {
        lineas.emplace_back(entregado ? _("terminada") : _("no llegó al destino"));
    }
    if (m.en_pausa) {
        lineas.emplace_back(_("pausa"));
    }
    return lineas;
}

bool presentando() { return modo_presentador; }

void alternar_presentador() {
    modo_presentador = !modo_presentador;
    // The notice goes out with the marker that tells the back end.
    avisar(modo_presentador ? _("modo presentador (F5 o Esc lo quitan)")
                            : _("modo presentador: no"));
}

bool atender_presentador(const Tecla& t) {
    if (t.tipo == TipoTecla::F5 || (modo_presentador && t.tipo == TipoTecla::Escape)) {
        alternar_presentador();
        return true;
    }
    if (!modo_presentador) {
        return false;
    }
    // From the result, Page Up goes back to the run's last pass, as the left arrow does.
    if (t.tipo == TipoTecla::RePag) {
        volver_atras({TipoTecla::Izquierda, 0});
        return true;
    }
    // No answer of the dialogue: a presenter's pause key at a prompt is dropped.
    return es_pausa_del_mando(t);
}

std::vector<std::string> partes_marcador(const Marcador& m) {
    if (m.metodo == nullptr) {
        return {};
    }
    const long long centesimas = static_cast<long long>(m.pausas) * m.pausa_sistema_ms / 10;
    char tiempo[32];
    std::snprintf(tiempo, sizeof tiempo, "%lld.%02lld s", centesimas / 100, centesimas % 100);
    const Cifras c = cifras(m);
    std::vector<std::string> partes = {
        c.metodo,
        c.par,
        c.transmitidos,
        c.en_vuelo,
        m.en_pausa && m.hechas > m.pasada
            ? idioma::rellenar(_("pasada {} de {}"),
                               {std::to_string(m.pasada), std::to_string(m.hechas)})
            : c.pasada,
        tiempo,
    };
    if (m.reloj >= 0) {
        partes.push_back(idioma::rellenar(_("reloj {}"), {std::to_string(m.reloj)}));
    }
    if (m.pausa_ms != m.pausa_sistema_ms) {
        partes.push_back(idioma::rellenar(_("{} ms por pasada"), {std::to_string(m.pausa_ms)}));
    }
    if (m.en_pausa) {
        partes.push_back(_("pausa"));
    }
    return partes;
}

std::string texto_marcador(const Marcador& m) {
    std::string texto;
    for (const std::string& parte : partes_marcador(m)) {
        texto += (texto.empty() ? "" : " · ") + parte;
    }
    return texto;
}

int pausa_actual_ms(int pausa_sistema_ms) {
    return pausa_con_potencia(pausa_sistema_ms, estado.potencia);
}

void empezar_animacion(const Marcador& m) {
    ms_de_la_ejecucion = m.pausas * m.pausa_sistema_ms;
    sin_atender.clear();
    repaso = false;
    sin_retener(m);
    if (abrir_retenida && retener_en == 0) {
        retener_en = 1;
    }
    contar(Momento::Empieza, m);
}

void empezar_animacion_retenida(const Marcador& m) {
    ms_de_la_ejecucion = m.pausas * m.pausa_sistema_ms;
    repaso = true;
    sin_retener(m);
    estado.paso_a_paso = true;
}

Orden pausa_animacion(int pausa_sistema_ms, bool dibujada, const Marcador& m) {
    marcador_de_la_pausa = m;
    // What comes after the pause comes this one later.
    ms_de_la_ejecucion = (m.pausas + 1) * pausa_sistema_ms;
    contar(Momento::Muestra, m);
    if (retener_en > 0 && dibujada && m.pasada >= retener_en) {
        retener_en = 0;
        presentar_pantalla();
        return retener(pausa_sistema_ms, m);
    }
    // With less motion asked for, the run goes to the pass it is to hold at unseen, as to a
    // pass asked for, rather than play up to it.
    if (retener_en > 0 && dibujada && abrir_retenida) {
        pedida = retener_en;
        retener_en = 0;
        estado.retenida = estado.paso_a_paso = true;
        return Orden::IrA;
    }
    if (estado.paso_a_paso) {
        // One drawing pass was let go; an arrival pass shows nothing new and is not held.
        if (!dibujada) {
            return Orden::Seguir;
        }
        presentar_pantalla();
        return retener(pausa_sistema_ms, m);
    }
    presentar_pantalla();
    mostrar(m, pausa_sistema_ms);
    const long long ahora = backend().milisegundos();
    const int pausa = pausa_actual_ms(pausa_sistema_ms);
    // The n-th pass ends at the run's start plus n pauses.
    estado.plazo_ms = siguiente_plazo(estado.con_plazo, estado.plazo_ms, pausa, ahora);
    estado.con_plazo = true;
    return esperar_al_plazo(pausa_sistema_ms, m);
}

void terminar_animacion(const Marcador& m) {
    // A run that drew no pass leaves no hold to the next.
    retener_en = 0;
    repaso = false;
    sin_retener(m);
    contar(Momento::Muestra, m);
}

void usar_al_animar(void (*animar)(Momento momento, const Marcador& m)) { al_animar = animar; }

void ayuda_de_la_pagina() { teclas_de_la_pagina = true; }

void ayuda_de_edicion() { con_teclas_de_edicion = true; }

Tecla mostrar_ayuda() {
    Framebuffer& fb = pantalla();
    const std::vector<std::uint8_t> debajo(fb.pixeles.begin(), fb.pixeles.end());
    guardar_rotulos();
    dibujar_caja_de_ayuda();
    // Explain mode's marks would cover the table: they are put away while it is up, the panel
    // beside it stays.
    tapar_marcas(true);
    presentar_pantalla();
    Tecla t = backend().siguiente_tecla();
    // F12 and F9 keep the screen as it is shown, the table on it, and leave the table up.
    while (atender_captura(t)) {
        presentar_pantalla();
        t = backend().siguiente_tecla();
    }
    std::copy(debajo.begin(), debajo.end(), fb.pixeles.begin());
    fb.cambios.dibujo(0, 0, ANCHO - 1, ALTO - 1);
    recuperar_rotulos();
    tapar_marcas(false);
    presentar_pantalla();
    return t;
}

void avisar(const std::string& aviso) {
    if (aviso.empty()) {
        return;
    }
    ultimo_aviso = aviso;
    Marcador m = con_la_red(ultimo_marcador);
    m.aviso = ultimo_aviso.c_str();
    enviar_marcador(m);
}

void usar_vuelta(bool (*volver)(std::int64_t pasada)) { vuelta = volver; }

bool volver_atras(const Tecla& t) {
    if (vuelta == nullptr) {
        return false;
    }
    // The result comes after the last pass: the left arrow goes back to it, not before it.
    const std::int64_t ultima = ultimo_marcador.pasada;
    const std::int64_t pasada = t.tipo == TipoTecla::Izquierda || t.tipo == TipoTecla::AvPag
                                    ? ultima
                                    : pasada_de_tecla(t, ultima, ultima, true);
    if (pasada == 0) {
        return false;
    }
    vuelta(std::min(pasada, ultima));
    return true;
}

std::int64_t pasada_pedida() { return pedida; }

Tecla tecla_de_pasada(std::int64_t pasada) {
    return {TipoTecla::Pasada,
            static_cast<char32_t>(std::clamp<std::int64_t>(pasada, 0, 0xffffffff))};
}

const Marcador& marcador_mostrado() { return ultimo_marcador; }

const Marcador& marcador_en_pantalla() { return marcador_de_la_pausa; }

void quitar_marcador() {
    ultimo_marcador = Marcador{};
    enviar_marcador(con_la_red(ultimo_marcador));
}

void describir_red(const std::string& texto) {
    descripcion_red = texto;
    if (ultimo_marcador.metodo == nullptr) {
        enviar_marcador(con_la_red(ultimo_marcador));
    }
}

void fijar_reloj(std::int64_t reloj) { reloj_fijado = reloj; }

std::int64_t time_segundos() {
    return reloj_fijado >= 0 ? reloj_fijado + ms_de_la_ejecucion / 1000 : backend().segundos();
}

void reiniciar_animacion() {
    estado = EstadoAnimacion{};
    reloj_fijado = -1;
    ms_de_la_ejecucion = 0;
    ultimo_marcador = Marcador{};
    marcador_de_la_pausa = Marcador{};
    vuelta = nullptr;
    retener_en = 0;
    abrir_retenida = false;
    pedida = 0;
    sin_atender.clear();
    repaso = false;
    modo_presentador = false;
    al_animar = nullptr;
    descripcion_red.clear();
    con_teclas_de_edicion = false;
}

void retener_en_la_pasada(std::int64_t pasada) { retener_en = pasada; }

void abrir_retenidas(bool si) { abrir_retenida = si; }

bool abriendo_retenidas() { return abrir_retenida; }

} // namespace plataforma
