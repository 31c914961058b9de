// Whatever file a user feeds the program: each case ends in a network accepted with known
// links, or in the lines the program writes before it ends with status 1.

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <regex>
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

// "aceptado, N enlaces" or the message, with the file's path replaced by "F". The system's
// reasons are those of the C locale, as the tests spell them with strerror.
std::string resultado_de(const std::string& ruta) {
    setenv("LC_ALL", "C", 1);
    inicializa_tabla();
    std::string mensaje;
    if (leer_fichero(ruta.c_str(), &mensaje)) {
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

// Blanks or line ends up to `bytes` in all, then the record 19,1,18.
std::string relleno_y_un_registro(char blanco, long long bytes) {
    const std::string registro = "19,1,18";
    return std::string(static_cast<std::size_t>(bytes) - registro.size(), blanco) + registro;
}

std::string al_abrir(int numero_error) {
    return std::string("Error al abrir el archivo F\nMotivo: ") + std::strerror(numero_error) +
           "\n";
}

struct CasoArchivo {
    const char* nombre;
    std::string contenido;
    std::string resultado;
};

std::string repetido(const std::string& texto, int veces) {
    std::string r;
    for (int i = 0; i < veces; ++i) {
        r += texto;
    }
    return r;
}

// A FIFO whose writer, another process, writes `texto` `veces` times (for ever when 0) and ends
// when the reader leaves. Returns the writer's pid.
pid_t tubo_con_escritor(const std::string& ruta, const std::string& texto, int veces) {
    if (mkfifo(ruta.c_str(), 0600) != 0) {
        return -1;
    }
    pid_t hijo = fork();
    if (hijo == 0) {
        std::signal(SIGPIPE, SIG_IGN);
        FILE* f = std::fopen(ruta.c_str(), "w");
        for (int i = 0; f != nullptr && (veces == 0 || i < veces); ++i) {
            if (std::fwrite(texto.data(), 1, texto.size(), f) != texto.size() ||
                std::fflush(f) != 0) {
                break;
            }
        }
        _exit(0);
    }
    return hijo;
}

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
        {"marca de orden UTF-8 al principio",
         "\xEF\xBB\xBF"
         "0,1,1\n",
         "aceptado, 1 enlaces"},
        {"marca de orden UTF-8 sola", "\xEF\xBB\xBF", "aceptado, 0 enlaces"},
        {"marca de orden UTF-8 en la segunda linea",
         "0,1,1\n\xEF\xBB\xBF"
         "1,1,0\n",
         "Error en el archivo F (linea 2, columna 1): se esperaba un numero\n"},
        {"nodo de 32 cifras, dicho entero", "0,1," + std::string(32, '9') + "\n",
         "Error en el archivo F (linea 1, columna 5): nodo " + std::string(32, '9') +
             " fuera del rango 0..19\n"},
        {"nodo de 100 000 cifras, dicho cortado", "0,1,-" + std::string(100'000, '7') + "\n",
         "Error en el archivo F (linea 1, columna 5): nodo -" + std::string(31, '7') +
             "… fuera del rango 0..19\n"},
        {"16 MiB justos", relleno_y_un_registro(' ', LIMITE_RED), "aceptado, 1 enlaces"},
        // The cut falls inside the last number: its 1 is not taken for a node.
        {"un byte mas de 16 MiB", relleno_y_un_registro('\n', LIMITE_RED + 1),
         "Error en el archivo F (linea 16777211, columna 7): archivo mayor que el limite de 16 "
         "MiB\n"},
        {"blancos mas alla de 16 MiB y un registro", relleno_y_un_registro(' ', LIMITE_RED + 100),
         "Error en el archivo F (linea 1, columna 16777217): archivo mayor que el limite de 16 "
         "MiB\n"},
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

    EXPECT_EQ(resultado_de(carpeta), al_abrir(EISDIR));
    EXPECT_EQ(resultado_de(falta), al_abrir(ENOENT));
    EXPECT_EQ(resultado_sin_privilegios(ruta), al_abrir(EACCES));
    // Beside it, a file that may be read is read: the refusal above is the file's mode.
    EXPECT_EQ(resultado_sin_privilegios(archivo_temporal("abierto.txt", "0,1,1\n")),
              "aceptado, 1 enlaces");
}

// Devices and pipes are read as the streams they are: refused at their first fault, or at the
// limit when they never end, never waited for to the end nor held whole in memory.
TEST_F(EntradasMalas, DispositivosYTubos) {
    const char* const se_esperaba = "Error en el archivo F (linea 1, columna 1): se esperaba un "
                                    "numero\n";
    EXPECT_EQ(resultado_de("/dev/zero"), se_esperaba);
    EXPECT_EQ(resultado_de("/dev/full"), se_esperaba);
    EXPECT_EQ(resultado_de("/dev/null"), "aceptado, 0 enlaces");
    // Random bytes: mostly a fault soon, now and then a Ctrl-Z before any; either way it ends.
    const std::string aleatorio = resultado_de("/dev/urandom");
    EXPECT_TRUE(
        std::regex_match(aleatorio, std::regex("Error en el archivo F \\(linea \\d+, columna "
                                               "\\d+\\): [^\n]+\n|aceptado, \\d+ enlaces")))
        << aleatorio;
    // A read that fails is no end of the file: nothing of it is accepted.
    EXPECT_EQ(resultado_de("/proc/self/mem"), al_abrir(EIO));

    std::string carpeta = std::filesystem::path(archivo_temporal("x", "")).parent_path().string();
    const struct {
        const char* nombre;
        std::string texto;
        int veces;
        std::string resultado;
    } tubos[] = {
        {"un tubo con una red", "0,1,1\r\n1,1,0\r", 1, "aceptado, 2 enlaces"},
        {"un tubo que no acaba", repetido("0,1,1 ", 700), 0,
         "Error en el archivo F (linea 1, columna 16777217): archivo mayor que el limite de 16 "
         "MiB\n"},
    };
    int n = 0;
    for (const auto& tubo : tubos) {
        SCOPED_TRACE(tubo.nombre);
        std::string ruta = carpeta + "/tubo" + std::to_string(n++);
        pid_t escritor = tubo_con_escritor(ruta, tubo.texto, tubo.veces);
        ASSERT_GT(escritor, 0);
        EXPECT_EQ(resultado_de(ruta), tubo.resultado);
        waitpid(escritor, nullptr, 0);
    }
}
