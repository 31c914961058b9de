// The program of the web page. The page's script calls these functions: the check of a
// network's text before anything changes and what its links say of it, then the dialogue on
// it, which sleeps (and lets the page run) at every wait and returns when the user answers "n"
// or the page ends its input.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "control/editor.h"
#include "control/programa.h"
#include "enlace/enlace.h"
#include "flooding/inundacion.h"
#include "network/edicion.h"
#include "network/red.h"
#include "network/resumen.h"
#include "platform/animacion.h"
#include "platform/web/backend_web.h"
#include "simulacion/celdas.h"
#include "simulacion/relato_en_vivo.h"
#include "simulacion/simulacion.h"

namespace {

plataforma::BackendWeb pagina;

// The runs told in words, in the page's log beside the picture, and in numbers in its table.
const SalidaRelato RELATO_DE_LA_PAGINA{
    plataforma::relato_nuevo_en_la_pagina, plataforma::linea_en_la_pagina,
    plataforma::relato_hasta_en_la_pagina,
    [](const FilaPasada& f) {
        plataforma::fila_en_la_pagina(f.pasada, f.en_vuelo, f.transmitidos, f.entregas);
    },
    plataforma::filas_hasta_en_la_pagina};

// An exercise's solution asked for by the page, for the next dialogue: its hop counter and the
// pass it holds at (0 for none); explain mode on. `pedida` is false once it has been used.
struct Solucion {
    bool pedida = false;
    int saltos = 0;
    std::int64_t pasada = 0;
};
Solucion solucion;

std::string_view texto_de(const char* bytes, int n) { return {bytes, n > 0 ? std::size_t(n) : 0}; }

// Ctrl+S in the page: a download named after the network, its file's name or, for a network
// with none (pasted), "red.txt".
Guardado descargar_red(const std::string& nombre, const std::string& texto) {
    const bool con_nombre = nombre.size() > 4 && nombre.ends_with(".txt") &&
                            nombre.find_first_of("/\\") == std::string::npos;
    const std::string fichero = con_nombre ? nombre : "red.txt";
    plataforma::descargar_texto(texto, fichero);
    return {true, "red descargada: " + fichero, nombre};
}

std::string nombre_de_la_red;

// The state of the link read last, and why the last link was refused or could not be made.
Estado leido;
// Whether the next dialogue is the link's: its run takes the link's hop counter and clock.
bool del_enlace = false;
std::string motivo_del_enlace;

} // namespace

extern "C" {

// The reader's message for the first fault of the `n` bytes of a network file called `nombre`,
// without its line end; null when the network is accepted. The running dialogue, if any, is
// left as it is.
const char* grafo_comprobar(const char* bytes, int n, const char* nombre) {
    static std::string mensaje;
    std::int16_t prueba[NODOS][NODOS] = {};
    const std::vector<FalloRed> fallos = leer_red(texto_de(bytes, n), prueba);
    if (fallos.empty()) {
        return nullptr;
    }
    mensaje = mensaje_fallo(nombre, fallos.front());
    if (!mensaje.empty() && mensaje.back() == '\n') {
        mensaje.pop_back();
    }
    return mensaje.c_str();
}

// What the links of the `n` bytes of an accepted network say of it, as `inundar --comprobar`
// writes it; `*enlazados` gets a bit for each node with links (bit i for node i).
const char* grafo_resumen(const char* bytes, int n, int* enlazados) {
    static std::string resumen;
    std::int16_t prueba[NODOS][NODOS] = {};
    leer_red(texto_de(bytes, n), prueba);
    *enlazados = 0;
    for (int i = 0; i < NODOS; ++i) {
        *enlazados |= nodo_enlazado(prueba, i) ? 1 << i : 0;
    }
    resumen = resumen_red(prueba);
    return resumen.c_str();
}

// The name of the network the next dialogue is on, for Ctrl+S's download.
void grafo_nombrar(const char* nombre) { nombre_de_la_red = nombre; }

// A dialogue from a fresh start on the network of the `n` bytes, already checked; with a
// `reloj` of 0 or more, every run's clock starts at that second, as inundar --reloj's do.
int grafo_dialogo(const char* bytes, int n, double reloj) {
    // The page's box is the user's choice, kept from one network to the next.
    const bool predecir = plataforma::prediciendo();
    const bool retenidas = plataforma::abriendo_retenidas();
    reiniciar_programa(&pagina);
    plataforma::fijar_prediccion(predecir);
    plataforma::abrir_retenidas(retenidas);
    if (reloj >= 0) {
        plataforma::fijar_reloj(static_cast<std::int64_t>(reloj));
    }
    if (solucion.pedida) {
        if (solucion.saltos > 0) {
            fijar_saltos(solucion.saltos);
        }
        plataforma::retener_en_la_pasada(solucion.pasada);
        plataforma::alternar_explicacion();
        solucion = Solucion{};
    }
    plataforma::usar_capturas(&plataforma::capturas_de_la_pagina());
    plataforma::ayuda_de_la_pagina();
    nombrar_red(nombre_de_la_red);
    usar_guardado(descargar_red);
    usar_al_editar(plataforma::avisar_red_editada);
    relatar_en(&RELATO_DE_LA_PAGINA);
    if (!leer_red(texto_de(bytes, n), grafo).empty()) {
        return 1;
    }
    // A link's method 4 draws as inundar --reloj does with the link's clock.
    if (del_enlace && leido.reloj >= 0) {
        plataforma::fijar_reloj(leido.reloj);
    }
    pagina.olvidar_recorrido();
    if (del_enlace && leido.saltos > 0) {
        fijar_saltos(leido.saltos);
    }
    del_enlace = false;
    return dialogo_grafo();
}

// The link of the page at `base` for the network of the `n` bytes, already checked, the view
// (`vista` 'c' for Comparar) and the last run made on it, with its hop counter when it is not
// the default, its clock for method 4 and the pass it is held at; null when it cannot be made, with
// the reason in grafo_motivo_enlace.
const char* grafo_enlace(const char* base, const char* bytes, int n, int vista) {
    static std::string enlace;
    std::int16_t matriz[NODOS][NODOS] = {};
    leer_red(texto_de(bytes, n), matriz);
    Estado e;
    e.red = enlaces_de(matriz);
    e.vista = vista == 'c' ? Vista::Comparar : Vista::Simular;
    const plataforma::RecorridoMostrado& r = pagina.recorrido();
    if (r.metodo > 0) {
        e.metodo = r.metodo;
        e.origen = r.origen;
        e.destino = r.destino;
        e.saltos = saltos_origen() == SALTOS_POR_OMISION ? -1 : saltos_origen();
        e.reloj = r.reloj;
        e.pasada = static_cast<int>(r.pasada);
    }
    return enlace_de(base, e, &enlace, &motivo_del_enlace) ? enlace.c_str() : nullptr;
}

// The network of the fragment's `n` bytes (the link after its "#") as a network file's text;
// null when the fragment is refused, with the reason in grafo_motivo_enlace. The rest of its
// state is read with grafo_vista_del_enlace.
const char* grafo_abrir_enlace(const char* bytes, int n) {
    static std::string texto;
    if (!leer_fragmento(texto_de(bytes, n), &leido, &motivo_del_enlace)) {
        return nullptr;
    }
    texto = texto_de_red(leido.red);
    del_enlace = true;
    return texto.c_str();
}

// 'c' when the link read last opens the Comparar view, 's' for Simular.
int grafo_vista_del_enlace() { return static_cast<char>(leido.vista); }

// The run of the link read last: its method (0 for none), origin, destination and the pass it
// is held at (-1 for none), for i from 0 to 3.
int grafo_recorrido_del_enlace(int i) {
    const int campos[] = {leido.metodo, leido.origen, leido.destino, leido.pasada};
    return i >= 0 && i < 4 ? campos[i] : -1;
}

const char* grafo_motivo_enlace() { return motivo_del_enlace.c_str(); }

// "Ver la solución" of the exercises: the next dialogue runs with this hop counter (0 keeps 7),
// explain mode on, and holds its run at pass `pasada` (0 for none).
void grafo_solucion(int saltos, double pasada) {
    solucion = {true, saltos >= 1 && saltos <= SALTOS_MAXIMO ? saltos : 0,
                pasada > 0 ? static_cast<std::int64_t>(pasada) : 0};
}

// «Descargar CSV» of the table of the run: the rows shown, as inundar --pasadas --csv writes
// them.
void grafo_descargar_pasadas() { plataforma::descargar_texto(csv_de_las_pasadas(), "pasadas.csv"); }

// The page's grid of nodes: each node told in a line, as texto_de_celda tells it, node 0 first.
const char* grafo_celdas() {
    static std::string celdas;
    celdas.clear();
    for (int nodo = 0; nodo < NODOS; ++nodo) {
        celdas += texto_de_celda(nodo) + "\n";
    }
    return celdas.c_str();
}

// The page's box "Predecir antes de ver": on or off from the next question on, as F3.
void grafo_predecir(int si) { plataforma::fijar_prediccion(si != 0); }

// The browser asks for less motion (prefers-reduced-motion): every run opens held on its first
// pass, from the next run on.
void grafo_abrir_retenidas(int si) { plataforma::abrir_retenidas(si != 0); }
}
