#include "inundacion.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "direccion.h"
#include "display/bolas.h"
#include "idioma/idioma.h"
#include "network/red.h"
#include "sucesos.h"
#include "transito.h"

thread_local constinit ResumenEjecucion ultima_ejecucion;

namespace {

int saltos = SALTOS_POR_OMISION;

struct Ejecucion;
thread_local const Ejecucion* en_curso = nullptr;

// What a method's rule remembers between arrivals: the nodes it sent to (methods 2 and 3) and
// the node of the fallback link (method 3). It is the run's, so that a checkpoint keeps it.
struct MemoriaRegla {
    int k[NODOS] = {};
    int j = 0;
};

// A run's state at the end of a pause, its balls erased: a replay takes it up and goes on from
// the pass after it, instead of making the run again from its start.
struct Punto {
    std::uint64_t sorteo = 0;
    std::int64_t total_paquetes = 0;
    std::int64_t visibles = 0;
    ResumenEjecucion resumen;
    bool recibida[NODOS] = {};
    MemoriaRegla regla;
    std::vector<paquetes> cola;
    std::vector<std::uint8_t> oyente; // the listener's figures, when it keeps any
    std::size_t bytes() const {
        return sizeof(Punto) + cola.size() * sizeof(paquetes) + oyente.size();
    }
};

// The memory the checkpoints of a run may take, unless a test gives less.
std::size_t puntos_bytes_maximos = MEMORIA_DE_PUNTOS_MAXIMA;
constexpr std::size_t PUNTOS_MAXIMOS = 4096;

// The checkpoints of a run, at every `cada`-th drawing pass: past `puntos_bytes_maximos`, or
// PUNTOS_MAXIMOS of them (a long run with few packets), every other one goes and `cada` doubles, so
// that any pass is at most `cada` passes of replay away. Once method 4's record of draws is full
// the run forgets the draws before its pause: the checkpoints before it go, and the one taken there
// (`tras_olvido`) is the earliest a replay can start from, so the passes before it can no longer be
// shown.
struct Puntos {
    std::vector<Punto> lista;
    std::int64_t cada = 1;
    std::size_t bytes = 0;
    bool tras_olvido = false;
};

// A run that `inundar` started can go to any of its drawing passes: forward, it goes on without
// pauses, showing nothing, up to that pass, where it holds; back, it stops and is made again
// from the nearest checkpoint before that pass (or its start) in the same way. Methods 1 to 3
// make the very same steps again; method 4 draws with the seconds it recorded.
struct Repeticion {
    const Metodo* metodo = nullptr; // null outside `inundar`: a run that cannot go back
    bool rehacer = false;           // the run stopped to be made again
    std::int64_t hasta_pasada = 0;  // the replay shows nothing before this drawing pass
    std::ptrdiff_t desde = -1;      // the checkpoint a replay starts from; -1: the run's start
    bool bolas_apagadas = false;    // the balls are off while passes go by unseen
    std::int64_t pausas_hechas = 0; // the furthest the run has gone
    std::int64_t pasadas_hechas = 0;
    bool terminada = false;
    // The landmarks of what has been made: the pass of the first delivery, and the pass with the
    // most packets in flight, `pico`.
    std::int64_t pasada_entrega = 0, pasada_pico = 0, pico = 0;
    Puntos puntos;
};

thread_local Repeticion repeticion;
thread_local bool con_puntos = true;

// The run's figures that the keys and a front end's timeline read off a marker.
void marcar_linea(plataforma::Marcador& m) {
    m.hechas = std::max(m.pasada, repeticion.pasadas_hechas);
    m.terminada = repeticion.terminada;
    m.pasada_entrega = repeticion.pasada_entrega;
    m.pasada_pico = repeticion.pasada_pico;
}

// The last run of `inundar`, which the user can still go back through; no method when none.
struct Hecha {
    const Metodo* metodo = nullptr;
    int origen = 0, destino = 0;
    Repeticion repeticion; // its checkpoints, where a replay starts
};

thread_local Hecha hecha;

// The latest checkpoint before drawing pass `pasada`, or -1 for none.
std::ptrdiff_t punto_antes_de(const Puntos& ps, std::int64_t pasada) {
    std::ptrdiff_t i = std::ptrdiff_t(ps.lista.size()) - 1;
    while (i >= 0 && ps.lista[std::size_t(i)].resumen.pasadas >= pasada) {
        --i;
    }
    return i;
}

// The earliest drawing pass a replay can show.
std::int64_t primera_posible(const Puntos& ps) {
    return ps.tras_olvido ? ps.lista.front().resumen.pasadas + 1 : 1;
}

// Every other checkpoint goes, those at the passes of the new spacing staying.
void aclarar(Puntos& ps) {
    ps.cada *= 2;
    std::vector<Punto> quedan;
    ps.bytes = 0;
    for (std::size_t i = 0; i < ps.lista.size(); ++i) {
        Punto& p = ps.lista[i];
        if ((i == 0 && ps.tras_olvido) || p.resumen.pasadas % ps.cada == 0) {
            ps.bytes += p.bytes();
            quedan.push_back(std::move(p));
        }
    }
    ps.lista = std::move(quedan);
}

void apagar_bolas() {
    if (bolas_visibles()) {
        mostrar_bolas(false);
        repeticion.bolas_apagadas = true;
    }
}

void encender_bolas() {
    if (repeticion.bolas_apagadas) {
        mostrar_bolas(true);
        repeticion.bolas_apagadas = false;
    }
}

std::int64_t cuenta_inicial = CUENTA_INICIAL;

// The marker of a run between the two nodes before anything has moved.
plataforma::Marcador marcador_de(int nodo_comienzo, int nodo_final) {
    plataforma::Marcador m;
    if (repeticion.metodo != nullptr) {
        m.metodo = repeticion.metodo->nombre;
        m.numero_metodo = repeticion.metodo->numero;
    }
    m.origen = nodo_comienzo;
    m.destino = nodo_final;
    m.transmitidos = cuenta_inicial;
    m.pausa_sistema_ms = PAUSA_MS;
    // Method 4 draws from the clock: the marker gives the second of its first draw, with which
    // `inundar --reloj` makes the same run again.
    m.reloj = primer_sorteo();
    return m;
}

// The state every method shares during one run.
struct Ejecucion {
    int nodo_comienzo;
    int nodo_final;
    std::int64_t total_paquetes = cuenta_inicial;
    std::int64_t visibles = 0;
    std::int64_t bolas_en_pantalla = 0;
    ResumenEjecucion resumen;
    // Who hears this run's events, or nullptr; the rest is kept only when someone does.
    const OyenteSucesos* oyente = oyente_sucesos();
    bool recibida[NODOS] = {}; // the nodes a copy has reached; the origin holds one already
    MemoriaRegla regla;

    Ejecucion(int comienzo, int final_) : nodo_comienzo(comienzo), nodo_final(final_) {
        // Those sent are always those transmitted less 1, plus the origin's first emission.
        resumen.enviados = cuenta_inicial - CUENTA_INICIAL;
        Crear(cola_del_hilo);
        en_curso = this;
        recibida[comienzo] = true;
    }
    ~Ejecucion() { en_curso = nullptr; }
    Ejecucion(const Ejecucion&) = delete;
    Ejecucion& operator=(const Ejecucion&) = delete;

    // The run loop asks at every visit, so one flag answers: set with the reason of the stop, or
    // when the run is to be made again.
    bool detenida = false;
    bool parada() const { return detenida; }
    void detener(FinEjecucion por) {
        resumen.fin = por;
        detenida = true;
    }

    plataforma::Marcador marcador() const {
        plataforma::Marcador m = marcador_de(nodo_comienzo, nodo_final);
        m.transmitidos = total_paquetes;
        m.en_vuelo = visibles;
        m.pasada = resumen.pasadas;
        marcar_linea(m);
        m.pausas = resumen.pausas;
        return m;
    }

    // Sends one packet; the packets of the first emission are not counted. When the queue has
    // no room the run stops instead of losing a packet.
    bool enviar(int desde, int hacia, int contador, bool contar = true) {
        if (Lleno(cola_del_hilo)) {
            detener(FinEjecucion::ColaLlena);
            return false;
        }
        enviar_paquete(desde, hacia, contador);
        ++resumen.enviados;
        ++visibles;
        if (contar) {
            ++total_paquetes;
        }
        if (visibles > resumen.max_en_vuelo) {
            resumen.max_en_vuelo = visibles;
        }
        return true;
    }

    void pausa() {
        const bool dibujada = bolas_en_pantalla > 0;
        resumen.pasadas += dibujada ? 1 : 0;
        bolas_en_pantalla = 0;
        if (resumen.pasadas < repeticion.hasta_pasada) {
            pasar_sin_ver();
            return;
        }
        repeticion.hasta_pasada = 0;
        encender_bolas();
        plataforma::Orden orden = borrar_bolas_en_pantalla(dibujada, marcador());
        ++resumen.pausas;
        const bool nueva = anotar_hechas();
        // Esc at the final pause, with nothing left in flight, interrupts nothing.
        if (orden == plataforma::Orden::Interrumpir && Vacio(cola_del_hilo) == 0) {
            detener(FinEjecucion::Interrumpida);
        } else if (orden == plataforma::Orden::Cerrar) {
            detener(FinEjecucion::VentanaCerrada);
        } else if (repeticion.metodo != nullptr && orden == plataforma::Orden::IrA) {
            ir_a(plataforma::pasada_pedida());
        }
        if (!detenida) {
            anotar_punto(nueva);
        }
    }

    // A pause before the pass asked for: nothing shown, no time taken. The run that ends first
    // shows its last drawing pass instead.
    void pasar_sin_ver() {
        quitar_bolas();
        ++resumen.pausas;
        const bool nueva = anotar_hechas();
        if (Vacio(cola_del_hilo) != 0) {
            rehacer_hasta(resumen.pasadas);
            return;
        }
        if (resumen.pasadas + 1 >= repeticion.hasta_pasada) {
            encender_bolas();
        }
        anotar_punto(nueva);
    }

    // Held at the end of a pass, the user asked for drawing pass `pasada`: the run goes on to
    // it when no checkpoint lies nearer, or is made again from the nearest one before it.
    void ir_a(std::int64_t pasada) {
        pasada = std::max(pasada, primera_posible(repeticion.puntos));
        if (pasada > resumen.pasadas && Vacio(cola_del_hilo) != 0) {
            // The run has no pass after this one.
            pasada = resumen.pasadas;
        } else if (pasada > resumen.pasadas) {
            const std::ptrdiff_t p = punto_antes_de(repeticion.puntos, pasada);
            const MemoriaOyente* memoria = oyente != nullptr ? memoria_oyente() : nullptr;
            const bool cada_pasada = memoria && memoria->cada_pasada && memoria->cada_pasada();
            if (p < 0 || cada_pasada ||
                repeticion.puntos.lista[std::size_t(p)].resumen.pasadas <= resumen.pasadas) {
                repeticion.hasta_pasada = pasada;
                if (pasada > resumen.pasadas + 1) {
                    apagar_bolas();
                }
                return;
            }
        }
        rehacer_hasta(pasada);
    }

    // The run stops, to be made again from the nearest checkpoint before `pasada` up to it.
    void rehacer_hasta(std::int64_t pasada) {
        detenida = repeticion.rehacer = true;
        repeticion.hasta_pasada = pasada;
        repeticion.desde = punto_antes_de(repeticion.puntos, pasada);
    }

    // At the end of a pause the run had not made before (`nueva`): a checkpoint at every
    // `cada`-th drawing pass, or, once method 4's record of draws is full, the one the replays
    // start from.
    // How far the run has gone; true for a pause it had not made before.
    bool anotar_hechas() {
        Repeticion& r = repeticion;
        const bool nueva = resumen.pausas > r.pausas_hechas;
        r.pausas_hechas = std::max(r.pausas_hechas, resumen.pausas);
        r.pasadas_hechas = std::max(r.pasadas_hechas, resumen.pasadas);
        if (nueva && visibles > r.pico) {
            r.pico = visibles;
            r.pasada_pico = resumen.pasadas;
        }
        return nueva;
    }

    void anotar_punto(bool nueva) {
        Repeticion& r = repeticion;
        // A batch run, or one that draws nothing, cannot be held nor gone back through.
        const bool con_vuelta =
            r.metodo != nullptr && con_puntos && (bolas_visibles() || r.bolas_apagadas);
        Puntos& ps = r.puntos;
        if (sorteos_llenos() && (nueva || !con_vuelta)) {
            const std::uint64_t sorteo = olvidar_sorteos_anteriores();
            if (con_vuelta) {
                ps.lista.clear();
                ps.bytes = 0;
                ps.tras_olvido = true;
                guardar_punto(sorteo);
            }
            return;
        }
        const bool tomado = !ps.lista.empty() && ps.lista.back().resumen.pasadas >= resumen.pasadas;
        if (!con_vuelta || !nueva || resumen.pasadas % ps.cada != 0 || tomado) {
            return;
        }
        guardar_punto(sorteo_en_curso());
        while ((ps.bytes > puntos_bytes_maximos || ps.lista.size() > PUNTOS_MAXIMOS) &&
               ps.lista.size() > 1) {
            aclarar(ps);
        }
    }

    void guardar_punto(std::uint64_t sorteo) {
        Punto p;
        p.sorteo = sorteo;
        p.total_paquetes = total_paquetes;
        p.visibles = visibles;
        p.resumen = resumen;
        std::copy(std::begin(recibida), std::end(recibida), std::begin(p.recibida));
        p.regla = regla;
        const Cola* q = cola_del_hilo;
        p.cola.reserve(std::size_t(long_cola(q)));
        for (std::int32_t i = q->primero; i != q->ultimo; i = siguiente_posicion(i)) {
            p.cola.push_back(q->paq[i]);
        }
        if (const MemoriaOyente* memoria = memoria_oyente(); oyente != nullptr && memoria) {
            p.oyente = memoria->guardar();
        }
        repeticion.puntos.bytes += p.bytes();
        repeticion.puntos.lista.push_back(std::move(p));
    }

    void retomar_punto(const Punto& p) {
        Crear(cola_del_hilo);
        for (const paquetes& paq : p.cola) {
            Meter(cola_del_hilo, paq);
        }
        total_paquetes = p.total_paquetes;
        visibles = p.visibles;
        resumen = p.resumen;
        std::copy(std::begin(p.recibida), std::end(p.recibida), std::begin(recibida));
        regla = p.regla;
        repetir_sorteos_desde(p.sorteo);
        if (const MemoriaOyente* memoria = memoria_oyente(); oyente != nullptr && memoria) {
            memoria->retomar(p.oyente);
        }
    }

    void anotar_llegada(const paquetes& p) {
        --visibles;
        if (p.destino == nodo_final) {
            ++resumen.entregas;
            if (resumen.pausas_primera_entrega < 0) {
                resumen.pausas_primera_entrega = resumen.pausas;
            }
            // The pass of the entrega event: the one under way, which may be the final pause
            // that draws nothing.
            if (repeticion.pasada_entrega == 0) {
                repeticion.pasada_entrega = pasada_en_curso();
            }
        }
    }

    // Events happen in the drawing pass under way, the one after those drawn so far.
    std::int64_t pasada_en_curso() const { return resumen.pasadas + 1; }

    // Out of the run loop's way: a run nobody listens to never calls these.

    // The packets sent since the tail of the queue stood at `desde`, as envio events; the links
    // they go out on.
    [[gnu::cold, gnu::noinline]] std::uint32_t anotar_envios_desde(std::int32_t desde) {
        std::uint32_t salidas = 0;
        for (std::int32_t i = desde; i != cola_del_hilo->ultimo; i = siguiente_posicion(i)) {
            const paquetes& p = cola_del_hilo->paq[i];
            salidas |= 1u << p.destino;
            (*oyente)({TipoSuceso::Envio, pasada_en_curso(), p.origen, p.destino, p.contador});
        }
        return salidas;
    }

    [[gnu::cold, gnu::noinline]] void anotar_llegada_al_oyente(const paquetes& p) {
        const std::int64_t pasada = pasada_en_curso();
        (*oyente)(
            {TipoSuceso::Llegada, pasada, p.destino, p.origen, p.contador, !recibida[p.destino]});
        recibida[p.destino] = true;
        if (p.destino == nodo_final) {
            const int enlaces = static_cast<int>(enlaces_recorridos(pasada));
            (*oyente)({TipoSuceso::Entrega, pasada, p.destino, p.origen, enlaces});
        }
    }

    // What the node a copy reached did with it: the links it forwarded it on, or why it did
    // not. A copy the full queue had no room for stops the run at its node, which forwards it no
    // further, whatever copies went out before.
    [[gnu::cold, gnu::noinline]] void anotar_decision(const paquetes& p, Motivo motivo,
                                                      std::uint32_t salidas) {
        Suceso s{TipoSuceso::Descarte, pasada_en_curso(), p.destino, -1, 0};
        if (detenida && resumen.fin == FinEjecucion::ColaLlena) {
            s.motivo = Motivo::ColaLlena;
        } else if (salidas != 0) {
            s.tipo = TipoSuceso::Reenvio;
            s.hacia = salidas;
        } else {
            s.motivo = motivo != Motivo::Ninguno ? motivo : Motivo::SinEnlace;
        }
        (*oyente)(s);
    }

    // An arrival told to the listener: the copy, its delivery, the method's rule, the copies it
    // sent, read off the tail of the queue, and what the node did.
    template <typename Regla>
    [[gnu::cold, gnu::noinline]] void llegada_escuchada(const paquetes& p, Regla& regla) {
        anotar_llegada_al_oyente(p);
        const std::int32_t cola_antes = cola_del_hilo->ultimo;
        const Motivo motivo = regla(p);
        anotar_decision(p, motivo, anotar_envios_desde(cola_antes));
    }

    // The run loop: one visit of the head packet a step, a pause at the end of every drawing
    // pass, the method's rule at every arrival; until the queue is empty or the run stops. The
    // rule gives why it forwards nothing, or Motivo::Ninguno when it tries to forward.
    template <typename Regla> void correr_a_la_vista(Regla regla) {
        while (!parada() && Vacio(cola_del_hilo) == 0) {
            paquetes paq_aux = Consultar(cola_del_hilo);
            int final = dibujar_paquete(paq_aux);
            if (final != 1) {
                ++bolas_en_pantalla;
            } else {
                anotar_llegada(paq_aux);
                if (oyente != nullptr) {
                    llegada_escuchada(paq_aux, regla);
                } else {
                    regla(paq_aux);
                }
            }
            if (!parada() && visibles == bolas_en_pantalla) {
                pausa();
            }
        }
    }

    // The same run when no ball is drawn, a generation of packets at a time. Every packet in the
    // queue stands at the same step of its link: those of the origin are sent together, and the
    // packets of every arrival pass are sent during it and take their first step in it. So the
    // passes that only move the packets along are counted, not visited; then the whole
    // generation arrives, in the order of the queue, and the packets sent meanwhile, behind it,
    // are the next generation. The pauses, the clock and the figures are those of the loop above.
    template <typename Regla> void correr_sin_bolas(Regla regla) {
        for (int paso = 0; !parada() && Vacio(cola_del_hilo) == 0; paso = 1) {
            for (; paso < PASOS_ENLACE && !parada(); ++paso) {
                bolas_en_pantalla = visibles;
                pausa();
            }
            for (std::int64_t n = visibles; n > 0 && !parada(); --n) {
                paquetes llegado = Consultar(cola_del_hilo);
                Sacar(cola_del_hilo);
                anotar_llegada(llegado);
                regla(llegado);
            }
            if (!parada()) {
                bolas_en_pantalla = visibles;
                pausa();
            }
        }
    }

    template <typename Regla> std::int64_t correr(Regla regla_del_metodo) {
        // Only a replay takes up a kept state, and only a run that draws its balls is replayed:
        // the packets' steps are in the queue.
        const bool retomada = repeticion.desde >= 0;
        if (retomada) {
            retomar_punto(repeticion.puntos.lista[std::size_t(repeticion.desde)]);
        } else if (const MemoriaOyente* memoria = memoria_oyente();
                   oyente != nullptr && memoria && repeticion.pausas_hechas > 0) {
            // Made again from its start: the listener's figures go back to those of the start.
            memoria->retomar({});
        }
        // The events are told copy by copy, in the order the copies are visited, from the
        // origin's first emission on; the queue of a kept state holds no such emission.
        if (oyente != nullptr && !retomada) {
            anotar_envios_desde(cola_del_hilo->primero);
        }
        const bool a_la_vista = bolas_visibles() || oyente != nullptr;
        // The passes before the one asked for go by unseen.
        if (repeticion.hasta_pasada > resumen.pasadas + 1) {
            apagar_bolas();
        }
        if (a_la_vista) {
            correr_a_la_vista(regla_del_metodo);
        } else {
            correr_sin_bolas(regla_del_metodo);
        }
        encender_bolas();
        if (parada()) {
            quitar_bolas();
            Crear(cola_del_hilo);
        }
        resumen.total_paquetes = total_paquetes;
        ultima_ejecucion = resumen;
        return total_paquetes;
    }
};

// Every link of `nodo` but the one back to `excluido`, in ascending order; false if the run
// stopped meanwhile.
bool enviar_a_todos(Ejecucion& e, int nodo, int excluido, int contador, bool contar = true) {
    for (int i = 0; i < NODOS; ++i) {
        if (grafo[nodo][i] == 1 && i != excluido && !e.enviar(nodo, i, contador, contar)) {
            return false;
        }
    }
    return true;
}

} // namespace

std::int64_t inundacion1(int nodo_comienzo, int nodo_final) {
    Ejecucion e(nodo_comienzo, nodo_final);
    enviar_a_todos(e, nodo_comienzo, -1, saltos, false);
    return e.correr([&](paquetes paq_aux) {
        --paq_aux.contador;
        if (paq_aux.contador != 0 && paq_aux.destino != nodo_final) {
            enviar_a_todos(e, paq_aux.destino, paq_aux.origen, paq_aux.contador);
            return Motivo::Ninguno;
        }
        return paq_aux.destino == nodo_final ? Motivo::Destino : Motivo::Contador;
    });
}

std::int64_t inundacion2(int nodo_comienzo, int nodo_final) {
    Ejecucion e(nodo_comienzo, nodo_final);
    auto& k = e.regla.k;
    k[nodo_comienzo] = 1;
    enviar_a_todos(e, nodo_comienzo, -1, saltos, false);
    return e.correr([&](const paquetes& paq_aux) {
        if (k[paq_aux.destino] == 1) {
            return Motivo::YaVisto;
        }
        k[paq_aux.destino] = 1;
        if (paq_aux.destino == nodo_final) {
            return Motivo::Destino;
        }
        enviar_a_todos(e, paq_aux.destino, paq_aux.origen, paq_aux.contador);
        return Motivo::Ninguno;
    });
}

std::int64_t inundacion3(int nodo_comienzo, int nodo_final) {
    Ejecucion e(nodo_comienzo, nodo_final);
    auto& k = e.regla.k;
    int& j = e.regla.j;
    int sentido = situacion(nodo_comienzo, nodo_final);
    k[nodo_comienzo] = 1;
    bool alguno_es_posible = false;
    for (int i = 0; i < NODOS; ++i) {
        if (grafo[nodo_comienzo][i] == 1) {
            j = i;
            if (adecuado(sentido, nodo_comienzo, i) == 1 && e.enviar(nodo_comienzo, i, 0, false)) {
                alguno_es_posible = true;
            }
        }
    }
    if (!alguno_es_posible && grafo[nodo_comienzo][j] == 1) {
        e.enviar(nodo_comienzo, j, 0, false);
    }
    return e.correr([&](const paquetes& paq_aux) {
        int d = paq_aux.destino, o = paq_aux.origen;
        if (d == nodo_final) {
            return Motivo::Destino;
        }
        int sentido_d = situacion(d, nodo_final);
        bool alguno = false;
        for (int i = 0; i < NODOS; ++i) {
            if (grafo[d][i] == 1 && i != o && k[i] != 1) {
                j = i;
                if (adecuado(sentido_d, d, i) == 1) {
                    if (!e.enviar(d, i, paq_aux.contador)) {
                        return Motivo::Ninguno;
                    }
                    alguno = true;
                    k[i] = 1;
                }
            }
        }
        // No suitable candidate: one packet on the fallback link, the last node any scan recorded.
        if (!alguno && grafo[d][j] == 1 && j != o && e.enviar(d, j, paq_aux.contador)) {
            k[j] = 1;
        }
        return Motivo::Ninguno;
    });
}

std::int64_t inundacion4(int nodo_comienzo, int nodo_final) {
    Ejecucion e(nodo_comienzo, nodo_final);
    int sentido = situacion(nodo_comienzo, nodo_final);
    int nodo_elegido = aleatorio(sentido, nodo_comienzo, calculo_posibles(nodo_comienzo, sentido));
    if (nodo_elegido != -1) {
        e.enviar(nodo_comienzo, nodo_elegido, 0, false);
    } else {
        enviar_a_todos(e, nodo_comienzo, -1, 0, false);
    }
    return e.correr([&](const paquetes& paq_aux) {
        int d = paq_aux.destino, o = paq_aux.origen;
        if (d == nodo_final) {
            return Motivo::Destino;
        }
        int sentido_d = situacion(d, nodo_final);
        int elegido = aleatorio(sentido_d, d, calculo_posibles(d, sentido_d));
        if (elegido != -1) {
            e.enviar(d, elegido, paq_aux.contador);
            return Motivo::Ninguno;
        }
        // No suitable link: flood on every link but the one back, and back along a single link.
        int enlaces = 0, ultimo = -1;
        for (int i = 0; i < NODOS; ++i) {
            if (grafo[d][i] == 1) {
                ++enlaces;
                ultimo = i;
                if (i != o && !e.enviar(d, i, paq_aux.contador)) {
                    return Motivo::Ninguno;
                }
            }
        }
        if (enlaces == 1) {
            e.enviar(d, ultimo, paq_aux.contador);
        }
        return Motivo::Ninguno;
    });
}

std::int64_t paquetes_hasta_ahora() {
    return en_curso != nullptr ? en_curso->total_paquetes : ultima_ejecucion.total_paquetes;
}

void fijar_saltos(int n) { saltos = n; }

void fijar_cuenta_inicial(std::int64_t cuenta) { cuenta_inicial = cuenta; }

std::int64_t cuenta_de_partida() { return cuenta_inicial; }

int saltos_origen() { return saltos; }

const Metodo METODOS[NUM_METODOS] = {
    {1, N_("1-. Inundación simple."), N_("simple"), inundacion1, true},
    {2, N_("2-. Inundación mejorado."), N_("mejorado"), inundacion2, true},
    {3, N_("3-. Inundación selectiva."), N_("selectiva"), inundacion3, false},
    {4, N_("4-. Inundación aleatoria."), N_("aleatoria"), inundacion4, false},
};

const Metodo* metodo_numero(int numero) {
    for (const Metodo& m : METODOS) {
        if (m.numero == numero) {
            return &m;
        }
    }
    return nullptr;
}

namespace {

// Runs the method from its start, and again from its start as often as the user goes back.
std::int64_t correr_con_vueltas(const Metodo& m, int nodo_comienzo, int nodo_final) {
    std::int64_t total = 0;
    do {
        repeticion.rehacer = false;
        repetir_sorteos();
        total = m.inundacion(nodo_comienzo, nodo_final);
    } while (repeticion.rehacer);
    return total;
}

// The marker of a run that has ended, from the one it started with.
plataforma::Marcador marcador_final(plataforma::Marcador m) {
    m.transmitidos = ultima_ejecucion.total_paquetes;
    m.en_vuelo = 0;
    m.pasada = ultima_ejecucion.pasadas;
    m.pausas = ultima_ejecucion.pausas;
    m.reloj = primer_sorteo();
    marcar_linea(m);
    return m;
}

} // namespace

std::int64_t inundar(int metodo, int nodo_comienzo, int nodo_final) {
    const Metodo* m = metodo_numero(metodo);
    if (m == nullptr) {
        return -1;
    }
    repeticion = Repeticion{};
    repeticion.metodo = m;
    olvidar_sorteos();
    const plataforma::Marcador inicio = marcador_de(nodo_comienzo, nodo_final);
    plataforma::empezar_animacion(inicio);
    const std::int64_t total = correr_con_vueltas(*m, nodo_comienzo, nodo_final);
    repeticion.terminada = true;
    plataforma::terminar_animacion(marcador_final(inicio));
    // Method 4's draws and the checkpoints are there still, for going back through the run.
    hecha = Hecha{m, nodo_comienzo, nodo_final, std::move(repeticion)};
    repeticion = Repeticion{};
    return total;
}

bool volver_a_la_ejecucion(std::int64_t pasada) {
    if (hecha.metodo == nullptr || ultima_ejecucion.pasadas == 0) {
        return false;
    }
    const ResumenEjecucion mostrada = ultima_ejecucion;
    repeticion = std::move(hecha.repeticion);
    repeticion.rehacer = false;
    repeticion.hasta_pasada =
        std::clamp(pasada, primera_posible(repeticion.puntos), mostrada.pasadas);
    repeticion.desde = punto_antes_de(repeticion.puntos, repeticion.hasta_pasada);
    const plataforma::Marcador inicio = marcador_de(hecha.origen, hecha.destino);
    plataforma::empezar_animacion_retenida(inicio);
    correr_con_vueltas(*hecha.metodo, hecha.origen, hecha.destino);
    const bool cerrada = ultima_ejecucion.fin == FinEjecucion::VentanaCerrada;
    ultima_ejecucion = mostrada;
    if (cerrada) {
        ultima_ejecucion.fin = FinEjecucion::VentanaCerrada;
    }
    plataforma::terminar_animacion(marcador_final(inicio));
    hecha.repeticion = std::move(repeticion);
    repeticion = Repeticion{};
    return true;
}

void tomar_puntos(bool si) { con_puntos = si; }

std::size_t memoria_de_puntos() {
    return repeticion.metodo != nullptr ? repeticion.puntos.bytes : hecha.repeticion.puntos.bytes;
}

void limitar_puntos(std::size_t bytes) { puntos_bytes_maximos = bytes; }

void olvidar_ejecucion() {
    hecha = Hecha{};
    olvidar_sorteos();
}
