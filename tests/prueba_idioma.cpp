// The user's language: the catalogue chosen from the environment, the design's Spanish whenever
// none is asked for or found, and the placeholders of a translated sentence.

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "idioma/idioma.h"

namespace {

constexpr std::array<const char*, 4> VARIABLES = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

struct Entorno {
    const char* language;
    const char* lc_all;
    const char* lang;
};

// Runs with only the given variables set, then puts the environment back as it was.
class Idioma : public ::testing::Test {
  protected:
    void SetUp() override {
        for (std::size_t i = 0; i < VARIABLES.size(); ++i) {
            const char* valor = std::getenv(VARIABLES[i]);
            guardadas[i] = valor != nullptr ? std::optional<std::string>(valor) : std::nullopt;
        }
    }
    void TearDown() override {
        for (std::size_t i = 0; i < VARIABLES.size(); ++i) {
            poner(VARIABLES[i], guardadas[i] ? guardadas[i]->c_str() : nullptr);
        }
        idioma::iniciar();
    }
    static void poner(const char* nombre, const char* valor) {
        if (valor != nullptr) {
            setenv(nombre, valor, 1);
        } else {
            unsetenv(nombre);
        }
    }
    static void usar(const Entorno& e) {
        poner("LANGUAGE", e.language);
        poner("LC_ALL", e.lc_all);
        poner("LC_MESSAGES", nullptr);
        poner("LANG", e.lang);
        idioma::iniciar();
    }
    std::array<std::optional<std::string>, VARIABLES.size()> guardadas;
};

TEST_F(Idioma, ElEntornoEligeElCatalogo) {
    struct Caso {
        const char* nombre;
        Entorno entorno;
        const char* esperado;
    };
    // The machine's locales are C and C.UTF-8 only, as on a fresh Debian: an English locale
    // asked for is not installed, and still the English catalogue is found.
    const Caso casos[] = {
        {"nada pedido", {nullptr, nullptr, nullptr}, "Método"},
        {"C.UTF-8 como en las pruebas", {nullptr, "C.UTF-8", nullptr}, "Método"},
        {"LANGUAGE en con C.UTF-8", {"en", "C.UTF-8", nullptr}, "Method"},
        {"LANGUAGE en con C", {"en", "C", nullptr}, "Method"},
        {"LANGUAGE en sin locale", {"en", nullptr, nullptr}, "Method"},
        {"LANGUAGE con lista", {"fr:en", "C.UTF-8", nullptr}, "Method"},
        {"LANG inglés no instalado", {nullptr, nullptr, "en_US.UTF-8"}, "Method"},
        {"LC_ALL manda sobre LANG", {nullptr, "es_ES.UTF-8", "en_GB.UTF-8"}, "Método"},
        {"LANGUAGE manda sobre LC_ALL", {"es", "en_US.UTF-8", nullptr}, "Método"},
        {"español", {"es", "C.UTF-8", nullptr}, "Método"},
        {"lengua sin catálogo", {"de", "C.UTF-8", nullptr}, "Método"},
        {"LC_ALL C con LANG inglés", {nullptr, "C", "en_US.UTF-8"}, "Método"},
    };
    for (const Caso& c : casos) {
        usar(c.entorno);
        EXPECT_STREQ(_("Método"), c.esperado) << c.nombre;
    }
}

// The numbers and the system's own messages keep the C locale's form in every language, as
// grafo always wrote them (the system has its messages in Spanish where its C library's
// catalogues are installed).
TEST_F(Idioma, LaLenguaNoCambiaNumerosNiMensajesDelSistema) {
    for (const char* lengua : {"en", "es", "de"}) {
        usar({lengua, "C.UTF-8", nullptr});
        char numero[16];
        std::snprintf(numero, sizeof numero, "%.1f", 2.5);
        EXPECT_STREQ(numero, "2.5") << lengua;
        EXPECT_STREQ(std::strerror(ENOENT), "No such file or directory") << lengua;
    }
    usar({"en", "es_ES.UTF-8", "es_ES.UTF-8"});
    EXPECT_STREQ(std::strerror(ENOENT), "No such file or directory");
    EXPECT_STREQ(_("Método"), "Method");
}

TEST_F(Idioma, UnTextoSinTraduccionEsElEspanol) {
    usar({"en", "C.UTF-8", nullptr});
    const char* const texto = "un texto que no está en ningún catálogo";
    EXPECT_EQ(_(texto), texto);
    EXPECT_EQ(C_("contexto que no existe", "Método"), std::string("Método"));
}

TEST(Rellenar, PoneLosValoresEnSuSitio) {
    struct Caso {
        const char* plantilla;
        const char* esperado;
    };
    const Caso casos[] = {
        {"{} de {}", "a de b"},
        {"{1} de {0}", "b de a"},
        {"{0}, {0}", "a, a"},
        {"sin huecos", "sin huecos"},
        {"{{}} y {}", "{}} y a"},
        {"{} {} {}", "a b {}"},
        {"{2}", "{2}"},
        {"{x} {}", "{x} a"},
        {"{123456789012345678901234} {}", "{123456789012345678901234} a"},
        {"{001}", "b"},
        {"abierto {", "abierto {"},
        {"", ""},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(idioma::rellenar(c.plantilla, {"a", "b"}), c.esperado) << c.plantilla;
    }
}

} // namespace
