#include "backend.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "animacion.h"
#include "capturas.h"
#include "consola.h"
#include "graficos.h"
#include "idioma/idioma.h"
#include "rotulos.h"

namespace plataforma {

namespace {
// Each thread its own: the runs of a batch may go on in several threads, each on a back end.
thread_local Backend* actual = nullptr;

// Explain mode lives with the program's state: one screen, one user.
bool modo_explicar = false;
bool (*edicion)(const Tecla& t) = nullptr;
// While the help's table is up the marks would cover it: only the panel is shown.
bool marcas_tapadas = false;
// What the user sees: the program's screen, or the copy with explain mode's marks and panel.
const Framebuffer* ultima_vista = nullptr;
void (*marcas_explicativas)(Framebuffer& copia, Panel& panel) = nullptr;
// So does predicting: the dialogue asks for a guess before each run while it is on.
bool modo_predecir = false;

// The screen with explain mode's marks over it and its panel beside it, sent whole: the marks
// move as the run goes.
void presentar_con_marcas(const Framebuffer& fb) {
    static const auto copia = std::make_unique<Framebuffer>();
    static const auto panel = std::make_unique<Panel>();
    copia->pixeles = fb.pixeles;
    panel->pixeles.fill(BLACK);
    borrar_rotulos(Lugar::Marcas, 0, 0, ANCHO - 1, ALTO - 1);
    borrar_rotulos(Lugar::Panel, 0, 0, PANEL_ANCHO - 1, ALTO - 1);
    if (marcas_tapadas) {
        // The panel alone: the marks go onto a copy nobody sees.
        static const auto aparte = std::make_unique<Framebuffer>();
        apartar_marcas(true);
        marcas_explicativas(*aparte, *panel);
        apartar_marcas(false);
    } else {
        marcas_explicativas(*copia, *panel);
    }
    copia->panel = panel.get();
    copia->cambios.olvidar();
    copia->cambios.dibujo(0, 0, ANCHO - 1, ALTO - 1);
    backend().presentar(*copia);
    ultima_vista = copia.get();
}

} // namespace

bool explicando() { return modo_explicar; }

void alternar_explicacion() {
    modo_explicar = !modo_explicar;
    // Whatever the marks covered is shown again.
    pantalla().cambios.dibujo(0, 0, ANCHO - 1, ALTO - 1);
}

void usar_explicacion(void (*marcar)(Framebuffer& copia, Panel& panel)) {
    marcas_explicativas = marcar;
}

const Framebuffer& pantalla_vista() {
    return ultima_vista != nullptr && modo_explicar ? *ultima_vista : pantalla();
}

void tapar_marcas(bool si) {
    marcas_tapadas = si;
    pantalla().cambios.dibujo(0, 0, ANCHO - 1, ALTO - 1);
}

bool prediciendo() { return modo_predecir; }

void fijar_prediccion(bool si) { modo_predecir = si; }

void alternar_prediccion() {
    modo_predecir = !modo_predecir;
    // Nothing on the screen changes until the next run: the notice says it was heard.
    avisar(modo_predecir ? _("predecir antes de ver: sí (F3 lo quita)")
                         : _("predecir antes de ver: no"));
}

void usar_backend(Backend* b) { actual = b; }

void usar_edicion(bool (*editar)(const Tecla& t)) { edicion = editar; }

Backend* backend_en_uso() { return actual; }

void presentar_pantalla() {
    Framebuffer& fb = pantalla();
    if (modo_explicar && marcas_explicativas != nullptr) {
        presentar_con_marcas(fb);
    } else {
        backend().presentar(fb);
        ultima_vista = &fb;
    }
    // Forgotten only when there is something to forget: the runs of a batch, in threads of
    // their own, share a screen they never draw on.
    if (!fb.cambios.sucio.vacio() || fb.cambios.num_zonas != 0 || !fb.cambios.solo_zonas) {
        fb.cambios.olvidar();
    }
    grabar_presentada();
}

void reiniciar_plataforma(Backend* b) {
    // Open graphics always have a back end in use: the one they close.
    closegraph();
    usar_backend(b);
    modo_explicar = false;
    marcas_tapadas = false;
    marcas_explicativas = nullptr;
    edicion = nullptr;
    ultima_vista = nullptr;
    modo_predecir = false;
    reiniciar_consola();
    reiniciar_animacion();
    reiniciar_capturas();
    Framebuffer& fb = pantalla();
    fb.pixeles.fill(BLACK);
    fb.cambios.olvidar();
    borrar_rotulos(Lugar::Pantalla, 0, 0, ANCHO - 1, ALTO - 1);
}

Backend& backend() {
    if (actual == nullptr) {
        std::fputs(_("grafo: no hay ninguna pantalla preparada\n"), stderr);
        std::abort();
    }
    return *actual;
}

Tecla leer_tecla() {
    for (;;) {
        presentar_pantalla();
        Tecla t = proxima_tecla();
        // The help can be asked for at any prompt; the key that puts it away is not an answer.
        if (t.tipo == TipoTecla::F1) {
            t = mostrar_ayuda();
            if (t.tipo != TipoTecla::FinEntrada) {
                continue;
            }
        }
        if (t.tipo == TipoTecla::F2) {
            alternar_explicacion();
            continue;
        }
        if (t.tipo == TipoTecla::F3) {
            alternar_prediccion();
            continue;
        }
        if (edicion != nullptr && edicion(t)) {
            continue;
        }
        if (atender_presentador(t)) {
            continue;
        }
        if (atender_captura(t) || volver_atras(t)) {
            continue;
        }
        if (t.tipo == TipoTecla::Clic || t.tipo == TipoTecla::Control) {
            continue;
        }
        return t;
    }
}

Tecla tecla_de_pausa(const std::vector<Tecla>& recibidas) {
    Tecla urgente;
    for (const Tecla& t : recibidas) {
        if (t.tipo == TipoTecla::FinEntrada) {
            return t;
        }
        if (t.tipo == TipoTecla::Escape) {
            urgente = t;
        }
    }
    return urgente;
}

Tecla delay(int ms) {
    presentar_pantalla();
    const long long fin = backend().milisegundos() + ms;
    std::vector<Tecla> recibidas;
    for (;;) {
        const long long ahora = backend().milisegundos();
        std::vector<Tecla> nuevas = backend().esperar(static_cast<int>(std::max(0LL, fin - ahora)));
        recibidas.insert(recibidas.end(), nuevas.begin(), nuevas.end());
        // A wait woken by a key that stops nothing goes on to its end.
        if (nuevas.empty() || tecla_de_pausa(recibidas).tipo != TipoTecla::Ninguna ||
            backend().milisegundos() >= fin) {
            return tecla_de_pausa(recibidas);
        }
    }
}

Encaje encaje_de_la_imagen(int ancho, int alto) {
    const int entera = std::max(1, std::min(ancho / ANCHO, alto / ALTO));
    const long llenado = LLENADO_ENTERO_POR_CIENTO;
    const bool llena = long(entera) * ANCHO * 100 >= llenado * ancho ||
                       long(entera) * ALTO * 100 >= llenado * alto;
    if (llena || ancho < ANCHO || alto < ALTO) {
        return {entera * ANCHO, entera * ALTO, entera};
    }
    // The picture keeps its 4:3 shape, a whole number of times 4 x 3 pixels, so that a window
    // made to its size gives the same size again.
    const int veces = std::min(ancho / 4, alto / 3);
    return {4 * veces, 3 * veces, 0};
}

Disposicion disponer(int ancho, int alto, bool con_bandas) {
    // From the back of a room: glyphs at least 32 pixels high, larger on taller screens.
    const int letra = std::max(2, alto / ALTO);
    const int arriba = alto_de_banda(LINEAS_DE_AVISOS, letra);
    const int bandas = arriba + alto_de_banda(LINEAS_DE_CIFRAS, letra);
    Disposicion d;
    if (con_bandas && alto - bandas >= ALTO && ancho >= ANCHO) {
        d.letra = letra;
        d.imagen = encaje_de_la_imagen(ancho, alto - bandas);
        d.y0 = arriba + (alto - bandas - d.imagen.alto) / 2;
    } else {
        d.imagen = encaje_de_la_imagen(ancho, alto);
        d.y0 = (alto - d.imagen.alto) / 2;
    }
    d.x0 = (ancho - d.imagen.ancho) / 2;
    return d;
}

Disposicion disponer_con_panel(int ancho, int alto, bool con_bandas) {
    const Disposicion sola = disponer(ancho, alto, con_bandas);
    for (int k = std::max(1, sola.imagen.ancho / ANCHO); k >= 1; --k) {
        Disposicion d = disponer(ancho - PANEL_ANCHO * k, alto, con_bandas);
        if (d.imagen.ancho / ANCHO < k && k > 1) {
            continue;
        }
        d.panel = k;
        const int juntos = d.imagen.ancho + PANEL_ANCHO * k;
        d.x0 = juntos <= ancho ? (ancho - juntos) / 2 : std::min(0, (ancho - d.imagen.ancho) / 2);
        return d;
    }
    return sola;
}

Disposicion disponer_presentador(int ancho, int alto) {
    // The column holds its characters and half a character's margin on each side.
    const auto columna = [](int letra) {
        return (COLUMNAS_DEL_PRESENTADOR + 1) * ANCHO_CELDA * letra;
    };
    Disposicion d;
    d.imagen = encaje_de_la_imagen(ancho - columna(2), alto);
    const int letra = std::min((ancho - d.imagen.ancho) / columna(1),
                               alto / (LINEAS_DEL_PRESENTADOR * ALTO_CELDA));
    d.letra = std::max(1, letra);
    const int juntos = d.imagen.ancho + columna(d.letra);
    d.x0 = std::max(0, (ancho - juntos) / 2);
    d.y0 = (alto - d.imagen.alto) / 2;
    d.columna = d.x0 + d.imagen.ancho;
    return d;
}

} // namespace plataforma
