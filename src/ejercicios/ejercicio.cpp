#include "ejercicio.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <tuple>

#include "comparar/ejecucion.h"
#include "display/bolas.h"
#include "ejercicios/azar.h"
#include "ejercicios/redes.h"
#include "ejercicios/textos.h"
#include "flooding/transito.h"
#include "idioma/idioma.h"
#include "network/red.h"
#include "platform/backend.h"

namespace plt = plataforma;

namespace {

// inundar's own limit when none is given, so that inundar repeats every run as it is.
constexpr long long LIMITE_MS = 3600LL * 1000;
// Draws of a seed before it gives up: a draw is taken again when one of its runs does not end by
// itself or its question has nothing to ask; a few draws in a hundred are.
constexpr int INTENTOS = 64;
// One draw in three takes an example network, the others a random one.
constexpr int EJEMPLO_DE = 3;
// A seed's exercise transmits fewer packets than this in each of its runs, so that its counts
// can be followed, as random networks keep method 1's with a counter of 4: a draw of more is
// taken again. A teacher's line has no such bound.
constexpr std::int64_t CUENTA_LEGIBLE = 10000;
// The hop counters of a seed, 2 to 4 as textbooks take them most often, 1 and 5 to 7 less.
constexpr int SALTOS_SORTEADOS[] = {1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 6, 7};

// The program's state an exercise uses, taken back as it was when the exercise is made.
class EstadoGuardado {
  public:
    EstadoGuardado()
        : saltos_(saltos_origen()), backend_(plt::backend_en_uso()), oyente_(oyente_sucesos()) {
        std::memcpy(grafo_, grafo, sizeof grafo);
    }
    ~EstadoGuardado() {
        std::memcpy(grafo, grafo_, sizeof grafo);
        fijar_saltos(saltos_);
        plt::usar_backend(backend_);
        escuchar_sucesos(oyente_);
        mostrar_bolas(true);
    }
    EstadoGuardado(const EstadoGuardado&) = delete;
    EstadoGuardado& operator=(const EstadoGuardado&) = delete;

  private:
    std::int16_t grafo_[NODOS][NODOS];
    int saltos_;
    plt::Backend* backend_;
    const OyenteSucesos* oyente_;
};

// A copy's arrival at a node and what the node did with it, from the run's events.
struct Copia {
    std::int64_t pasada;
    int nodo, desde, saltos;
    std::uint32_t hacia = 0;
    Motivo motivo = Motivo::Ninguno;
};

struct Corrida {
    ResumenEjecucion resumen;
    std::vector<Copia> copias;        // only when asked for
    std::int64_t pasada_entrega = -1; // of the first delivery, when the copies are asked for
};

// A run that can answer a question: it ends by itself, and for a seed it stays readable.
bool util(const Corrida& c, const Azar* azar, std::string& error) {
    if (c.resumen.fin != FinEjecucion::Fin) {
        error = _("la simulación no termina por sí sola");
        return false;
    }
    if (azar != nullptr && c.resumen.total_paquetes >= CUENTA_LEGIBLE) {
        error = _("la simulación transmite demasiados paquetes para seguirla");
        return false;
    }
    return true;
}

// One run as inundar makes it with this clock and hop counter, with nothing drawn.
Corrida correr(int metodo, const Planteamiento& p, int saltos, bool con_copias) {
    Corrida c;
    const OyenteSucesos oyente = [&c](const Suceso& s) {
        if (s.tipo == TipoSuceso::Llegada) {
            c.copias.push_back({s.pasada, s.nodo, s.otro, s.saltos});
        } else if (s.tipo == TipoSuceso::Reenvio && !c.copias.empty()) {
            c.copias.back().hacia = s.hacia;
        } else if (s.tipo == TipoSuceso::Descarte && !c.copias.empty()) {
            c.copias.back().motivo = s.motivo;
        } else if (s.tipo == TipoSuceso::Entrega && c.pasada_entrega < 0) {
            c.pasada_entrega = s.pasada;
        }
    };
    BackendInundar b(p.reloj, LIMITE_MS);
    plt::usar_backend(&b);
    fijar_saltos(saltos > 0 ? saltos : SALTOS_POR_OMISION);
    escuchar_sucesos(con_copias ? &oyente : nullptr);
    c.resumen = contar(b, metodo, p.origen, p.destino).resumen;
    escuchar_sucesos(nullptr);
    plt::usar_backend(nullptr);
    return c;
}

std::vector<int> nodos_de(std::uint32_t bits) {
    std::vector<int> nodos;
    for (int n = 0; n < NODOS; ++n) {
        if ((bits >> n) & 1U) {
            nodos.push_back(n);
        }
    }
    return nodos;
}

// The copies a question can ask about: those that every copy its words describe (the same
// pass, node, sender and counter) shares the fate of.
std::vector<const Copia*> copias_sin_ambiguedad(const std::vector<Copia>& copias) {
    using Descripcion = std::tuple<std::int64_t, int, int, int>;
    std::map<Descripcion, std::pair<const Copia*, bool>> primera_y_si_igual;
    for (const Copia& c : copias) {
        auto [donde, nueva] = primera_y_si_igual.try_emplace(
            Descripcion{c.pasada, c.nodo, c.desde, c.saltos}, &c, true);
        const Copia& primera = *donde->second.first;
        donde->second.second =
            donde->second.second && primera.hacia == c.hacia && primera.motivo == c.motivo;
    }
    std::vector<const Copia*> buenas;
    for (const auto& [descripcion, primera] : primera_y_si_igual) {
        if (primera.second) {
            buenas.push_back(primera.first);
        }
    }
    return buenas;
}

// Question 2: the copy chosen by `azar`, or without one node k's first copy.
bool responder_reenvio(Ejercicio& e, Azar* azar, std::string& error) {
    const Corrida c = correr(e.p.metodo, e.p, e.p.saltos, true);
    if (!util(c, azar, error)) {
        return false;
    }
    const Copia* elegida = nullptr;
    if (azar != nullptr) {
        const std::vector<const Copia*> buenas = copias_sin_ambiguedad(c.copias);
        if (!buenas.empty()) {
            elegida =
                buenas[static_cast<std::size_t>(entre(*azar, static_cast<int>(buenas.size())))];
        }
    } else {
        auto primera = std::find_if(c.copias.begin(), c.copias.end(),
                                    [&e](const Copia& k) { return k.nodo == e.p.nodo; });
        elegida = primera == c.copias.end() ? nullptr : &*primera;
    }
    if (elegida == nullptr) {
        error = azar != nullptr ? _("ninguna copia llega a ningún nodo")
                                : idioma::rellenar(_("el nodo {} no recibe ninguna copia"),
                                                   {std::to_string(e.p.nodo)});
        return false;
    }
    e.p.nodo = elegida->nodo;
    e.desde = elegida->desde;
    e.contador = elegida->saltos;
    e.pasada = elegida->pasada;
    e.hacia = nodos_de(elegida->hacia);
    e.motivo = elegida->motivo;
    return true;
}

bool responder_cuenta(Ejercicio& e, const Azar* azar, std::string& error) {
    const Corrida c = correr(e.p.metodo, e.p, e.p.saltos, false);
    if (!util(c, azar, error)) {
        return false;
    }
    e.valor = e.p.forma == 1 ? c.resumen.total_paquetes : c.resumen.enviados;
    return true;
}

bool responder_llegada(Ejercicio& e, const Azar* azar, std::string& error) {
    const Corrida c = correr(e.p.metodo, e.p, e.p.saltos, true);
    if (!util(c, azar, error)) {
        return false;
    }
    if (e.p.forma == 2) {
        e.valor = std::count_if(c.copias.begin(), c.copias.end(),
                                [&e](const Copia& k) { return k.nodo == e.p.nodo; });
    } else if (c.resumen.pausas_primera_entrega >= 0) {
        e.valor = c.resumen.pausas_primera_entrega / PASOS_ENLACE;
        e.pasada = c.pasada_entrega;
    }
    return true;
}

bool responder_orden(Ejercicio& e, const Azar* azar, std::string& error) {
    for (const Metodo& m : METODOS) {
        const Corrida c = correr(m.numero, e.p, e.p.saltos, false);
        if (!util(c, azar, error)) {
            error += idioma::rellenar(_(" (método {})"), {std::to_string(m.numero)});
            return false;
        }
        e.paquetes[static_cast<std::size_t>(m.numero - 1)] = c.resumen.total_paquetes;
        e.orden.push_back(m.numero);
    }
    std::stable_sort(e.orden.begin(), e.orden.end(), [&e](int a, int b) {
        return e.paquetes[static_cast<std::size_t>(a - 1)] <
               e.paquetes[static_cast<std::size_t>(b - 1)];
    });
    return true;
}

// The counters in turn until a copy reaches the destination.
bool responder_menor_contador(Ejercicio& e, const Azar* azar, std::string& error) {
    for (int saltos = 1; saltos <= SALTOS_MAXIMO; ++saltos) {
        const Corrida c = correr(1, e.p, saltos, false);
        if (!util(c, azar, error)) {
            error += idioma::rellenar(_(" (con {} saltos)"), {std::to_string(saltos)});
            return false;
        }
        if (c.resumen.entregas > 0) {
            e.valor = saltos;
            return true;
        }
    }
    return true;
}

bool responder(Ejercicio& e, Azar* azar, std::string& error) {
    switch (e.p.tipo) {
    case Pregunta::Cuenta:
        return responder_cuenta(e, azar, error);
    case Pregunta::Reenvio:
        return responder_reenvio(e, azar, error);
    case Pregunta::Llegada:
        return responder_llegada(e, azar, error);
    case Pregunta::Orden:
        return responder_orden(e, azar, error);
    case Pregunta::MenorContador:
        return responder_menor_contador(e, azar, error);
    }
    return false;
}

bool cargar(const std::string& texto, std::string& error) {
    inicializa_tabla();
    const std::vector<FalloRed> fallos = leer_red(texto, grafo);
    if (!fallos.empty()) {
        error = mensaje_fallo("de la red", fallos.front());
        return false;
    }
    preparar_sin_pantalla();
    return true;
}

// Answers on a network already loaded; the words once the figures are in.
bool responder_con_texto(Ejercicio& e, Azar* azar, std::string& error) {
    if (!responder(e, azar, error)) {
        return false;
    }
    e.pregunta = pregunta_de(e);
    e.respuesta = respuesta_de(e);
    return true;
}

bool tiene_enlaces(int n) {
    for (int v = 0; v < NODOS; ++v) {
        if (grafo[n][v] != 0 || grafo[v][n] != 0) {
            return true;
        }
    }
    return false;
}

// A node with links other than `salvo`, drawn from `azar`; -1 when there is none.
int nodo_con_enlaces(Azar& azar, int salvo) {
    std::vector<int> nodos;
    for (int n = 0; n < NODOS; ++n) {
        if (n != salvo && tiene_enlaces(n)) {
            nodos.push_back(n);
        }
    }
    return nodos.empty()
               ? -1
               : nodos[static_cast<std::size_t>(entre(azar, static_cast<int>(nodos.size())))];
}

// The network, loaded, and the pair: an example's worked pair half the time.
bool sortear_red_y_par(Azar& azar, Planteamiento& p) {
    std::string error;
    const std::span<const EjemploRed> ejemplos = ejemplos_de_red();
    const EjemploRed* ejemplo = nullptr;
    if (entre(azar, EJEMPLO_DE) == 0) {
        ejemplo =
            &ejemplos[static_cast<std::size_t>(entre(azar, static_cast<int>(ejemplos.size())))];
        p.red = ejemplo->texto;
        p.nombre_red = ejemplo->fichero;
    } else {
        p.red = red_al_azar(azar);
        p.nombre_red.clear();
    }
    if (!cargar(p.red, error)) {
        return false;
    }
    if (ejemplo != nullptr && ejemplo->origen >= 0 && entre(azar, 2) == 0) {
        p.origen = ejemplo->origen;
        p.destino = ejemplo->destino;
        return true;
    }
    p.origen = nodo_con_enlaces(azar, -1);
    p.destino = nodo_con_enlaces(azar, p.origen);
    return p.origen >= 0 && p.destino >= 0;
}

// The method and the rest of the question. Questions 1 to 3 take a method of rules a student
// can follow by hand, 1 to 3; method 4's draws come in question 4, beside the other three.
void sortear_pregunta(Azar& azar, Planteamiento& p) {
    p.tipo = static_cast<Pregunta>(1 + entre(azar, NUM_PREGUNTAS));
    p.forma = p.tipo == Pregunta::Cuenta || p.tipo == Pregunta::Llegada ? 1 + entre(azar, 2) : 1;
    p.metodo = p.tipo == Pregunta::Orden           ? 0
               : p.tipo == Pregunta::MenorContador ? 1
                                                   : 1 + entre(azar, 3);
    const int saltos = SALTOS_SORTEADOS[entre(azar, static_cast<int>(std::size(SALTOS_SORTEADOS)))];
    p.saltos = pregunta_con_contador(p) ? saltos : 0;
    p.nodo = p.tipo == Pregunta::Llegada && p.forma == 2 ? nodo_con_enlaces(azar, p.origen) : -1;
}

// The destination is reached by method 2, which stops by itself on any network: a question
// between two nodes with no way between them would ask little.
bool par_unido(const Planteamiento& p) {
    return correr(2, p, SALTOS_POR_OMISION, false).resumen.entregas > 0;
}

} // namespace

bool pregunta_con_contador(const Planteamiento& p) {
    return p.tipo == Pregunta::Orden ||
           (p.tipo != Pregunta::MenorContador && metodo_numero(p.metodo) != nullptr &&
            metodo_numero(p.metodo)->con_contador);
}

bool ejercicio_de_semilla(std::int64_t semilla, Ejercicio& ejercicio, std::string& error) {
    EstadoGuardado guardado;
    Azar azar{static_cast<std::uint64_t>(semilla)};
    for (int intento = 0; intento < INTENTOS; ++intento) {
        Ejercicio e;
        e.semilla = semilla;
        e.p.reloj = semilla;
        if (!sortear_red_y_par(azar, e.p)) {
            continue;
        }
        sortear_pregunta(azar, e.p);
        std::string motivo;
        if (par_unido(e.p) && responder_con_texto(e, &azar, motivo)) {
            ejercicio = std::move(e);
            return true;
        }
    }
    error = idioma::rellenar(_("la semilla {} no da ningún ejercicio"), {std::to_string(semilla)});
    return false;
}

bool plantear(const Planteamiento& p, Ejercicio& ejercicio, std::string& error) {
    EstadoGuardado guardado;
    Ejercicio e;
    e.p = p;
    if (!cargar(p.red, error)) {
        return false;
    }
    if (!responder_con_texto(e, nullptr, error)) {
        return false;
    }
    ejercicio = std::move(e);
    return true;
}
