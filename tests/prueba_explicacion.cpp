// Explain mode's figures against the run's events: what every node received, forwarded and
// dropped, the copies left on the links, the duplicates and the count's breakdown, which must
// add up to the result line; and a run replayed from its first pass ends with the same figures.

#include "entorno.h"

#include <algorithm>
#include <bit>
#include <sstream>
#include <string>
#include <vector>

#include "control/programa.h"
#include "display/dibujo.h"
#include "flooding/inundacion.h"
#include "flooding/sucesos.h"
#include "platform/animacion.h"
#include "platform/consola.h"
#include "simulacion/celdas.h"
#include "simulacion/explicacion.h"
#include "simulacion/simulacion.h"

using namespace plataforma;

namespace {

// Runs a method with explain mode's figures heard, keeping every event besides.
struct EjecucionEscuchada {
    std::vector<Suceso> sucesos;
    std::int64_t total = 0;
};

EjecucionEscuchada correr(int metodo, int origen, int destino) {
    EjecucionEscuchada r;
    empezar_explicacion();
    const OyenteSucesos ambos = [&r](const Suceso& s) {
        r.sucesos.push_back(s);
        oir_suceso(s);
    };
    escuchar_sucesos(&ambos);
    r.total = simular(metodo, origen, destino);
    acabar_explicacion();
    return r;
}

// The number after "= " in the breakdown: what it adds up to.
std::int64_t suma_del_desglose(const std::string& texto) {
    return std::stoll(texto.substr(texto.find("= ") + 2));
}

void comprobar_con_sucesos(const Explicacion& e, const EjecucionEscuchada& r) {
    CuentaNodo esperadas[NODOS] = {};
    std::int64_t duplicadas = 0;
    for (const Suceso& s : r.sucesos) {
        CuentaNodo& n = esperadas[s.nodo];
        if (s.tipo == TipoSuceso::Llegada) {
            ++(s.primera ? n.primeras : n.duplicadas);
            duplicadas += s.primera ? 0 : 1;
        } else if (s.tipo == TipoSuceso::Reenvio) {
            n.reenvios += std::popcount(s.hacia);
        } else if (s.tipo == TipoSuceso::Descarte) {
            ++n.descartes;
        }
    }
    for (int i = 0; i < NODOS; ++i) {
        SCOPED_TRACE("nodo " + std::to_string(i));
        EXPECT_EQ(e.nodos[i].primeras, esperadas[i].primeras);
        EXPECT_EQ(e.nodos[i].duplicadas, esperadas[i].duplicadas);
        EXPECT_EQ(e.nodos[i].reenvios, esperadas[i].reenvios);
        EXPECT_EQ(e.nodos[i].descartes, esperadas[i].descartes);
        for (int j = 0; j < NODOS; ++j) {
            EXPECT_EQ(e.en_enlace[i][j], 0) << "enlace hacia " << j;
        }
    }
    EXPECT_EQ(e.duplicadas, duplicadas);
    EXPECT_EQ(suma_del_desglose(desglose(e)), r.total);
}

} // namespace

class Explicar : public EntornoGrafo {
  protected:
    void preparar(const std::string& red) {
        cargar_red(red);
        ASSERT_EQ(dibujar_grafo(), "");
        window(2, 2, 79, 5);
    }
};

// Every method on the worked example and on the grid with diagonals, where method 1 sends
// thousands of copies on the same links.
TEST_F(Explicar, LasCifrasSonLasDeLosSucesos) {
    struct Caso {
        const char* nombre;
        std::string red;
        int metodo, origen, destino;
    };
    const Caso casos[] = {
        {"ejemplo", RED_EJEMPLO, 1, 0, 2},
        {"ejemplo", RED_EJEMPLO, 2, 0, 2},
        {"ejemplo", RED_EJEMPLO, 3, 0, 2},
        {"ejemplo", RED_EJEMPLO, 4, 0, 2},
        {"diagonales", red_malla_diagonales(), 1, 0, 19},
        {"diagonales", red_malla_diagonales(), 2, 7, 12},
        {"malla", red_malla(), 3, 0, 19},
        {"malla", red_malla(), 4, 3, 16},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.nombre) + " método " + std::to_string(caso.metodo));
        reiniciar_programa(&guion);
        preparar(caso.red);
        const EjecucionEscuchada r = correr(caso.metodo, caso.origen, caso.destino);
        comprobar_con_sucesos(explicacion(), r);
    }
}

// The breakdown of the worked example's improved flooding: the origin's copy, then 2 + 1 sent
// by the nodes it reached after one link; the copies that cross from 1 to 5 and from 5 to 1
// are the 2 duplicates.
TEST_F(Explicar, ElDesgloseDelEjemplo) {
    preparar(RED_EJEMPLO);
    correr(2, 0, 2);
    EXPECT_EQ(desglose(explicacion()), "1 + 3 = 4 transmitidos · 2 duplicadas");
}

// Held at its 30th pause and taken back to its first pass, the run tells its events again from
// there: the figures are those of a run never taken back.
TEST_F(Explicar, UnaEjecucionRetomadaAcabaConLasMismasCifras) {
    std::vector<std::int64_t> esperas;
    auto dialogo = [this, &esperas](bool retomar) {
        reiniciar_programa(&guion);
        guion = BackendGuion();
        usar_backend(&guion);
        if (retomar) {
            guion.tecla_en_espera(30, {TipoTecla::Caracter, U' '});
        }
        guion.teclear("1\n0\n19\n");
        if (retomar) {
            guion.pulsar({TipoTecla::Inicio, 0});
            guion.pulsar({TipoTecla::Caracter, U' '});
        }
        guion.teclear("n\n");
        const std::string red = archivo_temporal("red.txt", red_malla());
        char programa[] = "grafo";
        char* argv[] = {programa, const_cast<char*>(red.c_str()), nullptr};
        EXPECT_EQ(programa_grafo(2, argv), 0);
        esperas.push_back(guion.esperas());
        return explicacion();
    };
    const Explicacion seguida = dialogo(false);
    const Explicacion retomada = dialogo(true);
    // The second run did go back: it paused its first 30 passes twice.
    EXPECT_GE(esperas[1], esperas[0] + 29);
    EXPECT_EQ(desglose(retomada), desglose(seguida));
    for (int i = 0; i < NODOS; ++i) {
        EXPECT_EQ(retomada.nodos[i].duplicadas, seguida.nodos[i].duplicadas) << "nodo " << i;
        EXPECT_EQ(retomada.nodos[i].reenvios, seguida.nodos[i].reenvios) << "nodo " << i;
    }
    EXPECT_GT(seguida.duplicadas, 0);
}

namespace {

// What a node did, as a cell or a row of the panel says it: copies received, first and
// duplicates, forwarded, and the drops' reasons; all -1 and empty for no copies.
struct Hecho {
    long recibidas = -1, primeras = -1, duplicadas = -1, reenviadas = -1;
    std::string motivos;
    bool operator==(const Hecho&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Hecho& h) {
    return os << h.recibidas << " (" << h.primeras << "+" << h.duplicadas << ") →" << h.reenviadas
              << " [" << h.motivos << "]";
}

// "7 1+2      3 2 ya visto": the panel's row of a node.
Hecho de_la_fila(const std::string& fila) {
    std::istringstream palabras(fila);
    int nodo = 0;
    std::string recibe;
    Hecho h;
    if (!(palabras >> nodo >> recibe >> h.reenviadas)) {
        return {};
    }
    h.primeras = std::stol(recibe.substr(0, recibe.find('+')));
    h.duplicadas = std::stol(recibe.substr(recibe.find('+') + 1));
    h.recibidas = h.primeras + h.duplicadas;
    std::getline(palabras >> std::ws, h.motivos);
    return h;
}

// "... · recibe 3 (1 primera, 2 duplicadas), reenvía 0, descarta 3: 2 ya visto, 1 destino".
Hecho de_la_celda(const std::string& celda) {
    const std::size_t en = celda.find(" · recibe ");
    if (en == std::string::npos) {
        return {};
    }
    Hecho h;
    std::istringstream palabras(celda.substr(en + 10));
    std::string palabra;
    char abre = 0;
    palabras >> h.recibidas >> abre >> h.primeras >> palabra >> h.duplicadas >> palabra >>
        palabra >> h.reenviadas;
    const std::size_t motivos = celda.find(": ", en);
    h.motivos = motivos == std::string::npos ? "" : celda.substr(motivos + 2);
    return h;
}

} // namespace

// After a run, each node's cell says what the panel's row for it says: the same copies
// received, first and duplicates, forwarded, and the same reasons for its drops.
TEST_F(Explicar, CadaCeldaDiceLaFilaDelPanel) {
    struct Caso {
        const char* nombre;
        std::string red;
        int metodo, origen, destino;
    };
    const Caso casos[] = {
        {"ejemplo", RED_EJEMPLO, 1, 0, 2},
        {"ejemplo", RED_EJEMPLO, 2, 0, 2},
        {"ejemplo", RED_EJEMPLO, 3, 0, 2},
        {"ejemplo", RED_EJEMPLO, 4, 0, 2},
        {"diagonales", red_malla_diagonales(), 2, 7, 12},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.nombre) + " método " + std::to_string(caso.metodo));
        reiniciar_programa(&guion);
        preparar(caso.red);
        correr(caso.metodo, caso.origen, caso.destino);
        const std::vector<std::string> panel =
            lineas_del_panel(explicacion(), marcador_en_pantalla());
        const auto cabecera =
            std::find(panel.begin(), panel.end(), "nº recibe   reenvía descarta, por qué");
        ASSERT_LT(cabecera + NODOS, panel.end());
        int con_copias = 0;
        for (int i = 0; i < NODOS; ++i) {
            const std::string celda = texto_de_celda(i);
            SCOPED_TRACE(celda);
            Hecho fila = de_la_fila(cabecera[1 + i]);
            Hecho de_celda = de_la_celda(celda);
            // The panel cuts the reasons that do not fit its row; the cell says them whole.
            const std::string cortada = "…";
            if (fila.motivos.ends_with(cortada)) {
                fila.motivos.resize(fila.motivos.size() - cortada.size());
                de_celda.motivos.resize(std::min(de_celda.motivos.size(), fila.motivos.size()));
            }
            EXPECT_EQ(de_celda, fila);
            EXPECT_EQ(celda.find(", el origen") != std::string::npos, i == caso.origen);
            EXPECT_EQ(celda.find(", el destino") != std::string::npos, i == caso.destino);
            con_copias += fila.recibidas > 0 ? 1 : 0;
        }
        EXPECT_GT(con_copias, 1);
    }
}

// A cell names a node's links both ways, then those of one way, to and from; and no run's
// figures while none has been heard.
TEST_F(Explicar, LaCeldaDiceLosEnlacesDelNodo) {
    preparar("0,2,1,5\n1,1,0\n3,2,4,12\n9,1,3\n12,1,3\n");
    const std::pair<int, const char*> casos[] = {
        {0, "Nodo 0 · enlaces con 1; en un solo sentido, hacia 5"},
        {1, "Nodo 1 · enlaces con 0"},
        {5, "Nodo 5 · en un solo sentido, desde 0"},
        {3, "Nodo 3 · enlaces con 12; en un solo sentido, hacia 4 y desde 9"},
        {12, "Nodo 12 · enlaces con 3"},
        {19, "Nodo 19 · sin enlaces"},
    };
    for (const auto& [nodo, texto] : casos) {
        EXPECT_EQ(texto_de_celda(nodo), texto);
    }
}
