// The network reader on any text: it must end, write nothing outside the matrix, and either
// accept the text or refuse it with one of its messages. The same text read from a file, and
// from a stream that comes in pieces of any size, must give the same; a stream that fails part
// way must give the failure and no fault but those found before it.

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "network/red.h"

namespace {

// The matrix with guard rows before and after it, so a write outside shows as changed guards.
struct Guardada {
    std::int16_t antes[NODOS];
    std::int16_t matriz[NODOS][NODOS];
    std::int16_t despues[NODOS];

    Guardada() {
        std::memset(this, 0x5a, sizeof *this);
        std::memset(matriz, 0, sizeof matriz);
    }
};

struct Lectura {
    Guardada g;
    std::vector<FalloRed> fallos;
    int error = 0;
};

bool es_mensaje_conocido(const std::string& texto) {
    static const char* const fijos[] = {"se esperaba un numero", "numero de enlaces negativo",
                                        "registro incompleto al final del archivo",
                                        "archivo mayor que el limite de 16 MiB"};
    for (const char* f : fijos) {
        if (texto == f) {
            return true;
        }
    }
    static const std::string sufijo = " fuera del rango 0..19";
    return texto.rfind("nodo ", 0) == 0 && texto.size() >= sufijo.size() &&
           texto.compare(texto.size() - sufijo.size(), sufijo.size(), sufijo) == 0 &&
           texto.size() < 80;
}

void comprobar(bool condicion, const char* que) {
    if (!condicion) {
        std::fprintf(stderr, "fallo: %s\n", que);
        std::abort();
    }
}

void comprobar_lectura(const Lectura& l, bool todos) {
    for (int i = 0; i < NODOS; ++i) {
        comprobar(l.g.antes[i] == 0x5a5a && l.g.despues[i] == 0x5a5a, "escritura fuera");
        for (int j = 0; j < NODOS; ++j) {
            comprobar(l.g.matriz[i][j] == 0 || l.g.matriz[i][j] == 1, "valor extrano");
        }
    }
    comprobar(todos || l.fallos.size() <= 1, "mas de un fallo sin pedirlos todos");
    for (const FalloRed& f : l.fallos) {
        comprobar(f.linea >= 1 && f.columna >= 1, "posicion");
        comprobar(es_mensaje_conocido(f.texto), "mensaje desconocido");
    }
}

bool iguales(const Lectura& a, const Lectura& b) {
    return a.fallos == b.fallos && a.error == b.error &&
           std::memcmp(a.g.matriz, b.g.matriz, sizeof a.g.matriz) == 0;
}

AvisoFallo anotar_en(Lectura& l) {
    return [&l](const FalloRed& f) { l.fallos.push_back(f); };
}

// Pieces of 1 to 16 bytes, their sizes drawn from the text itself; after `hasta` bytes, a failed
// read (when `falla`) or the end.
FuenteRed a_trozos(std::string_view texto, std::size_t hasta, bool falla) {
    std::uint32_t semilla = 2166136261u;
    for (char c : texto) {
        semilla = (semilla ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    texto = texto.substr(0, hasta);
    return [texto, semilla, falla](char* destino, std::size_t tamano) mutable -> long {
        if (texto.empty() && falla) {
            errno = EIO;
            return -1;
        }
        semilla = semilla * 1103515245u + 12345u;
        const std::size_t n =
            std::min({tamano, std::size_t(1 + (semilla >> 16) % 16), texto.size()});
        std::memcpy(destino, texto.data(), n);
        texto.remove_prefix(n);
        return static_cast<long>(n);
    };
}

int memoria = -1;
std::string nombre_memoria;

// The text as a file, through the reader of network files.
void leer_como_archivo(std::string_view texto, bool todos, Lectura& l) {
    comprobar(ftruncate(memoria, 0) == 0 &&
                  pwrite(memoria, texto.data(), texto.size(), 0) == ssize_t(texto.size()),
              "archivo en memoria");
    std::string error;
    leer_red_de_archivo(nombre_memoria.c_str(), l.g.matriz, todos, anotar_en(l), &error);
    comprobar(error.empty(), "el archivo no se pudo leer");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    memoria = memfd_create("red", 0);
    comprobar(memoria >= 0, "memfd_create");
    nombre_memoria = "/proc/self/fd/" + std::to_string(memoria);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
    std::string_view texto(reinterpret_cast<const char*>(datos), tamano);
    for (bool todos : {false, true}) {
        Lectura entero;
        entero.fallos = leer_red(texto, entero.g.matriz, todos);
        comprobar_lectura(entero, todos);

        Lectura archivo, trozos;
        leer_como_archivo(texto, todos, archivo);
        trozos.error = leer_red_de(a_trozos(texto, texto.size(), false), trozos.g.matriz, todos,
                                   anotar_en(trozos));
        comprobar(iguales(entero, archivo), "el archivo se lee distinto que el texto");
        comprobar(iguales(entero, trozos), "a trozos se lee distinto que el texto");

        // A read that fails after half the text: what was found before it, and the failure.
        Lectura fallida;
        const std::size_t mitad = texto.size() / 2;
        fallida.error =
            leer_red_de(a_trozos(texto, mitad, true), fallida.g.matriz, todos, anotar_en(fallida));
        comprobar_lectura(fallida, todos);
        comprobar(
            fallida.fallos.size() <= entero.fallos.size() &&
                std::equal(fallida.fallos.begin(), fallida.fallos.end(), entero.fallos.begin()),
            "fallos que no estaban antes del error");
        const bool acaba_antes = texto.substr(0, mitad).find('\x1a') != std::string_view::npos;
        comprobar(fallida.error == EIO || acaba_antes || (!todos && !fallida.fallos.empty()),
                  "el error de lectura no se dijo");
        comprobar(fallida.error == 0 || fallida.error == EIO, "otro error");
    }
    return 0;
}
