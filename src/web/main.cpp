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
#include "network/red.h"
#include "network/resumen.h"
#include "platform/animacion.h"
#include "platform/web/backend_web.h"
#include "simulacion/relato_en_vivo.h"
#include "simulacion/simulacion.h"

namespace {

plataforma::BackendWeb pagina;

// The runs told in words, in the page's log beside the picture.
const SalidaRelato RELATO_DE_LA_PAGINA{plataforma::relato_nuevo_en_la_pagina,
                                       plataforma::linea_en_la_pagina,
                                       plataforma::relato_hasta_en_la_pagina};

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
    reiniciar_programa(&pagina);
    if (reloj >= 0) {
        plataforma::fijar_reloj(static_cast<std::int64_t>(reloj));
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
    return dialogo_grafo();
}
}
