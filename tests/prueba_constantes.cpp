// The numbers of the web page's scripts are the program's: constantes.js, made at build time,
// holds each C++ constant it names with the value the program has, and no script of the page
// keeps a copy of its own.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "comparar/sorteos.h"
#include "display/bolas.h"
#include "flooding/inundacion.h"
#include "network/red.h"
#include "platform/framebuffer.h"
#include "web/comparacion.h"

namespace {

std::string leer(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    std::ostringstream texto;
    texto << f.rdbuf();
    return texto.str();
}

} // namespace

TEST(ConstantesDeLaPagina, SonLasDelPrograma) {
    const std::string texto = leer(CONSTANTES_JS);
    ASSERT_FALSE(texto.empty()) << CONSTANTES_JS;
    EXPECT_NE(texto.find("\nself.CONSTANTES = Object.freeze({\n"), std::string::npos) << texto;
    EXPECT_TRUE(texto.ends_with("\n});\n")) << texto;
    std::map<std::string, long long> escritas;
    const std::regex linea(R"(\n  ([A-Z_]+): (-?[0-9]+),)");
    for (std::sregex_iterator i(texto.begin(), texto.end(), linea), fin; i != fin; ++i) {
        escritas[(*i)[1]] = std::stoll((*i)[2]);
    }
    const std::map<std::string, long long> del_programa = {
        {"NODOS", NODOS},
        {"COLUMNAS_RED", COLUMNAS_RED},
        {"ANCHO", plataforma::ANCHO},
        {"ALTO", plataforma::ALTO},
        {"NUM_METODOS", NUM_METODOS},
        {"SALTOS_POR_OMISION", SALTOS_POR_OMISION},
        {"SALTOS_MAXIMO", SALTOS_MAXIMO},
        {"PAUSA_MS", PAUSA_MS},
        {"SORTEOS_MAXIMO", SORTEOS_MAXIMO},
        {"LIMITE_COMPARACION_S", LIMITE_COMPARACION_MS / 1000},
    };
    EXPECT_EQ(escritas, del_programa) << texto;
}

// A number the program owns, set again in a script, would go its own way when the program's
// changes.
TEST(ConstantesDeLaPagina, NingunGuionLasRepite) {
    const std::regex copia(
        R"(\b(NODOS|COLUMNAS_RED|ANCHO|ALTO|NUM_METODOS|SALTOS_POR_OMISION|SALTOS_MAXIMO|PAUSA_MS|SORTEOS_MAXIMO|LIMITE_COMPARACION_S)\s*=\s*[0-9])");
    for (const char* guion : {"pagina.js", "comparar.js", "sorteos.js", "edicion.js", "relato.js",
                              "trabajador.js", "pasadas.js", "rejilla.js", "incrustar.js"}) {
        SCOPED_TRACE(guion);
        const std::string texto = leer(std::string(CARPETA_WEB) + "/" + guion);
        ASSERT_FALSE(texto.empty());
        std::smatch visto;
        EXPECT_FALSE(std::regex_search(texto, visto, copia)) << visto.str();
    }
}
