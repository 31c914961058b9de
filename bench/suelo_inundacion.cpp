// The cost floor of inundar: the same rules of the four methods and the same figures, with
// nothing else — a plain ring of packets taken a generation at a time, nothing drawn, no pauses
// waited, no back end. What
// inundar takes beyond it is what the program costs on top of the rules (bench/medir.sh).
//
//   suelo_inundacion [-m N]... (-o N -d N | --todos) [--reloj S] [--limite S] [--json] RED
//
// It writes what bench/modelo_inundacion.py writes, or with --json inundar's own lines, so that
// its figures can be checked against inundar's before its time means anything.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "network/red.h"

namespace {

// Simulates flooding over the network in grafo for one pair of nodes, or for all the pairs, and
// prints the packet counts. Each run has its own Corrida: a rule function puts the first packets
// in the ring, then correr moves time on and hands each arriving packet back to the rule, which
// may send more through enviar. Time is only a count of pauses, from which the clock, the limit
// and the durations are all derived. The ring, the direction table and grafo are shared by the
// runs, so the network must be read and calcular_direcciones called before the first one.
constexpr int PAUSA_MS = 120;
constexpr int SALTOS = 7;
constexpr int PASOS = 10; // the passes a packet takes along a link
// As inundar's queue: one position stays free, so a run stops when that one would be needed.
constexpr std::int32_t POSICIONES = 262144;

struct Paquete {
    std::int16_t origen, destino, contador;
};

enum class Fin { Fin, ColaLlena, Limite };

// transmitidos starts at 1 and the first sends are left out of it, while enviados counts them: a
// start node with three neighbours gives transmitidos 1 and enviados 3. pausas_primera stays at -1
// until a packet reaches the destination.
struct Figuras {
    std::int32_t transmitidos = 1, enviados = 0, entregas = 0, max_en_vuelo = 0;
    long pausas = 0, pasadas = 0, pausas_primera = -1;
    Fin fin = Fin::Fin;
};

int direccion[NODOS][NODOS]; // the direction code of every node seen from every other
Paquete anillo[POSICIONES];

// Nodes lie in rows of five, numbered from the top left. The codes run clockwise from 0, straight
// up, to 7, up and left: from 7 (column 2, row 1) to 15 (column 0, row 3) the code is 5. A node
// seen from itself gets 0.
void calcular_direcciones() {
    for (int a = 0; a < NODOS; ++a) {
        for (int b = 0; b < NODOS; ++b) {
            int xa = a % 5, ya = a / 5, xb = b % 5, yb = b / 5;
            if (xa == xb) {
                direccion[a][b] = ya < yb ? 4 : 0;
            } else if (xa > xb) {
                direccion[a][b] = ya == yb ? 6 : (ya < yb ? 5 : 7);
            } else {
                direccion[a][b] = ya == yb ? 2 : (ya < yb ? 3 : 1);
            }
        }
    }
}

// Accepts a neighbour whose direction is the general one or a code next to it. The comparison is
// on plain integers and does not wrap: 3 admits 2, 3 and 4, but 0 admits only 0 and 1.
bool adecuado(int general, int a, int b) {
    int d = direccion[a][b];
    return general == d || general == d + 1 || general == d - 1;
}

// One run: the ring, the run loop's counters and the simulated clock.
struct Corrida {
    int final_;
    long reloj;
    long long limite_ms;
    // A new Corrida starts with an empty ring just by zeroing these indices; the old contents of
    // anillo are never read.
    std::int32_t primero = 0, ultimo = 0, en_cola = 0, bolas = 0;
    Figuras f;

    Corrida(int final_nodo, long reloj_inicial, long long limite)
        : final_(final_nodo), reloj(reloj_inicial), limite_ms(limite) {}

    bool parada() const { return f.fin != Fin::Fin; }
    // Whole seconds, rounded down: 8 pauses are 960 ms and add nothing, 9 are 1080 ms and add one.
    long segundos() const { return reloj + f.pausas * PAUSA_MS / 1000; }

    // Appends a packet at the tail, or ends the run and returns false when the ring is full.
    // Callers stop sending on false, and correr then stops through parada.
    bool enviar(int desde, int hacia, int contador, bool contar = true) {
        if (en_cola >= POSICIONES - 1) {
            f.fin = Fin::ColaLlena;
            return false;
        }
        anillo[ultimo] = {static_cast<std::int16_t>(desde), static_cast<std::int16_t>(hacia),
                          static_cast<std::int16_t>(contador)};
        // The mask wraps the index only because POSICIONES is a power of two.
        ultimo = (ultimo + 1) & (POSICIONES - 1);
        ++en_cola;
        ++f.enviados;
        f.transmitidos += contar ? 1 : 0;
        f.max_en_vuelo = en_cola > f.max_en_vuelo ? en_cola : f.max_en_vuelo;
        return true;
    }

    // Sends in ascending node order, which fixes the order of arrival and so which copy a node
    // sees first. Packets sent before a failure stay in the ring and in the figures.
    bool a_todos(int nodo, int excluido, int contador, bool contar = true) {
        for (int i = 0; i < NODOS; ++i) {
            if (grafo[nodo][i] == 1 && i != excluido && !enviar(nodo, i, contador, contar)) {
                return false;
            }
        }
        return true;
    }

    void pausa() {
        // A pause with nothing in flight counts as a pause but not as a pass, so pausas can exceed
        // pasadas.
        f.pasadas += bolas > 0 ? 1 : 0;
        bolas = 0;
        ++f.pausas;
        // The limit applies only while packets remain, so a run that empties the ring at this
        // moment still ends as Fin. At 3600 s, 30000 pauses are allowed and the next one stops the
        // run.
        if (f.pausas * PAUSA_MS > limite_ms && en_cola > 0) {
            f.fin = Fin::Limite;
        }
    }

    // A generation of packets at a time: every packet in the ring stands at the same step of
    // its link, so the passes along a link are counted, and then the whole generation arrives.
    template <typename Regla> void correr(Regla regla) {
        // The first generation waits ten pauses, steps 0 to 9. Later ones start at step 1, because
        // the pause after the arrivals was their step 0. Arrivals thus fall at pauses 10, 20, 30,
        // and seven links take 71 pauses with the closing one.
        for (int paso = 0; !parada() && en_cola > 0; paso = 1) {
            for (; paso < PASOS && !parada(); ++paso) {
                bolas = en_cola;
                pausa();
            }
            // The count is taken before any arrival, so packets the rule appends wait for the next
            // generation.
            for (std::int32_t n = en_cola; n > 0 && !parada(); --n) {
                // A copy, because the slot is released next and the rule's sends may overwrite it.
                Paquete p = anillo[primero];
                primero = (primero + 1) & (POSICIONES - 1);
                --en_cola;
                if (p.destino == final_) {
                    ++f.entregas;
                    f.pausas_primera = f.pausas_primera < 0 ? f.pausas : f.pausas_primera;
                }
                regla(p);
            }
            // Without this test, a pause after a full queue could change the ending to Limite.
            if (!parada()) {
                bolas = en_cola;
                pausa();
            }
        }
    }
};

// The draw of method 4: the generator reseeded from the clock's second, one number taken.
int aleatorio(const Corrida& e, int sentido, int nodo) {
    int posibles = 0;
    for (int i = 0; i < NODOS; ++i) {
        posibles += grafo[nodo][i] == 1 && adecuado(sentido, nodo, i) ? 1 : 0;
    }
    if (posibles == 0) {
        return -1;
    }
    // Unsigned arithmetic wraps as the generator needs. Second 0 yields 0, the first suitable
    // neighbour; second 1 yields 346, which with three candidates is remainder 1, the second. No
    // pause passes during arrivals, so a whole generation draws the same number.
    unsigned estado = static_cast<unsigned>(e.segundos()) * 22695477u + 1u;
    int elegido = static_cast<int>((estado >> 16) & 0x7fff) % posibles;
    for (int i = 0; i < NODOS; ++i) {
        // The decrement comes last in the condition, so only suitable neighbours are counted off.
        if (grafo[nodo][i] == 1 && adecuado(sentido, nodo, i) && elegido-- == 0) {
            return i;
        }
    }
    return -1;
}

void simple(Corrida& e, int comienzo) {
    e.a_todos(comienzo, -1, SALTOS, false);
    e.correr([&](Paquete p) {
        // The counter drops at each arrival: packets leave with 7 and the seventh arrival brings
        // it to 0, so none crosses an eighth link.
        if (--p.contador != 0 && p.destino != e.final_) {
            e.a_todos(p.destino, p.origen, p.contador);
        }
    });
}

void mejorado(Corrida& e, int comienzo) {
    bool k[NODOS] = {};
    k[comienzo] = true;
    e.a_todos(comienzo, -1, SALTOS, false);
    e.correr([&](Paquete p) {
        // Only the first copy to reach a node is forwarded, so each node floods at most once and
        // the run ends without testing the counter.
        if (!k[p.destino]) {
            k[p.destino] = true;
            if (p.destino != e.final_) {
                e.a_todos(p.destino, p.origen, p.contador);
            }
        }
    });
}

void selectiva(Corrida& e, int comienzo) {
    bool k[NODOS] = {};
    // The last candidate neighbour seen, kept across packets because the lambda captures it by
    // reference. Making it local to the lambda would change the fallback sends and the figures.
    int j = 0;
    k[comienzo] = true;
    bool alguno = false;
    for (int i = 0; i < NODOS; ++i) {
        if (grafo[comienzo][i] == 1) {
            j = i;
            if (adecuado(direccion[comienzo][e.final_], comienzo, i) &&
                e.enviar(comienzo, i, 0, false)) {
                alguno = true;
            }
        }
    }
    // No neighbour lies in a suitable direction, so the last one found is used. The link is tested
    // because j is still 0 if the node has no neighbours.
    if (!alguno && grafo[comienzo][j] == 1) {
        e.enviar(comienzo, j, 0, false);
    }
    e.correr([&](Paquete p) {
        int d = p.destino, o = p.origen;
        if (d == e.final_) {
            return;
        }
        bool enviado = false;
        for (int i = 0; i < NODOS; ++i) {
            if (grafo[d][i] == 1 && i != o && !k[i]) {
                j = i;
                if (adecuado(direccion[d][e.final_], d, i)) {
                    if (!e.enviar(d, i, p.contador)) {
                        return;
                    }
                    // Marks the receiver when the packet is sent, not when it arrives, so later
                    // packets of the same generation already avoid it.
                    enviado = k[i] = true;
                }
            }
        }
        // j may come from an earlier packet at another node, hence the tests for a link from d and
        // for not going back to o.
        if (!enviado && grafo[d][j] == 1 && j != o && e.enviar(d, j, p.contador)) {
            k[j] = true;
        }
    });
}

void aleatoria(Corrida& e, int comienzo) {
    int elegido = aleatorio(e, direccion[comienzo][e.final_], comienzo);
    if (elegido != -1) {
        e.enviar(comienzo, elegido, 0, false);
    } else {
        e.a_todos(comienzo, -1, 0, false);
    }
    e.correr([&](Paquete p) {
        int d = p.destino, o = p.origen;
        if (d == e.final_) {
            return;
        }
        // The draw does not exclude the node the packet came from, so a packet can go back and
        // forth; the time limit is what ends such runs.
        int uno = aleatorio(e, direccion[d][e.final_], d);
        if (uno != -1) {
            e.enviar(d, uno, p.contador);
            return;
        }
        int enlaces = 0, ultimo = -1;
        for (int i = 0; i < NODOS; ++i) {
            if (grafo[d][i] == 1) {
                ++enlaces;
                ultimo = i;
                if (i != o && !e.enviar(d, i, p.contador)) {
                    return;
                }
            }
        }
        // At a dead end whose only link leads back to o, the loop sent nothing, so the packet
        // returns that way.
        if (enlaces == 1) {
            e.enviar(d, ultimo, p.contador);
        }
    });
}

using Regla = void (*)(Corrida&, int);
// Indexed by method number from 1 to 4, as metodos is; entry 0 is unused.
const Regla REGLAS[] = {nullptr, simple, mejorado, selectiva, aleatoria};
const char* const NOMBRES[] = {nullptr, "simple", "mejorado", "selectiva", "aleatoria"};

struct Opciones {
    bool metodos[5] = {};
    int origen = -1, destino = -1;
    bool todos = false, json = false;
    long reloj = 0;
    double limite_s = 3600;
    const char* red = nullptr;
};

bool leer_opciones(int argc, char** argv, Opciones& op) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        bool con_valor = i + 1 < argc;
        if (a == "--todos" || a == "--json") {
            (a == "--todos" ? op.todos : op.json) = true;
        } else if (con_valor && (a == "-m" || a == "--metodo")) {
            int m = std::atoi(argv[++i]);
            if (m < 1 || m > 4) {
                return false;
            }
            op.metodos[m] = true;
        } else if (con_valor && (a == "-o" || a == "-d")) {
            (a == "-o" ? op.origen : op.destino) = std::atoi(argv[++i]);
        } else if (con_valor && a == "--reloj") {
            op.reloj = std::atol(argv[++i]);
        } else if (con_valor && a == "--limite") {
            op.limite_s = std::atof(argv[++i]);
        } else if (op.red == nullptr && a[0] != '-') {
            op.red = argv[i];
        } else {
            return false;
        }
    }
    bool un_par = op.origen >= 0 && op.origen < NODOS && op.destino >= 0 && op.destino < NODOS;
    return op.red != nullptr && op.todos != un_par;
}

// Works in whole hundredths, 12 a pause, to avoid rounding: 71 pauses give 8.52.
std::string segundos(long pausas) {
    char texto[32];
    long centesimas = pausas * (PAUSA_MS / 10);
    std::snprintf(texto, sizeof texto, "%ld.%02ld", centesimas / 100, centesimas % 100);
    return texto;
}

const char* texto_fin(Fin fin) {
    return fin == Fin::Fin ? "fin" : fin == Fin::ColaLlena ? "cola llena" : "límite";
}

void escribir_json(int m, int o, int d, long reloj, const Figuras& f) {
    bool entregado = f.pausas_primera >= 0;
    std::string primera = entregado ? segundos(f.pausas_primera) : "null";
    // Arrivals fall on multiples of ten pauses, so the division is exact: 30 pauses are three
    // links.
    std::string enlaces = entregado ? std::to_string(f.pausas_primera / 10) : "null";
    std::printf("{\"metodo\":%d,\"origen\":%d,\"destino\":%d,\"reloj\":%ld,"
                "\"paquetes_transmitidos\":%d,\"paquetes_enviados\":%d,\"entregas\":%d,"
                "\"primera_entrega_s\":%s,\"primera_entrega_enlaces\":%s,\"max_en_vuelo\":%d,"
                "\"pasadas\":%ld,\"duracion_s\":%s,\"fin\":\"%s\"}\n",
                m, o, d, reloj, f.transmitidos, f.enviados, f.entregas, primera.c_str(),
                enlaces.c_str(), f.max_en_vuelo, f.pasadas, segundos(f.pausas).c_str(),
                texto_fin(f.fin));
}

} // namespace

int main(int argc, char** argv) {
    Opciones op;
    if (!leer_opciones(argc, argv, op)) {
        std::fputs("uso: suelo_inundacion [-m N]... (-o N -d N | --todos) [--reloj S] "
                   "[--limite S] [--json] RED\n",
                   stderr);
        return 2;
    }
    std::string mensaje;
    inicializa_tabla();
    if (!leer_fichero(op.red, &mensaje)) {
        std::fputs(mensaje.c_str(), stderr);
        return 1;
    }
    calcular_direcciones();
    bool alguno = false;
    for (bool m : op.metodos) {
        alguno = alguno || m;
    }
    for (int m = 1; m <= 4; ++m) {
        // With no -m given, all four methods run.
        if (alguno && !op.metodos[m]) {
            continue;
        }
        long long suma = 0;
        int pares = 0;
        std::int32_t maximo = 0;
        Fin ultimo_fin = Fin::Fin;
        for (int o = 0; o < NODOS; ++o) {
            for (int d = 0; d < NODOS; ++d) {
                if ((op.todos && o == d) || (!op.todos && (o != op.origen || d != op.destino))) {
                    continue;
                }
                Corrida e(d, op.reloj, std::llround(op.limite_s * 1000));
                REGLAS[m](e, o);
                if (op.json) {
                    escribir_json(m, o, d, op.reloj, e.f);
                }
                suma += e.f.transmitidos;
                maximo = e.f.transmitidos > maximo ? e.f.transmitidos : maximo;
                ++pares;
                ultimo_fin = e.f.fin;
            }
        }
        if (op.json) {
            continue;
        }
        if (pares == 1) {
            std::printf("%d %s: %lld paquetes (%s)\n", m, NOMBRES[m], suma, texto_fin(ultimo_fin));
        } else {
            std::printf("%d %s: %d pares, media %.2f paquetes, máximo %d\n", m, NOMBRES[m], pares,
                        static_cast<double>(suma) / pares, maximo);
        }
    }
    return 0;
}
