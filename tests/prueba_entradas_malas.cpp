// Whatever file a user feeds the program: each case ends in a network accepted with known
// links, or in the one line the program writes before it ends with status 1.

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "entorno.h"
#include "network/red.h"

namespace {

const std::string CTRL_Z(1, '\x1a');

int contar_enlaces() {
    int n = 0;
    for (const auto& fila : grafo) {
        for (std::int16_t enlace : fila) {
            n += enlace == 1 ? 1 : 0;
        }
    }
    return n;
}

// "aceptado, N enlaces" or the message, with the file's path replaced by "F".
std::string resultado_de(const std::string& ruta) {
    inicializa_tabla();
    std::string mensaje;
    if (cargar_fichero(ruta.c_str(), &mensaje)) {
        return "aceptado, " + std::to_string(contar_enlaces()) + " enlaces";
    }
    for (std::size_t p; (p = mensaje.find(ruta)) != std::string::npos;) {
        mensaje.replace(p, ruta.size(), "F");
    }
    return mensaje;
}

// The same, as a user without root's rights sees it: root reads any file, whatever its mode.
std::string resultado_sin_privilegios(const std::string& ruta) {
    if (geteuid() != 0) {
        return resultado_de(ruta);
    }
    int tubo[2];
    if (pipe(tubo) != 0) {
        return "sin tubo";
    }
    pid_t hijo = fork();
    if (hijo == 0) {
        close(tubo[0]);
        std::string r = setgid(65534) == 0 && setuid(65534) == 0 ? resultado_de(ruta) : "setuid";
        ssize_t escrito = write(tubo[1], r.data(), r.size());
        _exit(escrito == static_cast<ssize_t>(r.size()) ? 0 : 1);
    }
    close(tubo[1]);
    std::string r;
    char bloque[256];
    for (ssize_t n; (n = read(tubo[0], bloque, sizeof bloque)) > 0;) {
        r.append(bloque, static_cast<std::size_t>(n));
    }
    close(tubo[0]);
    waitpid(hijo, nullptr, 0);
    return r;
}

// 10 MB of valid records: the full grid's links over and over.
std::string diez_megas() {
    std::string registro = "0,2,1,5\n1,3,0,2,6\n2,1,1\n5,1,0\n6,1,1\n";
    std::string texto;
    texto.reserve(10'000'000 + registro.size());
    while (texto.size() < 10'000'000) {
        texto += registro;
    }
    return texto;
}

struct CasoArchivo {
    const char* nombre;
    std::string contenido;
    std::string resultado;
};

} // namespace

class EntradasMalas : public EntornoGrafo {};

TEST_F(EntradasMalas, ArchivosDeRed) {
    const CasoArchivo casos[] = {
        {"vacio", "", "aceptado, 0 enlaces"},
        {"solo blancos", "  \t\n \r\n  ", "aceptado, 0 enlaces"},
        {"letra donde va un numero", "0,1,a\n",
         "Error en el archivo F (linea 1, columna 5): se esperaba un numero\n"},
        {"dos separadores seguidos", "0,,1\n",
         "Error en el archivo F (linea 1, columna 3): se esperaba un numero\n"},
        {"nodo negativo", "-3,1,1\n",
         "Error en el archivo F (linea 1, columna 1): nodo -3 fuera del rango 0..19\n"},
        {"nodo 20", "0,1,1\n20,1,0\n",
         "Error en el archivo F (linea 2, columna 1): nodo 20 fuera del rango 0..19\n"},
        {"nodo 65536", "0,1,65536\n",
         "Error en el archivo F (linea 1, columna 5): nodo 65536 fuera del rango 0..19\n"},
        {"cuenta negativa", "0,-1,1\n",
         "Error en el archivo F (linea 1, columna 3): numero de enlaces negativo\n"},
        {"cuenta mayor que los numeros que siguen", "0,5,1,2\n",
         "Error en el archivo F (linea 2, columna 1): registro incompleto al final del archivo\n"},
        {"registro cortado tras su nodo", "0,1,1\n7",
         "Error en el archivo F (linea 2, columna 2): registro incompleto al final del archivo\n"},
        {"ctrl-z en medio", "0,1,1\n" + CTRL_Z + "1,1,0\n", "aceptado, 1 enlaces"},
        {"byte nulo donde va un numero", std::string("0,1,\0\n", 6),
         "Error en el archivo F (linea 1, columna 5): se esperaba un numero\n"},
        {"byte nulo como separador",
         std::string("0\0"
                     "1,1\n",
                     6),
         "aceptado, 1 enlaces"},
        {"fines de linea CR solos", "0,1,1\r1,1,0\r", "aceptado, 2 enlaces"},
        {"10 MB de registros validos", diez_megas(), "aceptado, 8 enlaces"},
    };
    for (const CasoArchivo& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        EXPECT_EQ(resultado_de(archivo_temporal("red.txt", caso.contenido)), caso.resultado);
    }
}

TEST_F(EntradasMalas, ArchivosQueNoSeAbren) {
    std::string ruta = archivo_temporal("cerrado.txt", "0,1,1\n");
    ASSERT_EQ(chmod(ruta.c_str(), 0), 0);
    std::string carpeta = std::filesystem::path(ruta).parent_path().string();
    std::string falta = carpeta + "/no existe.txt";

    EXPECT_EQ(resultado_de(carpeta), "Error al abrir el archivo F\n");
    EXPECT_EQ(resultado_de(falta), "Error al abrir el archivo F\n");
    EXPECT_EQ(resultado_sin_privilegios(ruta), "Error al abrir el archivo F\n");
    // Beside it, a file that may be read is read: the refusal above is the file's mode.
    EXPECT_EQ(resultado_sin_privilegios(archivo_temporal("abierto.txt", "0,1,1\n")),
              "aceptado, 1 enlaces");
}
