// inundar in English (LANGUAGE=en on the C locale, as a fresh system has it): its help, its
// refusals, its tables and its runs told in words are English, and what programs read, the JSON
// and the events, is byte for byte the Spanish run's.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "entorno.h"
#include "platform/graficos.h"
#include "programa_inundar.h"

namespace {

// Runs inundar with LANGUAGE set to en and checks what it prints, or draws in a diagram, against
// literal English text or against the same run with the variable removed. The fixture does the
// switching: SetUp saves the value it finds and sets en, en_espanol lifts it for a single run, and
// TearDown puts back what was found. The environment is shared by the whole process, so a test
// must leave it at en between its own runs. The free functions reduce output to what can be
// compared across languages: the option names and the width in characters.
class InundarIngles : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* antes = std::getenv("LANGUAGE");
        // Copied before setenv, which may invalidate the memory getenv points to. An unset
        // variable becomes nullopt, distinct from one set to an empty string.
        language = antes != nullptr ? std::optional<std::string>(antes) : std::nullopt;
        setenv("LANGUAGE", "en", 1);
    }
    void TearDown() override {
        if (language) {
            setenv("LANGUAGE", language->c_str(), 1);
        } else {
            // A variable that was absent is removed again; setting it to an empty string would
            // leave later tests a different environment.
            unsetenv("LANGUAGE");
        }
    }
    // Puts back en whatever the value was before, so it is meant for use inside a test, after
    // SetUp. The result is returned by value and stays usable after the switch.
    static Salida en_espanol(const std::string& argumentos) {
        unsetenv("LANGUAGE");
        Salida s = inundar(argumentos);
        setenv("LANGUAGE", "en", 1);
        return s;
    }
    std::optional<std::string> language;
};

// The options a help names, "-o" and "--origen" alike.
std::set<std::string> opciones_de(const std::string& ayuda) {
    // A set, so a translation may order or repeat the options differently and still compare equal.
    std::set<std::string> opciones;
    // The dash must open the line or follow a space or a comma, so a hyphen inside a word is not
    // taken for an option. Group 2 leaves that separator out: "  -m, --metodo N" gives "-m" and
    // "--metodo".
    const std::regex opcion("(^|[ ,])(--?[a-z][a-z-]*)");
    for (const std::string& linea : lineas(ayuda)) {
        for (std::sregex_iterator i(linea.begin(), linea.end(), opcion), fin; i != fin; ++i) {
            opciones.insert((*i)[2]);
        }
    }
    return opciones;
}

// Characters, not bytes.
std::size_t columnas(const std::string& linea) {
    std::size_t n = 0;
    for (unsigned char c : linea) {
        // In UTF-8 every byte after a character's first has the form 10xxxxxx, so only the others
        // are counted: “ takes three bytes and adds 1.
        n += (c & 0xc0) != 0x80 ? 1 : 0;
    }
    return n;
}

TEST_F(InundarIngles, LaAyudaNombraLasMismasOpcionesEnOchentaColumnas) {
    const Salida ingles = inundar("--help");
    const Salida espanol = en_espanol("--help");
    ASSERT_EQ(ingles.estado, 0);
    // at() throws on empty output, which fails the test instead of reading past the end.
    EXPECT_EQ(lineas(ingles.salida).at(0), "Usage: inundar [options] <file_name>");
    EXPECT_NE(ingles.salida.find("  -m, --metodo N     method 1 simple, 2 improved, 3 selective, "
                                 "4 random;\n"),
              std::string::npos);
    EXPECT_NE(ingles.salida.find("(0..4294967295)"), std::string::npos) << "the largest seed";
    // Compared as whole sets, so an option missing from either help fails as much as an extra one.
    EXPECT_EQ(opciones_de(ingles.salida), opciones_de(espanol.salida));
    for (const std::string& linea : lineas(ingles.salida)) {
        EXPECT_LE(columnas(linea), 80u) << linea;
    }
}

// A refusal: its reason, the usage line and the hint, each in English, and the status of the
// Spanish one.
TEST_F(InundarIngles, LosRechazosDicenSuMotivo) {
    struct Caso {
        const char* argumentos;
        const char* motivo;
    };
    const std::string malla = ejemplo("malla.txt");
    const Caso casos[] = {
        {"-o 3", "the source and the destination are needed (-o N -d N), or --todos"},
        {"-m 9 -o 0 -d 1", "method outside the range 1..4: 9"},
        {"-o 0 -d 1 --saltos 16", "hops outside the range 1..15: 16"},
        {"-o 0 -d 1 --reloj x", "clock not valid (seconds, 0 or more): x"},
        {"--todos --grafica g.png", "--grafica asks for a single pair"},
        {"-o 0 -d 1 --todas", "unknown option: --todas"},
        {"-o 0 -d 1 --json=1", "--json takes no value: --json=1"},
        {"-o 0 -d 1 -o 2", "option repeated: -o, --origen"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.argumentos);
        const Salida s = inundar(std::string(c.argumentos) + " " + malla);
        // The status comes from a second run with the same arguments, so no number is fixed here,
        // only that the language does not change it.
        EXPECT_EQ(s.estado, en_espanol(std::string(c.argumentos) + " " + malla).estado);
        // The whole error text is compared, so an additional line or an untranslated one fails.
        EXPECT_EQ(s.errores, std::string("inundar: ") + c.motivo +
                                 "\nUsage: inundar [options] <file_name>\n"
                                 "Try “inundar --help” for more information.\n");
        EXPECT_EQ(s.salida, "");
    }
}

// The table's titles are English, and each column, as wide as its longest title in any
// language, keeps its figures right under its title.
TEST_F(InundarIngles, LaTablaTieneSusTitulosSobreSusCifras) {
    const Salida s = inundar("-o 0 -d 19 --reloj 0 " + ejemplo("malla.txt"));
    ASSERT_EQ(s.estado, 0) << s.errores;
    const std::vector<std::string> l = lineas(s.salida);
    // Two lines, the titles at index 2, and one row for each of the four methods from index 3.
    ASSERT_EQ(l.size(), 7u);
    // The text before ", source" is left unchecked. If it is not found, substr throws and the test
    // fails.
    EXPECT_EQ(l[0].substr(l[0].find(", source")),
              ", source 0, destination 19, clock 0, limit 3600 s");
    EXPECT_EQ(l[2], "Method        Packets      Sent  Deliveries  1st delivery (s)    Links  "
                    "Max. in flight   Passes    Time (s)  End");
    EXPECT_EQ(l[3], "1 simple          528       529          35              8.40        7  "
                    "           295       70        8.52  end");
    for (const char* titulo : {"Packets", "Deliveries", "1st delivery (s)", "Max. in flight"}) {
        // The column just past the title's last letter. "Packets" starts at 14 and ends before 21;
        // in the row of method 1 the last digit of 528 is at 20 and a space follows at 21.
        const std::size_t borde = l[2].find(titulo) + std::string(titulo).size();
        for (std::size_t fila = 3; fila < l.size(); ++fila) {
            EXPECT_NE(l[fila][borde - 1], ' ') << titulo << " in " << l[fila];
            EXPECT_EQ(l[fila][borde], ' ') << titulo << " in " << l[fila];
        }
    }
}

// The warning of runs that may never end, before runs that all end at once.
TEST_F(InundarIngles, ElAvisoDeSimulacionesSinFin) {
    const Salida s = inundar("--todos -m 2 --reloj 0 --limite 1e9 " + ejemplo("malla.txt"));
    ASSERT_EQ(s.estado, 0) << s.errores;
    // The times, their units and the thread count may vary, so the pattern accepts any; 380 is
    // fixed, the 20 × 19 ordered pairs of the mesh. regex_match needs the whole error output to
    // fit, so nothing else may be printed there.
    const std::regex aviso(
        "inundar: with --limite 1000000000(\\.0+)? s, a simulation that does not "
        "end may take [0-9]+ [a-z]+ or more, and the 380, if none ends, [0-9]+ "
        "[a-z]+ or more on [0-9]+ threads?; Ctrl\\+C stops them and sums up "
        "those done\n");
    EXPECT_TRUE(std::regex_match(s.errores, aviso)) << s.errores;
    // rfind from position 0 can only match at the start, so this tests a prefix.
    EXPECT_EQ(lineas(s.salida).at(2).rfind("Method         Packets (mean)", 0), 0u) << s.salida;
}

// The diagram's lanes are named whole, the longest names (source and destination) too.
TEST_F(InundarIngles, ElDiagramaNombraSusCarrilesEnteros) {
    const std::string png = archivo_temporal("diagrama_ingles.png", "");
    const Salida s =
        inundar("-m 2 -o 0 -d 19 --reloj 0 --diagrama '" + png + "' " + ejemplo("malla.txt"));
    ASSERT_EQ(s.estado, 0) << s.errores;
    const std::optional<Imagen> im = leer_png(png);
    ASSERT_TRUE(im);
    for (const std::string nombre : {"source 0", "dest. 19"}) {
        bool leido = false;
        // The height of a lane's label is not assumed: each pixel row is tried, from the 120
        // leftmost columns, until the name reads whole. A name cut short never matches.
        for (int y = 0; y < im->alto && !leido; ++y) {
            for (int x = 0; x < 120 && !leido; ++x) {
                leido = texto_en(*im, x, y, static_cast<int>(nombre.size()), plataforma::BLACK) ==
                        nombre;
            }
        }
        EXPECT_TRUE(leido) << nombre;
    }
}

// What a program reads stays the same in every language.
TEST_F(InundarIngles, ElJsonYLosSucesosSonLosDeSiempre) {
    const std::string malla = ejemplo("malla.txt");
    // One pair, the event stream on standard output, repeated draws of the random method, and all
    // pairs. The draws must come out the same in both runs for the comparison to hold.
    for (const char* argumentos :
         {"-o 0 -d 19 --reloj 0 --json", "-m 2 -o 0 -d 19 --eventos -",
          "-m 4 -o 1 -d 11 --reloj 0 --sorteos 3 --json", "--todos -m 3 --reloj 0 --json"}) {
        SCOPED_TRACE(argumentos);
        const Salida ingles = inundar(std::string(argumentos) + " " + malla);
        ASSERT_EQ(ingles.estado, 0) << ingles.errores;
        EXPECT_EQ(ingles.salida, en_espanol(std::string(argumentos) + " " + malla).salida);
    }
}

// The run told in words: each case of the narration, a line of at most 120 characters.
TEST_F(InundarIngles, ElTextoCuentaLaEjecucionEnIngles) {
    struct Caso {
        const char* argumentos;
        const char* red;
        // The opening lines expected, in order; when empty, only the width and the start of each
        // line are checked.
        std::vector<std::string> primeras;
    };
    // A hop takes ten passes, so a copy sent at pass 1 arrives at 11 and, forwarded, at 21. It
    // leaves with 7 hops and node 1 reports 6 left.
    const Caso casos[] = {
        {"-m 1 -o 0 -d 2",
         "linea_0_1_2.txt",
         {"Pass 1 · node 0, source, sends a copy to 1 (with 7 hops)",
          "Pass 11 · node 1 receives from 0 its first copy (6 hops left); forwards it to 2",
          "Pass 21 · node 2, destination, receives from 1 its first copy after 2 hops; does not "
          "forward it"}},
        {"-m 2 -o 0 -d 19",
         "malla.txt",
         {"Pass 1 · node 0, source, sends a copy to each of 1 and 5 (with 7 hops)",
          "Pass 11 · node 1 receives from 0 its first copy (6 hops left); forwards it to 2 "
          "and 6",
          "Pass 11 · node 5 receives from 0 its first copy (6 hops left); forwards it to 6 "
          "and 10",
          "Pass 21 · node 2 receives from 1 its first copy (6 hops left); forwards it to 3 "
          "and 7",
          "Pass 21 · node 6 receives its first copy and 1 more, from 1 and 5; forwards 1 and "
          "drops 1 repeated"}},
        {"-m 2 -o 0 -d 19", "malla.txt", {}},
        {"-m 1 -o 0 -d 19", "malla_diagonales.txt", {}},
        {"-m 3 -o 0 -d 19", "malla.txt", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.argumentos) + " " + c.red);
        const Salida s =
            inundar(std::string(c.argumentos) + " --reloj 0 --eventos - --texto " + ejemplo(c.red));
        ASSERT_EQ(s.estado, 0) << s.errores;
        const std::vector<std::string> l = lineas(s.salida);
        // Must stop the test here: with fewer lines, the range built next would run past the end
        // of l.
        ASSERT_GE(l.size(), c.primeras.size());
        EXPECT_EQ(std::vector<std::string>(l.begin(), l.begin() + c.primeras.size()), c.primeras);
        for (const std::string& linea : l) {
            // Counted in characters because the "·" of each line takes two bytes.
            EXPECT_LE(columnas(linea), 120u) << linea;
            EXPECT_EQ(linea.rfind("Pass ", 0), 0u) << linea;
        }
    }
}

} // namespace
