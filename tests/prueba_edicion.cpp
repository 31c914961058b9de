#include "entorno.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "control/editor.h"
#include "control/guardado_ventana.h"
#include "control/programa.h"
#include "flooding/inundacion.h"
#include "network/edicion.h"
#include "network/generadores.h"
#include "network/red.h"
#include "network/resumen.h"

using namespace plataforma;
namespace fs = std::filesystem;

namespace {

Tecla en_nodo(int nodo, bool mayusculas = false) {
    colocar_nodos();
    return clic(red[nodo].posicionx, red[nodo].posiciony, mayusculas);
}

const Tecla ESC{TipoTecla::Escape, 0};
const Tecla F4{TipoTecla::F4, 0};
const Tecla INTRO = caracter(U'\n');
Tecla control(char32_t letra) { return {TipoTecla::Control, letra}; }

// A point of the picture on no icon: between nodes 0, 1, 5 and 6.
const Tecla EN_NADA = clic(160, 207);

std::string leer(const std::string& ruta) {
    std::string texto;
    EXPECT_TRUE(leer_archivo(ruta.c_str(), &texto)) << ruta;
    return texto;
}

std::string ejemplo_en_disco(const char* nombre) {
    return leer(std::string(CARPETA_EJEMPLOS) + "/" + nombre);
}

// The program's state for every test of editing starts without edits, name or way to save.
class Edicion : public EntornoGrafo {
  protected:
    void SetUp() override {
        EntornoGrafo::SetUp();
        reiniciar_edicion();
    }
    void TearDown() override {
        reiniciar_edicion();
        EntornoGrafo::TearDown();
    }

    // The dialogue on `red` (a file of the test's folder, the network's name), these keys at its
    // first prompt, then the end of input.
    void editar(const std::string& ruta, const std::vector<Tecla>& teclas) {
        std::string texto;
        ASSERT_TRUE(leer_archivo(ruta.c_str(), &texto));
        cargar_red(texto);
        nombrar_red(ruta);
        usar_guardado(guardar_en_fichero);
        for (const Tecla& t : teclas) {
            guion.pulsar(t);
        }
        EXPECT_EQ(dialogo_grafo(), 0);
    }
};

// Sets or clears the file's immutable flag; false when the file system or the user cannot.
bool hacer_inmutable(const std::string& ruta, bool si) {
    const int fd = open(ruta.c_str(), O_RDONLY);
    int banderas = 0;
    bool hecho = fd >= 0 && ioctl(fd, FS_IOC_GETFLAGS, &banderas) == 0;
    banderas = si ? banderas | FS_IMMUTABLE_FL : banderas & ~FS_IMMUTABLE_FL;
    hecho = hecho && ioctl(fd, FS_IOC_SETFLAGS, &banderas) == 0;
    if (fd >= 0) {
        close(fd);
    }
    return hecho;
}

// Every pick of the 31 links of the grid, in the order of its rows.
std::vector<std::pair<int, int>> pares_de_la_malla() {
    std::vector<std::pair<int, int>> pares;
    const Enlaces malla = generador_de(U'm')->generar({});
    for (int i = 0; i < NODOS; ++i) {
        for (int j = i + 1; j < NODOS; ++j) {
            if (malla.hay(i, j)) {
                pares.emplace_back(i, j);
            }
        }
    }
    return pares;
}

// The arrows that take the keyboard's cursor from node `desde` to node `hasta`.
std::vector<Tecla> flechas(int desde, int hasta) {
    std::vector<Tecla> teclas;
    for (int c = desde % 5; c < hasta % 5; ++c) {
        teclas.push_back({TipoTecla::Derecha, 0});
    }
    for (int c = desde % 5; c > hasta % 5; --c) {
        teclas.push_back({TipoTecla::Izquierda, 0});
    }
    for (int f = desde / 5; f < hasta / 5; ++f) {
        teclas.push_back({TipoTecla::Abajo, 0});
    }
    for (int f = desde / 5; f > hasta / 5; --f) {
        teclas.push_back({TipoTecla::Arriba, 0});
    }
    return teclas;
}

} // namespace

// A sequence of clicks, saved with Ctrl+S, gives the file byte for byte: 0-1 taken away (it was
// both ways), 1-3 added both ways, 2→5 added one way with Shift, 0→5 taken away one way of two.
TEST_F(Edicion, LosClicsGuardadosDanElFicheroExacto) {
    const std::string ruta = archivo_temporal("red.txt", RED_EJEMPLO);
    editar(ruta, {en_nodo(0), en_nodo(1), en_nodo(1), en_nodo(3), en_nodo(2), en_nodo(5, true),
                  en_nodo(0, true), en_nodo(5), control(U's')});
    EXPECT_EQ(leer(ruta), "1,3,2,3,5\n2,2,1,5\n3,1,1\n5,2,0,1\n");
    const Marcador& m = guion.marcador();
    ASSERT_NE(m.aviso, nullptr);
    EXPECT_EQ(std::string(m.aviso), "red guardada en " + ruta);
    ASSERT_NE(m.red, nullptr);
    EXPECT_EQ(std::string(m.red), ruta + " · 8 enlaces · 15 sin enlaces (4, 6, 7…) · 2 en un "
                                         "sentido (2→5, 5→0) · el 0 no llega al 1");
}

// Esc, a click on no node and a second click on the same node each let the first node go: the
// next two clicks make the only change.
TEST_F(Edicion, UnPrimerClicSeCancela) {
    const std::vector<Tecla> cancelaciones[] = {{ESC}, {EN_NADA}, {en_nodo(0)}};
    for (const auto& cancelar : cancelaciones) {
        SetUp();
        const std::string ruta = archivo_temporal("vacia.txt", "");
        std::vector<Tecla> teclas = {en_nodo(0)};
        teclas.insert(teclas.end(), cancelar.begin(), cancelar.end());
        teclas.insert(teclas.end(), {en_nodo(18), en_nodo(19), control(U's')});
        editar(ruta, teclas);
        EXPECT_EQ(leer(ruta), "18,1,19\n19,1,18\n");
        TearDown();
    }
}

// Undo back to the start and save gives the file that was loaded; redo brings the edits back.
TEST_F(Edicion, DeshacerHastaElPrincipioDaElFicheroCargado) {
    const std::string original = ejemplo_en_disco("malla.txt");
    const std::string ruta = archivo_temporal("malla.txt", original);
    std::vector<Tecla> teclas = {en_nodo(0),  en_nodo(1), en_nodo(7),
                                 en_nodo(13), F4,         caracter(U'a')};
    const std::vector<Tecla> tres_atras(3, control(U'z'));
    teclas.insert(teclas.end(), tres_atras.begin(), tres_atras.end());
    // One undo more than there were changes: nothing happens.
    teclas.insert(teclas.end(), {control(U'z'), control(U's')});
    editar(ruta, teclas);
    EXPECT_EQ(leer(ruta), original);

    // Ctrl+Shift+Z redoes as Ctrl+Y does; a redo with nothing undone changes nothing.
    SetUp();
    editar(ruta, {en_nodo(0),
                  en_nodo(1),
                  en_nodo(7),
                  en_nodo(13),
                  control(U'z'),
                  control(U'z'),
                  control(U'y'),
                  {TipoTecla::Control, U'z', 0, 0, true},
                  control(U'y'),
                  control(U's')});
    Enlaces esperado = enlaces_de(grafo);
    EXPECT_FALSE(esperado.hay(0, 1));
    EXPECT_TRUE(esperado.hay(7, 13) && esperado.hay(13, 7));
    std::int16_t leida[NODOS][NODOS] = {};
    EXPECT_TRUE(leer_red(leer(ruta), leida).empty());
    EXPECT_EQ(enlaces_de(leida), esperado);
}

// The full grid from a network without links: 31 picks of two nodes, by pointer and by
// keyboard alike, and the file is the grid's of the examples byte for byte.
TEST_F(Edicion, LaMallaEnTreintaYUnaElecciones) {
    const auto pares = pares_de_la_malla();
    ASSERT_EQ(pares.size(), 31u);
    std::vector<Tecla> con_raton, con_teclado = {F4};
    int cursor = 0;
    for (auto [a, b] : pares) {
        con_raton.insert(con_raton.end(), {en_nodo(a), en_nodo(b)});
        for (int nodo : {a, b}) {
            const auto camino = flechas(cursor, nodo);
            con_teclado.insert(con_teclado.end(), camino.begin(), camino.end());
            con_teclado.push_back(INTRO);
            cursor = nodo;
        }
    }
    for (auto* teclas : {&con_raton, &con_teclado}) {
        SetUp();
        teclas->push_back(control(U's'));
        const std::string ruta = archivo_temporal("nueva.txt", "");
        editar(ruta, *teclas);
        EXPECT_EQ(leer(ruta), ejemplo_en_disco("malla.txt"));
        TearDown();
    }
}

// Edits leave the dialogue as it was: the digits still answer it, and the run uses the network
// as edited, with the same figures as a run on that network loaded from its file.
TEST_F(Edicion, LaEjecucionUsaLaRedEditada) {
    const std::string ruta = archivo_temporal("linea.txt", RED_LINEA);
    editar(ruta, {en_nodo(1), en_nodo(2), en_nodo(0), en_nodo(6), en_nodo(6), en_nodo(2),
                  caracter(U'1'), INTRO, caracter(U'0'), INTRO, caracter(U'2'), INTRO});
    const ResumenEjecucion editada = ultima_ejecucion;
    const std::string texto = texto_de_red(enlaces_de(grafo));
    EXPECT_EQ(texto, "0,2,1,6\n1,1,0\n2,1,6\n6,2,0,2\n");

    SetUp();
    editar(archivo_temporal("cargada.txt", texto),
           {caracter(U'1'), INTRO, caracter(U'0'), INTRO, caracter(U'2'), INTRO});
    EXPECT_EQ(editada.total_paquetes, ultima_ejecucion.total_paquetes);
    EXPECT_EQ(editada.pausas, ultima_ejecucion.pausas);
    EXPECT_EQ(editada.entregas, ultima_ejecucion.entregas);
    EXPECT_GT(editada.entregas, 0);
}

// The generators' letters with F4 on, or with Ctrl: each makes its network, the random one a new
// seed at every press and + and - its density, and the notice says which.
TEST_F(Edicion, LasLetrasDeLosGeneradores) {
    struct Caso {
        std::vector<Tecla> teclas;
        Enlaces esperada;
        const char* aviso;
    };
    const Caso casos[] = {
        {{F4, caracter(U'm')}, generador_de(U'm')->generar({}), "red: malla"},
        {{F4, caracter(U'a'), caracter(U'b')}, generador_de(U'b')->generar({}), "red: árbol"},
        {{F4, caracter(U'r'), caracter(U'r')},
         generador_de(U'r')->generar({30, 3}),
         "red: aleatoria, densidad 30 %, semilla 3"},
        {{F4, caracter(U'r'), caracter(U'+'), caracter(U'+')},
         generador_de(U'r')->generar({50, 2}),
         "red: aleatoria, densidad 50 %, semilla 2"},
        // Ctrl and the letter, with F4 off.
        {{control(U'e')}, generador_de(U'e')->generar({}), "red: estrella"},
        // Without F4 a letter is the dialogue's, as ever: no network is made.
        {{caracter(U'm')},
         enlaces_de([] {
             static std::int16_t m[NODOS][NODOS];
             leer_red(RED_EJEMPLO, m);
             return m;
         }()),
         nullptr},
    };
    for (const Caso& c : casos) {
        SetUp();
        editar(archivo_temporal("red.txt", RED_EJEMPLO), c.teclas);
        EXPECT_EQ(enlaces_de(grafo), c.esperada);
        const char* aviso = guion.marcador().aviso;
        EXPECT_EQ(aviso == nullptr ? std::string("(ninguno)") : aviso,
                  c.aviso == nullptr ? "(ninguno)" : c.aviso);
        TearDown();
    }
}

// With no edit the title is the design's; the keys of editing that change nothing (F4 and
// back, a pick let go, an undo with nothing to undo) leave it so.
TEST_F(Edicion, SinCambiosElTituloNoNombraLaRed) {
    editar(archivo_temporal("red.txt", RED_EJEMPLO),
           {F4, F4, en_nodo(3), ESC, control(U'z'), control(U'y')});
    EXPECT_EQ(guion.marcador().red, nullptr);
}

// A file that cannot be written (a full disk; a file without write permission, or for root an
// immutable one): the reason, the file as it was, the network saved beside it in
// the current folder under a new name which the notice gives, and the edits still there.
TEST_F(Edicion, GuardarDondeNoSePuedeDejaElFicheroYLaRed) {
    const fs::path carpeta = fs::path(archivo_temporal("red.txt", RED_EJEMPLO)).parent_path();
    const fs::path antes = fs::current_path();
    fs::current_path(carpeta);
    struct Caso {
        const char* destino;
        const char* motivo;
    };
    // /dev/full is written in place and takes no byte: a full disk.
    std::vector<Caso> casos = {{"/dev/full", "No space left on device"}};
    const std::string solo_lectura = (carpeta / "solo_lectura.txt").string();
    archivo_temporal("solo_lectura.txt", RED_EJEMPLO);
    chmod(solo_lectura.c_str(), 0444);
    // Root writes a file of any mode, but not an immutable one.
    const bool inmutable =
        access(solo_lectura.c_str(), W_OK) == 0 && hacer_inmutable(solo_lectura, true);
    if (access(solo_lectura.c_str(), W_OK) != 0) {
        casos.push_back(
            {solo_lectura.c_str(), inmutable ? "Operation not permitted" : "Permission denied"});
    }
    for (const Caso& c : casos) {
        SetUp();
        fs::remove(carpeta / "full-editada.txt");
        cargar_red(RED_EJEMPLO);
        nombrar_red(c.destino);
        usar_guardado(guardar_en_fichero);
        for (const Tecla& t : {en_nodo(18), en_nodo(19), control(U's')}) {
            guion.pulsar(t);
        }
        EXPECT_EQ(dialogo_grafo(), 0);
        const std::string nuevo = fs::path(c.destino).stem().string() + "-editada.txt";
        ASSERT_NE(guion.marcador().aviso, nullptr);
        EXPECT_EQ(std::string(guion.marcador().aviso), "no se pudo guardar en " +
                                                           std::string(c.destino) + " (" +
                                                           c.motivo + "): guardada en " + nuevo);
        EXPECT_EQ(leer(nuevo), texto_de_red(enlaces_de(grafo)));
        EXPECT_TRUE(enlaces_de(grafo).hay(18, 19));
        if (std::string(c.destino) != "/dev/full") {
            EXPECT_EQ(leer(c.destino), RED_EJEMPLO);
        }
        ASSERT_NE(guion.marcador().red, nullptr);
        EXPECT_EQ(std::string(guion.marcador().red).rfind(nuevo + " · ", 0), 0u);
        TearDown();
    }
    if (inmutable) {
        hacer_inmutable(solo_lectura, false);
    }
    fs::current_path(antes);
}

// Nowhere to write at all: the reasons, and the edits kept to be saved once there is room.
TEST_F(Edicion, SinSitioDondeGuardarLaRedSigue) {
    const fs::path carpeta = fs::path(archivo_temporal("x", "")).parent_path() / "no_existe";
    cargar_red(RED_EJEMPLO);
    nombrar_red("/dev/full");
    usar_guardado(guardar_en_fichero);
    const fs::path antes = fs::current_path();
    fs::create_directory(carpeta);
    fs::current_path(carpeta);
    fs::remove(carpeta);
    for (const Tecla& t : {en_nodo(18), en_nodo(19), control(U's')}) {
        guion.pulsar(t);
    }
    EXPECT_EQ(dialogo_grafo(), 0);
    fs::current_path(antes);
    ASSERT_NE(guion.marcador().aviso, nullptr);
    EXPECT_EQ(std::string(guion.marcador().aviso)
                  .rfind("no se pudo guardar en /dev/full (No space "
                         "left on device) ni en la carpeta actual (",
                         0),
              0u)
        << guion.marcador().aviso;
    EXPECT_TRUE(enlaces_de(grafo).hay(18, 19));
    EXPECT_EQ(std::string(guion.marcador().red).rfind("/dev/full (sin guardar) · ", 0), 0u);
}

// Every generator gives links both ways, none of a node to itself, every node reaching every
// other (but the network without links), and the count of its shape.
TEST(Generadores, CadaRedTieneSuForma) {
    struct Caso {
        char32_t tecla;
        int pares;
    };
    const Caso casos[] = {{U'm', 31},
                          {U'd', 55},
                          {U'a', 20},
                          {U'e', 19},
                          {U'b', 19},
                          {U'v', 0},
                          {U'r', 190 * 30 / 100}};
    ASSERT_EQ(std::size(casos), std::size(GENERADORES));
    for (const Caso& c : casos) {
        const Generador* g = generador_de(c.tecla);
        ASSERT_NE(g, nullptr);
        const Enlaces e = g->generar({});
        std::int16_t m[NODOS][NODOS];
        copiar_enlaces(e, m);
        const CifrasRed cifras = cifras_red(m);
        EXPECT_EQ(cifras.enlaces, 2 * c.pares) << g->nombre;
        EXPECT_TRUE(cifras.un_sentido.empty() && cifras.a_si_mismo.empty()) << g->nombre;
        EXPECT_EQ(cifras.sin_camino_desde<0, c.pares> 0) << g->nombre;
    }
    EXPECT_EQ(generador_de(U'm')->generar({}), enlaces_de([] {
                  static std::int16_t m[NODOS][NODOS];
                  leer_red(ejemplo_en_disco("malla.txt"), m);
                  return m;
              }()));
}

// The random network: connected at every density, the same from the same seed, another from
// another.
TEST(Generadores, LaAleatoriaDependeDeLaSemilla) {
    const Generador& g = *generador_de(U'r');
    for (int densidad = DENSIDAD_MINIMA; densidad <= DENSIDAD_MAXIMA;
         densidad += PASO_DE_DENSIDAD) {
        for (std::uint64_t semilla = 1; semilla <= 20; ++semilla) {
            const Enlaces e = g.generar({densidad, semilla});
            std::int16_t m[NODOS][NODOS];
            copiar_enlaces(e, m);
            const CifrasRed cifras = cifras_red(m);
            EXPECT_LT(cifras.sin_camino_desde, 0) << densidad << " " << semilla;
            EXPECT_EQ(cifras.enlaces, 2 * std::max(19, 190 * densidad / 100));
            EXPECT_EQ(e, g.generar({densidad, semilla}));
            if (densidad < DENSIDAD_MAXIMA) {
                EXPECT_NE(e, g.generar({densidad, semilla + 1}));
            }
        }
    }
}
