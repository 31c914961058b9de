#include "ejercicios.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "comparar/ejecucion.h"
#include "display/dibujo.h"
#include "ejercicios/conjunto.h"
#include "ejercicios/redes.h"
#include "ejercicios/textos.h"
#include "idioma/idioma.h"
#include "imagenes/ficheros.h"
#include "imagenes/png.h"
#include "network/red.h"
#include "platform/graficos.h"
#include "salida.h"

namespace plt = plataforma;

namespace {

// The folder of `fichero`, with its slash: "" for a name without one.
std::string carpeta_de(const std::string& fichero) {
    const std::size_t barra = fichero.rfind('/');
    return barra == std::string::npos ? "" : fichero.substr(0, barra + 1);
}

// The whole of a file up to LIMITE_RED bytes, as the network reader takes no more: a set or a
// network is a few KiB, and a device that never ends stops here. False with errno set when it
// cannot be read; `cortado` when it goes on past the limit.
bool leer_acotado(const std::string& ruta, std::string& texto, bool& cortado) {
    std::FILE* f = std::fopen(ruta.c_str(), "rb");
    if (f == nullptr) {
        return false;
    }
    texto.clear();
    char bloque[64 * 1024];
    std::size_t n = 0;
    while (texto.size() <= static_cast<std::size_t>(LIMITE_RED) &&
           (n = std::fread(bloque, 1, sizeof bloque, f)) > 0) {
        texto.append(bloque, n);
    }
    const bool leido = !std::ferror(f);
    const int numero = errno;
    std::fclose(f);
    errno = numero;
    cortado = texto.size() > static_cast<std::size_t>(LIMITE_RED);
    return leido;
}

// A set's network file, beside the set unless its name starts at the root; a name of the
// examples that is no file there is the example itself.
AbrirRed abrir_junto_a(const std::string& conjunto) {
    return [carpeta = carpeta_de(conjunto)](const std::string& nombre, std::string& texto,
                                            std::string& error) {
        const std::string ruta = nombre.front() == '/' ? nombre : carpeta + nombre;
        bool cortado = false;
        if (leer_acotado(ruta, texto, cortado)) {
            error = cortado ? idioma::rellenar(_("la red {} pasa de {}"), {ruta, LIMITE_RED_TEXTO})
                            : "";
            return !cortado;
        }
        for (const EjemploRed& ejemplo : ejemplos_de_red()) {
            if (nombre == ejemplo.fichero) {
                texto = ejemplo.texto;
                return true;
            }
        }
        error = idioma::rellenar(_("no se puede leer la red {}: {}"), {ruta, std::strerror(errno)});
        return false;
    };
}

// The exercises of the set file; false, with its faults written, when it has any.
bool ejercicios_del_conjunto(const char* nombre, std::vector<Ejercicio>& ejercicios, int& estado) {
    std::string texto;
    bool cortado = false;
    if (!leer_acotado(nombre, texto, cortado)) {
        std::fputs(mensaje_al_abrir(nombre, errno).c_str(), stderr);
        estado = 1;
        return false;
    }
    std::vector<FalloRed> fallos;
    if (cortado) {
        fallos.push_back(
            {1, 1, idioma::rellenar(_("archivo mayor que el limite de {}"), {LIMITE_RED_TEXTO})});
    } else {
        ejercicios = leer_conjunto(texto, abrir_junto_a(nombre), fallos);
    }
    for (const FalloRed& f : fallos) {
        std::fputs(mensaje_fallo(nombre, f).c_str(), stderr);
    }
    estado = 2;
    return fallos.empty();
}

bool ejercicios_de_semillas(const Opciones& op, std::vector<Ejercicio>& ejercicios) {
    const int cuantos = op.ejercicios > 0 ? op.ejercicios : 1;
    for (int i = 0; i < cuantos; ++i) {
        Ejercicio e;
        std::string error;
        if (!ejercicio_de_semilla(op.semilla + i, e, error)) {
            std::fprintf(stderr, "inundar: %s\n", error.c_str());
            return false;
        }
        ejercicios.push_back(std::move(e));
    }
    return true;
}

// The picture of the exercise's network with its pair marked, as --png draws a network.
bool dibujar(const Ejercicio& e, const std::string& fichero) {
    inicializa_tabla();
    leer_red(e.p.red, grafo);
    std::string motivo = preparar_pantalla();
    if (!motivo.empty()) {
        std::fputs(motivo.c_str(), stdout);
        return false;
    }
    marcar_origen_y_destino(e.p.origen, e.p.destino);
    if (!escribir_png(fichero.c_str(), plt::pantalla(), motivo)) {
        std::fprintf(stderr, "inundar: %s\n",
                     idioma::rellenar(_("no se pudo escribir el fichero {}: {}"), {fichero, motivo})
                         .c_str());
        return false;
    }
    return true;
}

// Each exercise's picture where --png says: the file itself for --ejercicio, a folder for a
// sheet. Their names, as the sheet gives them, in `dibujos`.
bool dibujar_todos(const Opciones& op, const std::vector<Ejercicio>& ejercicios,
                   std::vector<std::string>& dibujos) {
    const bool uno = op.ejercicios == 0 && op.ejercicios_de == nullptr;
    std::string carpeta = op.png;
    if (!carpeta.empty() && carpeta.back() != '/') {
        carpeta += '/';
    }
    BackendInundar b(0, 0);
    plt::usar_backend(&b);
    bool hechos = true;
    for (const Ejercicio& e : ejercicios) {
        dibujos.push_back(uno ? std::string(op.png) : carpeta + nombre_de_dibujo(e));
        if (!dibujar(e, dibujos.back())) {
            hechos = false;
            break;
        }
    }
    liberar_imagenes();
    plt::closegraph();
    plt::usar_backend(nullptr);
    return hechos;
}

} // namespace

int escribir_ejercicios(const Opciones& op) {
    std::vector<Ejercicio> ejercicios;
    int estado = 1;
    if (op.ejercicios_de != nullptr ? !ejercicios_del_conjunto(op.ejercicios_de, ejercicios, estado)
                                    : !ejercicios_de_semillas(op, ejercicios)) {
        return estado;
    }
    std::vector<std::string> dibujos;
    if (op.png != nullptr && !dibujar_todos(op, ejercicios, dibujos)) {
        return 1;
    }
    if (op.json) {
        for (const Ejercicio& e : ejercicios) {
            escribir("%s\n", json_de_ejercicio(e).c_str());
        }
    } else if (op.ejercicios == 0 && op.ejercicios_de == nullptr) {
        escribir("%s", texto_de_ejercicio(ejercicios.front()).c_str());
    } else {
        escribir("%s", hoja_de_ejercicios(ejercicios, dibujos).c_str());
    }
    return 0;
}
