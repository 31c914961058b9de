// The page's link of a state: the fragment read back gives the state made, every bad fragment
// is refused with its reason, no link passes its bound, and inundar --enlace prints it.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "enlace/enlace.h"
#include "network/red.h"
#include "programa_inundar.h"

// A state shown as its fragment, in place of its bytes.
void PrintTo(const Estado& e, std::ostream* os) { *os << fragmento_de(e); }

namespace {

// A network with each directed link drawn with chance `densidad`.
Enlaces red_al_azar(std::mt19937& azar, double densidad) {
    // A chance of 0.0 gives no link and 1.0 gives each one, so the same helper also makes the
    // empty and the full network.
    std::bernoulli_distribution enlace(densidad);
    Enlaces red{};
    for (int i = 0; i < NODOS; ++i) {
        for (int j = 0; j < NODOS; ++j) {
            // The test on `i != j` comes first, so the diagonal draws nothing and stays false. A
            // link from a node to itself has no place in the fragment, and a network holding one
            // could not come back equal.
            red.poner(i, j, i != j && enlace(azar));
        }
    }
    return red;
}

// The 20 * 19 = 380 links a fragment can carry, all set; the diagonal stays clear because
// enlace_de refuses it.
Enlaces completa() {
    Enlaces red{};
    for (int i = 0; i < NODOS; ++i) {
        for (int j = 0; j < NODOS; ++j) {
            red.poner(i, j, i != j);
        }
    }
    return red;
}

// Every field at its longest: the largest link a state makes.
Estado el_mas_largo() {
    // Numbers sit at the top of the range the reader accepts, so each has as many digits as it
    // can: 13 for the clock, 8 for the pass. The pair is 19 and 18 because equal nodes are
    // refused. The test of bad fragments also starts from this state, so a new field belongs here
    // too.
    Estado e;
    e.red = completa();
    e.vista = Vista::Comparar;
    e.metodo = 4;
    e.origen = 19;
    e.destino = 18;
    e.saltos = 15;
    e.reloj = 1099511627776;
    e.pasada = 99999999;
    return e;
}

// EXPECT rather than ASSERT, because gtest's ASSERT macros return void and this function returns a
// state. A refused fragment marks the test failed with its reason, and the caller still gets a
// state to compare.
Estado leido_de(const std::string& fragmento) {
    Estado e;
    std::string error;
    EXPECT_TRUE(leer_fragmento(fragmento, &e, &error)) << fragmento << ": " << error;
    return e;
}

} // namespace

// Round trip through fragmento_de and leer_fragmento, comparing the whole state and not only the
// network.
TEST(Enlace, LasRedesAlAzarVuelvenIgualesConCadaCampo) {
    // The fixed seed repeats the same draws from run to run. The distributions may differ between
    // standard libraries, which is why a failure prints the fragment as well as the case number.
    std::mt19937 azar(20261224);
    // The ranges reach one step below what a fragment may hold: method 0 is a state with no run,
    // and -1 is a counter, clock or pass that was not given.
    std::uniform_int_distribution<int> nodo(0, NODOS - 1), metodo(0, 4), saltos(-1, 15);
    std::uniform_int_distribution<std::int64_t> reloj(-1, 1099511627776);
    std::uniform_int_distribution<int> pasada(-1, 99999999);
    for (int caso = 0; caso < 1000; ++caso) {
        Estado e;
        // Densities go round in elevenths: case 0 is the empty network, case 5 has half the links,
        // case 10 is full and case 11 is empty again.
        e.red = red_al_azar(azar, (caso % 11) / 10.0);
        e.vista = caso % 2 == 0 ? Vista::Simular : Vista::Comparar;
        e.metodo = metodo(azar);
        // Without a method the other fields keep their defaults, since the reader refuses a run's
        // field, such as p=3, that comes without its method and pair.
        if (e.metodo > 0) {
            e.origen = nodo(azar);
            // The step from the origin is 1 to 19, so the destination never equals it. With origin
            // 19 and a draw of 18, (19 + 1 + 18) % 20 gives 18; a draw of 19 wraps to a step of 1.
            e.destino = (e.origen + 1 + nodo(azar) % (NODOS - 1)) % NODOS;
            const int s = saltos(azar);
            // A counter of 0 is outside 1..15 and could not be read back, so that draw becomes
            // another case of no counter.
            e.saltos = s == 0 ? -1 : s;
            e.reloj = reloj(azar);
            e.pasada = pasada(azar);
        }
        const std::string fragmento = fragmento_de(e);
        ASSERT_EQ(leido_de(fragmento), e) << "caso " << caso << ": " << fragmento;
    }
}

// One link at a time, so two links sharing a bit, or a row taken for a column, would show as a
// different network.
TEST(Enlace, LaRedOcupa64CaracteresYCadaEnlaceSuBit) {
    for (int i = 0; i < NODOS; ++i) {
        for (int j = 0; j < NODOS; ++j) {
            if (i == j) {
                continue;
            }
            Estado e;
            e.red.poner(i, j, true);
            const std::string fragmento = fragmento_de(e);
            // The length does not depend on which link is set: 8 + 64 = 72 characters. At six bits
            // a character, 380 links need 64 characters, with four bits to spare.
            ASSERT_EQ(fragmento.size(), std::string("a&r=&v=s").size() + 64) << fragmento;
            ASSERT_EQ(leido_de(fragmento).red, e.red) << i << " -> " << j;
        }
    }
}

TEST(Enlace, NingunEnlacePasaDe512Caracteres) {
    const std::string fragmento = fragmento_de(el_mas_largo());
    EXPECT_EQ(leido_de(fragmento), el_mas_largo());
    // A base that fills the link to its bound exactly is taken; one character more is not.
    const std::string base(ENLACE_MAXIMO - fragmento.size() - 1, 'x');
    // The base leaves room for the fragment and the '#': base + 1 + fragment is exactly 512.
    std::string enlace, error;
    ASSERT_TRUE(enlace_de(base, el_mas_largo(), &enlace, &error)) << error;
    EXPECT_EQ(enlace.size(), ENLACE_MAXIMO);
    EXPECT_EQ(enlace, base + "#" + fragmento);
    EXPECT_FALSE(enlace_de(base + "x", el_mas_largo(), &enlace, &error));
    EXPECT_EQ(error, "el enlace pasaría de 512 caracteres: la dirección es demasiado larga");
    EXPECT_FALSE(enlace_de("https://a.b/#x", Estado{}, &enlace, &error));
    EXPECT_EQ(error, "la dirección ya tiene un fragmento (#): https://a.b/#x");
    // A node linked to itself is none of the 380 links: refused, not lost on the way.
    Estado consigo;
    consigo.red.poner(7, 7, true);
    // The base is good here, so the refusal can only come from the network.
    EXPECT_FALSE(enlace_de("https://a.b/", consigo, &enlace, &error));
    EXPECT_EQ(error, "el enlace no lleva el enlace del nodo 7 a sí mismo: quítelo de la red");
}

TEST(Enlace, LosFragmentosMalosSeRechazanConSuMotivo) {
    // Skips the four characters of "a&r=" and keeps the 64 of the empty network.
    const std::string red = fragmento_de(Estado{}).substr(4, 64);
    const std::string con_red = "a&r=" + red;
    // Each case but the first few adds one defect to a good start, and the expected text also
    // fixes which check speaks first. The 100000 letters and the 513 characters (68 + 4 + 441) are
    // refused for length, though the prefix or the empty fields are wrong too.
    const struct {
        std::string fragmento;
        std::string motivo;
    } casos[] = {
        {std::string(100000, 'a'), "el enlace pasa de 512 caracteres"},
        {con_red + "&v=s" + std::string(513 - con_red.size() - 4, '&'),
         "el enlace pasa de 512 caracteres"},
        {"", "enlace de otra versión o dañado: no empieza por «a&»"},
        {"b" + con_red.substr(1), "enlace de otra versión o dañado: no empieza por «a&»"},
        {"ab&r=" + red, "enlace de otra versión o dañado: no empieza por «a&»"},
        {"a", "enlace truncado: falta la red (r=)"},
        {"a&v=s", "enlace truncado: falta la red (r=)"},
        {"a&r=" + red.substr(0, 40), "enlace truncado: la red tiene 40 de sus 64 caracteres"},
        {"a&r=", "enlace truncado: la red tiene 0 de sus 64 caracteres"},
        {"a&r=" + red + "A", "enlace dañado: la red no se puede leer"},
        {"a&r=" + red.substr(0, 20) + "*" + red.substr(21),
         "enlace dañado: la red no se puede leer"},
        // The last character has four bits past the 380 links: they are zero.
        {"a&r=" + red.substr(0, 63) + "B", "enlace dañado: la red no se puede leer"},
        {con_red + "&&v=s", "enlace dañado: un campo sin clave=valor"},
        {con_red + "&v", "enlace dañado: un campo sin clave=valor"},
        {con_red + "&vista=s", "enlace dañado: un campo sin clave=valor"},
        {con_red + "&r=" + red, "enlace dañado: la clave r está repetida"},
        {con_red + "&v=x", "enlace dañado: vista desconocida: x"},
        {con_red + "&x=1", "clave desconocida en el enlace: x"},
        {con_red + "&m=1&o=20&d=1", "nodo fuera del rango 0..19 en el enlace: 20"},
        {con_red + "&m=1&o=0&d=-1", "nodo fuera del rango 0..19 en el enlace: -1"},
        {con_red + "&m=5&o=0&d=1", "método fuera del rango 1..4 en el enlace: 5"},
        {con_red + "&m=1&o=0&d=1&s=16",
         "contador de saltos fuera del rango 1..15 en el enlace: 16"},
        {con_red + "&m=4&o=0&d=1&t=99999999999999999999",
         "reloj fuera del rango 0..1099511627776 en el enlace: 99999999999999999999"},
        {con_red + "&m=1&o=0&d=1&p=1e3", "pasada fuera del rango 0..99999999 en el enlace: 1e3"},
        {con_red + "&m=1&o=0",
         "enlace truncado: el recorrido pide su método y su par (m=, o=, d=)"},
        {con_red + "&p=3", "enlace truncado: el recorrido pide su método y su par (m=, o=, d=)"},
        {con_red + "&m=1&o=3&d=3", "enlace dañado: el origen y el destino son el mismo nodo"},
    };
    for (const auto& caso : casos) {
        // Starting from a state with its fields filled in, rather than a default one, makes a
        // partial write show: a reader that stored the network or the method before finding a
        // later fault would fail the last check.
        Estado e = el_mas_largo();
        std::string error;
        EXPECT_FALSE(leer_fragmento(caso.fragmento, &e, &error)) << caso.fragmento;
        EXPECT_EQ(error, caso.motivo) << caso.fragmento.substr(0, 100);
        EXPECT_EQ(e, el_mas_largo()) << "a refused fragment leaves the state as it was";
    }
}

// ---- inundar --enlace ----

TEST(InundarEnlace, ElEnlaceDevuelveLaRedDelFicheroYLaSimulacion) {
    // The expected tail fixes the order v, m, o, d, s, t, p, whatever the order of the options:
    // `--pasada=0` is given first and still written last.
    const struct {
        const char* fichero;
        std::string opciones;
        std::string campos; // after the network
    } casos[] = {
        {"malla.txt", "", "&v=s"},
        {"malla_diagonales.txt", "-m 1 -o 0 -d 19", "&v=s&m=1&o=0&d=19"},
        {"aleatoria_sin_fin.txt", "-m 4 -o 0 -d 6 --saltos 3 --reloj 1766400000",
         "&v=s&m=4&o=0&d=6&s=3&t=1766400000"},
        // The pass is written last, as the page writes it; 0 and the latest are passes too.
        {"malla.txt", "-m 2 -o 3 -d 7 --pasada 12", "&v=s&m=2&o=3&d=7&p=12"},
        {"malla.txt", "--pasada=0 -m 1 -o 0 -d 1 --saltos 15", "&v=s&m=1&o=0&d=1&s=15&p=0"},
        {"malla.txt", "-m 3 -o 19 -d 0 --pasada 99999999", "&v=s&m=3&o=19&d=0&p=99999999"},
    };
    for (const auto& caso : casos) {
        const Salida s =
            inundar("--enlace https://e.es/grafo/ " + caso.opciones + " " + ejemplo(caso.fichero));
        ASSERT_EQ(s.estado, 0) << s.errores;
        const std::string prefijo = "https://e.es/grafo/#a&r=";
        // rfind from position 0 can only match at the start, so this asks whether the output
        // begins with the prefix. It also proves the output is not empty before back() is called.
        ASSERT_EQ(s.salida.rfind(prefijo, 0), 0u) << s.salida;
        ASSERT_EQ(s.salida.back(), '\n');
        // The prefix ends in "a&r=", which belongs to the fragment, so the cut starts four
        // characters before its end. Here the prefix has 24 characters: the cut starts at 20, just
        // after the '#', and the count leaves out the final newline.
        const std::string fragmento =
            s.salida.substr(prefijo.size() - 4, s.salida.size() - 1 - prefijo.size() + 4);
        EXPECT_EQ(fragmento.substr(4 + 64), caso.campos);
        std::string texto;
        ASSERT_TRUE(
            leer_archivo((std::string(CARPETA_EJEMPLOS) + "/" + caso.fichero).c_str(), &texto));
        // The expected network is read from the same file without passing through a link, so an
        // error in writing the link cannot hide in both sides.
        std::int16_t matriz[NODOS][NODOS] = {};
        ASSERT_TRUE(leer_red(texto, matriz).empty());
        EXPECT_EQ(leido_de(fragmento).red, enlaces_de(matriz)) << caso.fichero;
    }
}

// Method 4 run with no --reloj must still put a clock in the link.
TEST(InundarEnlace, ElMetodo4SinRelojLlevaElDeAhora) {
    const Salida s = inundar("--enlace x -m 4 -o 0 -d 1 " + ejemplo("malla.txt"));
    ASSERT_EQ(s.estado, 0) << s.errores;
    // Skips "x#", two characters, and drops the newline at the end: three in all.
    const Estado e = leido_de(s.salida.substr(2, s.salida.size() - 3));
    // The value changes with the moment of the run, so only a lower bound can be checked.
    EXPECT_GT(e.reloj, 1766400000);
}

TEST(InundarEnlace, LasOrdenesMalasSeRechazan) {
    const std::string malla = ejemplo("malla.txt");
    // 500 characters, the '#' and the 68 of "a&r=" and the network already pass 512, with no run
    // in the link.
    const std::string larga(500, 'x');
    // Status 2 is for a command line that is wrong in itself; 1 is for a base that cannot make a
    // link or a file that cannot be opened. The ambiguity messages list each option that shares
    // the prefix, so a new option beginning with --e or --pa changes them.
    const struct {
        std::string argumentos;
        int estado;
        std::string mensaje;
    } casos[] = {
        {"--enlace x", 2, "inundar: falta el nombre del fichero de red"},
        {"--enlace x " + malla + " otro", 2, "inundar: sobra un parámetro: otro"},
        {"--enlace x --json " + malla, 2,
         "inundar: --enlace sólo admite -m, -o, -d, --saltos, --reloj y --pasada"},
        {"--enlace x --todos " + malla, 2,
         "inundar: --enlace sólo admite -m, -o, -d, --saltos, --reloj y --pasada"},
        {"--enlace x --enlace y " + malla, 2, "inundar: opción repetida: --enlace"},
        {"--enlace x -m 1 -m 2 -o 0 -d 1 " + malla, 2,
         "inundar: --enlace pide un solo método (-m N)"},
        {"--enlace x -m 1 -o 0 " + malla, 2,
         "inundar: --enlace con simulación pide su método y su par (-m N -o N -d N)"},
        {"--enlace x --saltos 3 " + malla, 2,
         "inundar: --enlace con simulación pide su método y su par (-m N -o N -d N)"},
        {"--enlace x -m 1 -o 4 -d 4 " + malla, 2,
         "inundar: el origen y el destino son el mismo nodo"},
        {"--enlace x -m 1 -o 0 -d 20 " + malla, 2, "inundar: nodo fuera del rango 0..19: 20"},
        // A pass holds a run: none without one, nor outside a link, nor out of its range.
        {"--enlace x --pasada 3 " + malla, 2,
         "inundar: --enlace con simulación pide su método y su par (-m N -o N -d N)"},
        {"--pasada 3 -m 1 -o 0 -d 1 " + malla, 2,
         "inundar: --pasada pide --enlace: es la pasada en que el enlace detiene la simulación"},
        {"--ejercicio 3 --pasada 1", 2,
         "inundar: --ejercicio sólo admite --json y --png, no --pasada"},
        {"--enlace x -m 1 -o 0 -d 1 --pasada 100000000 " + malla, 2,
         "inundar: pasada fuera del rango 0..99999999: 100000000"},
        {"--enlace x -m 1 -o 0 -d 1 --pasada -1 " + malla, 2,
         "inundar: pasada fuera del rango 0..99999999: -1"},
        {"--enlace x -m 1 -o 0 -d 1 --pasada 2 --pasada 3 " + malla, 2,
         "inundar: opción repetida: --pasada"},
        {"--enlace x -m 1 -o 0 -d 1 " + malla + " --pasada", 2,
         "inundar: falta el valor de --pasada"},
        {"--enlace x -m 1 -o 0 -d 1 --pa 3 " + malla, 2,
         "inundar: opción ambigua: --pa (puede ser --pasada, --pasadas)"},
        {"--ejercicio 3 --enlace x", 2,
         "inundar: --ejercicio sólo admite --json y --png, no --enlace"},
        {"--e x " + malla, 2,
         "inundar: opción ambigua: --e (puede ser --eventos, --ejercicio, --ejercicios, "
         "--ejercicios-de, --enlace)"},
        {"--enlace " + larga + " " + malla, 1,
         "inundar: el enlace pasaría de 512 caracteres: la dirección es demasiado larga"},
        {"--enlace 'x#y' " + malla, 1, "inundar: la dirección ya tiene un fragmento (#): x#y"},
        {"--enlace x '" + std::string(CARPETA_EJEMPLOS) + "/no_existe.txt'", 1,
         "Error al abrir el archivo " + std::string(CARPETA_EJEMPLOS) + "/no_existe.txt"},
    };
    for (const auto& caso : casos) {
        const Salida s = inundar(caso.argumentos);
        EXPECT_EQ(s.estado, caso.estado) << caso.argumentos.substr(0, 80);
        // The newline ties the match to the end of a line, so a message with more text after it
        // fails, while other lines around it are allowed.
        EXPECT_NE(s.errores.find(caso.mensaje + "\n"), std::string::npos) << s.errores;
        // A refused order prints nothing on standard output, so a script that captures the link
        // never gets part of one.
        EXPECT_EQ(s.salida, "");
    }
}
