// Explain mode's panel against `inundar --eventos`: the same network, method, pair and clock run
// in the scripted window with the mode on, and every figure the panel shows (each node's copies
// received as first + duplicates, forwarded, dropped by why, and the count broken down by links
// travelled) counted again from the JSON Lines that inundar writes.

#include "entorno.h"
#include "programa_inundar.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "control/programa.h"
#include "flooding/inundacion.h"
#include "platform/animacion.h"
#include "platform/guion.h"
#include "simulacion/explicacion.h"

using namespace plataforma;

namespace {

// What the events say, node by node, and the breakdown's terms.
struct Cuentas {
    CuentaNodo nodos[NODOS];
    std::map<std::int64_t, std::int64_t> por_enlaces; // copies sent after k links
    std::int64_t envios = 0, duplicadas = 0;
};

// The number of entries of the JSON array after `"clave":[`.
int elementos(const std::string& linea, const std::string& clave) {
    const std::size_t desde = linea.find("\"" + clave + "\":[") + clave.size() + 4;
    const std::size_t hasta = linea.find(']', desde);
    const std::string lista = linea.substr(desde, hasta - desde);
    return lista.empty() ? 0 : int(std::count(lista.begin(), lista.end(), ',')) + 1;
}

int motivo_de(const std::string& nombre) {
    for (int m = 1; m <= MOTIVOS; ++m) {
        if (nombre == "\"" + std::string(nombre_motivo(Motivo(m))) + "\"") {
            return m - 1;
        }
    }
    ADD_FAILURE() << "motivo desconocido " << nombre;
    return 0;
}

Cuentas contar(const std::string& jsonl) {
    Cuentas c;
    for (const std::string& linea : lineas(jsonl)) {
        const Objeto o = objeto_json(linea);
        const std::string tipo = valor(o, "tipo");
        if (tipo == "\"envio\"") {
            ++c.envios;
            ++c.por_enlaces[(std::stoll(valor(o, "pasada")) - 1) / 10];
            continue;
        }
        if (tipo == "\"entrega\"") {
            continue;
        }
        CuentaNodo& n = c.nodos[std::stoi(valor(o, "nodo"))];
        if (tipo == "\"llegada\"") {
            const bool primera = valor(o, "primera") == "true";
            ++(primera ? n.primeras : n.duplicadas);
            c.duplicadas += primera ? 0 : 1;
        } else if (tipo == "\"reenvio\"") {
            n.reenvios += elementos(linea, "hacia");
        } else if (tipo == "\"descarte\"") {
            ++n.descartes;
            ++n.por_motivo[motivo_de(valor(o, "motivo"))];
        }
    }
    return c;
}

// "1 + 4 + 10 = 15 transmitidos · 9 duplicadas", past eight terms the first six, "…" and the
// last. The count starts, as the result line's, from the origin's one packet, however many
// links it goes out on; `transmitidos` is the result line's figure, which the terms add up to.
std::string desglose_esperado(const Cuentas& c, std::int64_t transmitidos) {
    std::vector<std::int64_t> terminos = {CUENTA_INICIAL};
    for (const auto& [enlaces, n] : c.por_enlaces) {
        if (enlaces > 0) {
            EXPECT_EQ(enlaces, std::int64_t(terminos.size())) << "a count of links with no copy";
            terminos.push_back(n);
        }
    }
    EXPECT_EQ(std::accumulate(terminos.begin(), terminos.end(), std::int64_t(0)), transmitidos);
    std::string texto;
    for (std::size_t k = 0; k < terminos.size(); ++k) {
        if (terminos.size() > 8 && k == 6) {
            texto += " + … + " + std::to_string(terminos.back());
            break;
        }
        texto += (k == 0 ? "" : " + ") + std::to_string(terminos[k]);
    }
    return texto + " = " + std::to_string(transmitidos) + " transmitidos · " +
           std::to_string(c.duplicadas) + " duplicadas";
}

std::vector<std::string> palabras(const std::string& texto) {
    std::istringstream in(texto);
    std::vector<std::string> v;
    for (std::string p; in >> p;) {
        v.push_back(p);
    }
    return v;
}

struct Caso {
    const char* red;
    int metodo, origen, destino;
    std::int64_t reloj;
};

} // namespace

class PanelYEventos : public EntornoGrafo {
  protected:
    // The panel's lines at the end of the run, explain mode on from the first prompt; and the
    // clock second the run drew from.
    std::vector<std::string> panel_al_final(const Caso& c) {
        BackendGuion guion(c.reloj);
        usar_backend(&guion);
        guion.pulsar({TipoTecla::F2, 0});
        guion.teclear(std::to_string(c.metodo) + "\n" + std::to_string(c.origen) + "\n" +
                      std::to_string(c.destino) + "\nn\n");
        std::string red = std::string(CARPETA_EJEMPLOS) + "/" + c.red;
        char nombre[] = "grafo";
        char* argv[] = {nombre, red.data(), nullptr};
        EXPECT_EQ(programa_grafo(2, argv), 0);
        return lineas_del_panel(explicacion(), marcador_en_pantalla());
    }
};

TEST_F(PanelYEventos, CadaCifraDelPanelEsLaDeLosSucesos) {
    const Caso casos[] = {
        {"inundacion_ejemplo.txt", 1, 0, 2, 1766400000},
        {"selectiva_ejemplo.txt", 3, 0, 7, 1766400000},
        {"malla_diagonales.txt", 2, 7, 15, 1766400000},
        {"aleatoria_inundacion.txt", 4, 1, 11, 1766400003},
        // 34 terms: the breakdown shows its first ones, "…" and the last.
        {"aleatoria_inundacion.txt", 4, 1, 11, 1766400002},
        {"aleatoria_creciente.txt", 4, 0, 19, 1766400000},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.red) + " método " + std::to_string(c.metodo));
        const std::vector<std::string> panel = panel_al_final(c);
        const std::string par = "-m " + std::to_string(c.metodo) + " -o " +
                                std::to_string(c.origen) + " -d " + std::to_string(c.destino) +
                                " --reloj " + std::to_string(c.reloj) + " ";
        const Salida s = inundar(par + "--eventos - " + ejemplo(c.red));
        const Salida informe = inundar(par + "--json " + ejemplo(c.red));
        ASSERT_EQ(s.estado, 0) << s.errores;
        ASSERT_EQ(informe.estado, 0) << informe.errores;
        const Cuentas cuentas = contar(s.salida);
        const std::int64_t transmitidos =
            std::stoll(valor(objeto_json(informe.salida), "paquetes_transmitidos"));
        // The legend, the pass, the header, a row a node, the breakdown.
        ASSERT_GE(panel.size(), std::size_t(7 + NODOS + 1));
        for (int i = 0; i < NODOS; ++i) {
            SCOPED_TRACE("nodo " + std::to_string(i));
            const CuentaNodo& n = cuentas.nodos[i];
            const std::vector<std::string> fila = palabras(panel[std::size_t(7 + i)]);
            ASSERT_FALSE(fila.empty());
            EXPECT_EQ(fila[0], std::to_string(i));
            if (n.primeras + n.duplicadas == 0) {
                EXPECT_EQ(fila.size(), 1u) << "figures for a node no copy reached";
                continue;
            }
            ASSERT_GE(fila.size(), 3u);
            EXPECT_EQ(fila[1], std::to_string(n.primeras) + "+" + std::to_string(n.duplicadas));
            EXPECT_EQ(fila[2], std::to_string(n.reenvios));
            std::string descartes;
            for (std::size_t k = 3; k < fila.size(); ++k) {
                descartes += (k == 3 ? "" : " ") + fila[k];
            }
            // A reason that does not fit its column is cut, its last letter "…".
            const std::string todos = n.descartes == 0 ? "" : descartes_de(n);
            const std::string corte = "…";
            if (descartes.ends_with(corte)) {
                EXPECT_TRUE(todos.starts_with(descartes.substr(0, descartes.size() - corte.size())))
                    << descartes << " is not the start of " << todos;
            } else {
                EXPECT_EQ(descartes, todos);
            }
        }
        std::string desglose;
        for (std::size_t k = 7 + NODOS; k < panel.size(); ++k) {
            desglose += (desglose.empty() ? "" : " ") + panel[k];
        }
        EXPECT_EQ(desglose, desglose_esperado(cuentas, transmitidos));
    }
}
