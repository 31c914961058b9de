// inundar: the simulations of grafo without the window, on the scripted back end's simulated
// clock, so that a run takes milliseconds and draws exactly the frames the window would show.

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "carrera.h"
#include "comprobar.h"
#include "display/bolas.h"
#include "display/dibujo.h"
#include "ejecucion.h"
#include "gif.h"
#include "grafica.h"
#include "informe.h"
#include "mapa.h"
#include "network/red.h"
#include "opciones.h"
#include "platform/graficos.h"
#include "png.h"

namespace plt = plataforma;

namespace {

bool no_se_pudo_escribir(const char* nombre) {
    std::fprintf(stderr, "inundar: no se pudo escribir el fichero %s\n", nombre);
    return false;
}

// The run of the only method chosen, recorded: the marked picture, the screen at every pause
// that shows balls, and the screen with the result line.
bool grabar_gif(const Opciones& op, BackendInundar& b, Resultado& r) {
    EscritorGif gif;
    if (!abrir_gif(gif, op.gif)) {
        return no_se_pudo_escribir(op.gif);
    }
    cuadro_gif(gif, plt::pantalla());
    b.al_presentar = [&gif](const plt::Framebuffer& fb) {
        if (tabla_bolas.primera_bola > 0) {
            cuadro_gif(gif, fb);
        }
    };
    int metodo = 1;
    while (!op.metodos[metodo]) {
        ++metodo;
    }
    r = ejecutar(b, metodo, op.origen, op.destino);
    b.al_presentar = nullptr;
    cuadro_gif(gif, plt::pantalla());
    return cerrar_gif(gif) || no_se_pudo_escribir(op.gif);
}

// The runs of one pair, drawn only for a picture of them; false when one cannot be written.
bool correr_par(const Opciones& op, BackendInundar& b, std::vector<Resultado>& resultados) {
    if (op.carrera != nullptr) {
        const char* fallido = correr_carrera(op, b, resultados);
        return fallido == nullptr || no_se_pudo_escribir(fallido);
    }
    if (op.png != nullptr || op.gif != nullptr) {
        preparar_pantalla();
        // Marked before the run as well, which marks again to the same pixels, so that the
        // picture and the first frame show the marks.
        marcar_origen_y_destino(op.origen, op.destino);
    }
    if (op.png != nullptr && !escribir_png(op.png, plt::pantalla())) {
        return no_se_pudo_escribir(op.png);
    }
    if (op.gif != nullptr) {
        Resultado r{};
        if (!grabar_gif(op, b, r)) {
            return false;
        }
        resultados.push_back(r);
    } else {
        preparar_sin_pantalla();
        for (const Metodo& m : METODOS) {
            if (op.metodos[m.numero]) {
                resultados.push_back(contar(b, m.numero, op.origen, op.destino));
            }
        }
    }
    return true;
}

int simular_par(const Opciones& op, BackendInundar& b) {
    std::vector<Resultado> resultados;
    b.grabar_en_vuelo = op.grafica != nullptr;
    if (!correr_par(op, b, resultados)) {
        return 1;
    }
    if (op.grafica != nullptr && !escribir_grafica(op.grafica, op, resultados, b.en_vuelo)) {
        no_se_pudo_escribir(op.grafica);
        return 1;
    }
    for (const Resultado& r : resultados) {
        if (op.json) {
            escribir_json(r, op.reloj);
        }
    }
    if (!op.json) {
        escribir_cabecera(op);
        escribir_tabla(resultados);
    }
    return 0;
}

int simular_todos(const Opciones& op, BackendInundar& b) {
    std::vector<ResumenMetodo> resumenes(NUM_METODOS + 1);
    std::vector<Resultado> para_el_mapa;
    ejecutar_todos(b, op.metodos, [&](const Resultado& r) {
        anotar(resumenes[r.metodo], r);
        if (op.json) {
            escribir_json(r, op.reloj);
        }
        if (op.mapa != nullptr) {
            para_el_mapa.push_back(r);
        }
    });
    if (op.mapa != nullptr && !escribir_mapa(op.mapa, para_el_mapa)) {
        no_se_pudo_escribir(op.mapa);
        return 1;
    }
    if (!op.json) {
        std::vector<ResumenMetodo> elegidos;
        for (const Metodo& m : METODOS) {
            if (op.metodos[m.numero]) {
                elegidos.push_back(resumenes[m.numero]);
            }
        }
        escribir_cabecera(op);
        escribir_resumen_todos(elegidos);
    }
    return 0;
}

int simular_red(const Opciones& op) {
    inicializa_tabla();
    if (!cargar_red(op.fichero)) {
        return 1;
    }
    fijar_saltos(op.saltos);
    BackendInundar b(op.reloj, std::llround(op.limite_s * 1000));
    plt::usar_backend(&b);
    int estado = op.todos ? simular_todos(op, b) : simular_par(op, b);
    liberar_imagenes();
    plt::closegraph();
    plt::usar_backend(nullptr);
    return estado;
}

} // namespace

int main(int argc, char** argv) {
    Opciones op;
    std::string error;
    switch (leer_opciones(argc, argv, op, error)) {
    case Orden::Ayuda:
        std::fputs(ayuda().c_str(), stdout);
        return 0;
    case Orden::ErrorDeUso:
        std::fprintf(stderr, "inundar: %s\n%sPruebe «inundar --help» para más información.\n",
                     error.c_str(), LINEA_USO);
        return 2;
    case Orden::Comprobar:
        return comprobar_red(op.fichero);
    case Orden::Simular:
        break;
    }
    return simular_red(op);
}
