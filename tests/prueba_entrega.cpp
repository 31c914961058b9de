// One pass for a run's first delivery wherever it is shown: the first entrega event of
// `inundar --eventos`, presenter mode's line at the end of the run, what the page's timeline and
// the race's marks are handed, and an exercise's answer. Where the copy arrives in the final
// pause, which draws nothing, that pass is one past the last drawn: the marks then sit at the
// last picture and still name it.

#include "casos.h"
#include "entorno.h"
#include "programa_inundar.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "comparar/carrera.h"
#include "comparar/ejecucion.h"
#include "control/programa.h"
#include "ejercicios/ejercicio.h"
#include "flooding/inundacion.h"
#include "platform/animacion.h"
#include "platform/guion.h"
#include "simulacion/simulacion.h"

using namespace plataforma;

namespace {

struct CasoEntrega {
    const char* caso;       // a worked example of casos.h
    bool en_la_pausa_final; // the copy arrives in the pause that ends the run, drawing nothing
};

// The pass of the run's first entrega event, as inundar writes it; 0 for none.
std::int64_t pasada_del_suceso(const CasoInundacion& c) {
    const Salida s =
        inundar("-m " + std::to_string(c.metodo) + " -o " + std::to_string(c.origen) + " -d " +
                std::to_string(c.destino) + " --saltos " + std::to_string(c.saltos) + " --reloj " +
                std::to_string(c.reloj) + " --eventos - " + ejemplo(c.red));
    EXPECT_EQ(s.estado, 0) << s.errores;
    for (const std::string& linea : lineas(s.salida)) {
        const Objeto o = objeto_json(linea);
        if (valor(o, "tipo") == "\"entrega\"") {
            return std::stoll(valor(o, "pasada"));
        }
    }
    return 0;
}

std::string texto_de(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    std::ostringstream texto;
    texto << f.rdbuf();
    return texto.str();
}

// The marker grafo ends the run with, played to its end in the scripted window.
Marcador marcador_al_terminar(const CasoInundacion& c) {
    BackendGuion ventana(c.reloj);
    reiniciar_programa(&ventana);
    fijar_saltos(c.saltos);
    Marcador final;
    ventana.al_marcar = [&final](const Marcador& m) {
        if (m.metodo != nullptr && m.terminada) {
            final = m;
        }
    };
    ventana.teclear(std::to_string(c.metodo) + "\n" + std::to_string(c.origen) + "\n" +
                    std::to_string(c.destino) + "\nn\n");
    std::string red = std::string(CARPETA_EJEMPLOS) + "/" + c.red;
    char nombre[] = "grafo";
    char* argv[] = {nombre, red.data(), nullptr};
    EXPECT_EQ(programa_grafo(2, argv), 0);
    return final;
}

} // namespace

class UnaPasadaDeEntrega : public EntornoGrafo {};

TEST_F(UnaPasadaDeEntrega, CadaCaraDiceLaPasadaDelSuceso) {
    const CasoEntrega casos[] = {
        {"simple_ejemplo", false},       {"mejorado_ejemplo", true}, {"selectiva_ejemplo", true},
        {"selectiva_malla_5_13", false}, {"simple_linea", true},     {"aleatoria_inundacion", true},
    };
    for (const CasoEntrega& caso : casos) {
        const CasoInundacion& c = caso_conocido(caso.caso);
        SCOPED_TRACE(caso.caso);
        const std::int64_t entrega = pasada_del_suceso(c);
        ASSERT_GT(entrega, 0);

        // Presenter mode and the page's timeline, from the marker the run ends with.
        const Marcador m = marcador_al_terminar(c);
        ASSERT_NE(m.metodo, nullptr);
        EXPECT_EQ(entrega == m.hechas + 1, caso.en_la_pausa_final) << m.hechas << " pasadas";
        EXPECT_EQ(m.pasada_entrega, entrega);
        const std::vector<std::string> cifras = cifras_del_presentador(m);
        EXPECT_NE(
            std::find(cifras.begin(), cifras.end(), "entregado: pasada " + std::to_string(entrega)),
            cifras.end());
        EXPECT_EQ(pasada_que_muestra_la_entrega(m), caso.en_la_pausa_final ? m.hechas : entrega);

        // The race's marks as the page gets them: the frame that shows the pass (the marked
        // picture is the first), or the result frame for the final pause.
        BackendInundar b(c.reloj, 3'600'000);
        reiniciar_programa(&b);
        fijar_saltos(c.saltos);
        cargar_ejemplo(c.red);
        bool metodos[NUM_METODOS + 1] = {};
        metodos[c.metodo] = true;
        const Carrera carrera = grabar_carrera(b, metodos, c.origen, c.destino);
        const std::string marcas = marcas_de_la_carrera(carrera);
        ASSERT_EQ(marcas.rfind("\"marcas\":[{", 0), 0u) << marcas;
        const Objeto o =
            objeto_json(marcas.substr(std::string("\"marcas\":[").size(),
                                      marcas.size() - std::string("\"marcas\":[]").size()));
        EXPECT_EQ(valor(o, "pasada_entrega"), std::to_string(entrega));
        EXPECT_EQ(valor(o, "cuadro_entrega"),
                  caso.en_la_pausa_final ? valor(o, "cuadro_fin") : std::to_string(entrega + 1));

        // The exercise that asks for the hops of the first delivery goes to the same pass.
        Planteamiento p;
        p.red = texto_de(std::string(CARPETA_EJEMPLOS) + "/" + c.red);
        p.nombre_red = c.red;
        p.tipo = ::Pregunta::Llegada;
        p.metodo = c.metodo;
        p.origen = c.origen;
        p.destino = c.destino;
        p.saltos = c.saltos;
        p.reloj = c.reloj;
        Ejercicio e;
        std::string error;
        ASSERT_TRUE(plantear(p, e, error)) << error;
        EXPECT_EQ(e.pasada, entrega);
        reiniciar_programa(&guion);
    }
}
