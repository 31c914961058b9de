#include "editor.h"

#include <algorithm>
#include <iterator>

#include "display/dibujo.h"
#include "idioma/idioma.h"
#include "network/edicion.h"
#include "network/generadores.h"
#include "network/red.h"
#include "network/resumen.h"
#include "platform/animacion.h"
#include "platform/graficos.h"

namespace plt = plataforma;

namespace {

// A click this far outside an icon still picks its node, for a finger on a touch screen.
constexpr int HOLGURA = 6;
// The marks around a node: the keyboard's cursor, a single frame, and the first node of a pick,
// a double frame inside it, so that their shapes tell them apart as well as their colours.
constexpr int MARGEN_CURSOR = 5, MARGEN_ELEGIDO = 3;

struct EstadoEdicion {
    Historial historial = historial_desde({});
    std::size_t guardado = 0; // the state of the history the file holds
    int primera = -1;         // the first node of a pick, waiting for the second
    bool primera_un_sentido = false;
    bool teclado = false; // F4: the arrows move the cursor, Enter picks
    int cursor = 0;
    Azar azar;
};

EstadoEdicion estado;
std::string nombre_red;
GuardarRed guardar_red = nullptr;
void (*al_editar_red)(const std::string& texto) = nullptr;

const Generador& generador_aleatorio() {
    return *std::find_if(std::begin(GENERADORES), std::end(GENERADORES),
                         [](const Generador& g) { return g.al_azar; });
}

void rodear(int nodo, int margen, int color) {
    const int x = red[nodo].posicionx - ICONO_DESDE_EL_CENTRO_X;
    const int y = red[nodo].posiciony - ICONO_DESDE_EL_CENTRO_Y;
    const int antes = plt::getcolor();
    plt::setcolor(color);
    plt::rectangle(x + ICONO_IZQUIERDA - margen, y + ICONO_ARRIBA - margen,
                   x + ICONO_DERECHA + margen, y + ICONO_ABAJO + margen);
    plt::setcolor(antes);
}

void pintar() {
    // Who has begun editing is told its keys by F1.
    plt::ayuda_de_edicion();
    redibujar_red();
    if (estado.teclado) {
        rodear(estado.cursor, MARGEN_CURSOR, plt::YELLOW);
    }
    if (estado.primera >= 0) {
        rodear(estado.primera, MARGEN_ELEGIDO, plt::LIGHTMAGENTA);
        rodear(estado.primera, MARGEN_ELEGIDO - 2, plt::LIGHTMAGENTA);
    }
}

// The title says what the network is once it has been changed; until then it is the design's.
void describir() {
    if (estado.historial.estados.size() < 2) {
        return;
    }
    const bool al_dia = estado.guardado == estado.historial.actual;
    const std::string nombre = nombre_red.empty() ? _("red") : nombre_red;
    plt::describir_red((al_dia ? nombre : idioma::rellenar(_("{} (sin guardar)"), {nombre})) +
                       " · " + resumen_breve(grafo));
}

// The links of the history's current state go into the network the runs use.
void aplicar() {
    copiar_enlaces(estado_actual(estado.historial), grafo);
    // The run the left arrow would go back through was on other links.
    plt::usar_vuelta(nullptr);
    if (al_editar_red != nullptr) {
        al_editar_red(texto_de_red(estado_actual(estado.historial)));
    }
    describir();
    pintar();
}

void cambiar(const Enlaces& nuevo) {
    if (anotar(estado.historial, nuevo)) {
        aplicar();
    } else {
        pintar();
    }
}

void elegir(int nodo, bool un_sentido) {
    if (estado.primera < 0) {
        estado.primera = nodo;
        estado.primera_un_sentido = un_sentido;
        pintar();
        return;
    }
    const int primera = estado.primera;
    estado.primera = -1;
    if (primera == nodo) {
        pintar();
        return;
    }
    cambiar(con_eleccion(estado_actual(estado.historial), primera, nodo,
                         un_sentido || estado.primera_un_sentido));
}

// Esc or a click on no node: the first node of a pick is let go. False when there was none.
bool cancelar() {
    if (estado.primera < 0) {
        return false;
    }
    estado.primera = -1;
    pintar();
    return true;
}

void guardar() {
    if (guardar_red == nullptr) {
        return;
    }
    const Guardado g = guardar_red(nombre_red, texto_de_red(estado_actual(estado.historial)));
    if (g.hecho) {
        estado.guardado = estado.historial.actual;
        nombre_red = g.nombre;
    }
    describir();
    plt::avisar(g.aviso);
}

// The notice names the network made; the random one with what makes it again.
void generar(const Generador& g) {
    estado.primera = -1;
    cambiar(g.generar(estado.azar));
    const std::string aviso =
        g.al_azar ? idioma::rellenar(_("red: {}, densidad {} %, semilla {}"),
                                     {_(g.nombre), std::to_string(estado.azar.densidad),
                                      std::to_string(estado.azar.semilla)})
                  : idioma::rellenar(_("red: {}"), {_(g.nombre)});
    plt::avisar(aviso);
}

// A generator's letter: the random one takes a new seed at every press.
void hacer_red(const Generador& g) {
    if (g.al_azar) {
        ++estado.azar.semilla;
    }
    generar(g);
}

// Ctrl+Shift+Z redoes too, as many programs have it.
bool con_control(char32_t letra, bool mayusculas) {
    const bool atras = letra == U'z' && !mayusculas;
    const bool adelante = letra == U'y' || (letra == U'z' && mayusculas);
    if (atras && deshacer(estado.historial)) {
        aplicar();
    } else if (adelante && rehacer(estado.historial)) {
        aplicar();
    } else if (letra == U's') {
        guardar();
    } else if (const Generador* g = generador_de(letra); g != nullptr) {
        hacer_red(*g);
    }
    return true;
}

bool es_flecha(plt::TipoTecla tipo) {
    return tipo == plt::TipoTecla::Derecha || tipo == plt::TipoTecla::Izquierda ||
           tipo == plt::TipoTecla::Abajo || tipo == plt::TipoTecla::Arriba;
}

// The arrows on the grid of the nodes, stopping at its edges.
void mover(plt::TipoTecla tipo) {
    const int columna = estado.cursor % COLUMNAS_RED;
    if (tipo == plt::TipoTecla::Derecha && columna + 1 < COLUMNAS_RED) {
        estado.cursor += 1;
    } else if (tipo == plt::TipoTecla::Izquierda && columna > 0) {
        estado.cursor -= 1;
    } else if (tipo == plt::TipoTecla::Abajo && estado.cursor + COLUMNAS_RED < NODOS) {
        estado.cursor += COLUMNAS_RED;
    } else if (tipo == plt::TipoTecla::Arriba && estado.cursor >= COLUMNAS_RED) {
        estado.cursor -= COLUMNAS_RED;
    }
    pintar();
}

// While F4 is on: a generator's letter, and + and - for the random network's density.
bool letra_de_teclado(char32_t c) {
    if (const Generador* g = generador_de(c); g != nullptr) {
        hacer_red(*g);
        return true;
    }
    if (c == U'+' || c == U'-') {
        const int paso = c == U'+' ? PASO_DE_DENSIDAD : -PASO_DE_DENSIDAD;
        estado.azar.densidad =
            std::clamp(estado.azar.densidad + paso, DENSIDAD_MINIMA, DENSIDAD_MAXIMA);
        generar(generador_aleatorio());
        return true;
    }
    return false;
}

bool con_teclado(const plt::Tecla& t) {
    if (es_flecha(t.tipo)) {
        mover(t.tipo);
        return true;
    }
    if (t.tipo == plt::TipoTecla::Escape) {
        if (!cancelar()) {
            estado.teclado = false;
            pintar();
        }
        return true;
    }
    if (t.tipo != plt::TipoTecla::Caracter) {
        return false;
    }
    if (t.caracter == U'\n') {
        elegir(estado.cursor, t.mayusculas);
        return true;
    }
    return letra_de_teclado(t.caracter);
}

} // namespace

int nodo_en(int x, int y) {
    for (int i = 0; i < NODOS; ++i) {
        const int ix = red[i].posicionx - ICONO_DESDE_EL_CENTRO_X;
        const int iy = red[i].posiciony - ICONO_DESDE_EL_CENTRO_Y;
        if (x >= ix + ICONO_IZQUIERDA - HOLGURA && x <= ix + ICONO_DERECHA + HOLGURA &&
            y >= iy + ICONO_ARRIBA - HOLGURA && y <= iy + ICONO_ABAJO + HOLGURA) {
            return i;
        }
    }
    return -1;
}

void usar_guardado(GuardarRed guardar) { guardar_red = guardar; }

void nombrar_red(const std::string& nombre) { nombre_red = nombre; }

void usar_al_editar(void (*al_editar)(const std::string& texto)) { al_editar_red = al_editar; }

void empezar_edicion() {
    estado = EstadoEdicion{};
    estado.historial = historial_desde(enlaces_de(grafo));
}

bool atender_edicion(const plt::Tecla& t) {
    switch (t.tipo) {
    case plt::TipoTecla::Clic:
        if (const int nodo = nodo_en(t.x, t.y); nodo >= 0) {
            estado.cursor = nodo;
            elegir(nodo, t.mayusculas);
        } else {
            cancelar();
        }
        return true;
    case plt::TipoTecla::Control:
        return con_control(t.caracter, t.mayusculas);
    case plt::TipoTecla::F4:
        estado.teclado = !estado.teclado;
        estado.primera = -1;
        pintar();
        return true;
    default:
        if (estado.teclado) {
            return con_teclado(t);
        }
        return t.tipo == plt::TipoTecla::Escape && cancelar();
    }
}

void reiniciar_edicion() {
    estado = EstadoEdicion{};
    usar_guardado(nullptr);
    usar_al_editar(nullptr);
    nombrar_red("");
}
