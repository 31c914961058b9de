#include "animacion.h"

#include <algorithm>
#include <cstdio>

namespace plataforma {

namespace {

// The pause is the system's times 2 to this power: from 1/8 (15 ms) to 8 (960 ms).
constexpr int VELOCIDAD_MINIMA = -3;
constexpr int VELOCIDAD_MAXIMA = 3;

struct EstadoAnimacion {
    int potencia = 0;
    bool retenida = false;    // Space held the picture
    bool paso_a_paso = false; // held, and the right arrow let one pass go
    bool con_plazo = false;   // the deadline below counts
    long long plazo_ms = 0;   // when the current pass ends, on the back end's clock
};

EstadoAnimacion estado;

void mostrar(Marcador m, int pausa_sistema_ms) {
    m.pausa_sistema_ms = pausa_sistema_ms;
    m.pausa_ms = pausa_actual_ms(pausa_sistema_ms);
    m.en_pausa = estado.retenida;
    backend().mostrar_marcador(m);
}

// Applies a speed key; false for any other key.
bool velocidad(const Tecla& t) {
    if (t.tipo != TipoTecla::Caracter) {
        return false;
    }
    if (t.caracter == U'+') {
        estado.potencia = std::max(estado.potencia - 1, VELOCIDAD_MINIMA);
    } else if (t.caracter == U'-') {
        estado.potencia = std::min(estado.potencia + 1, VELOCIDAD_MAXIMA);
    } else if (t.caracter == U'0') {
        estado.potencia = 0;
    } else {
        return false;
    }
    // A new speed counts from now on.
    estado.con_plazo = false;
    return true;
}

bool es_espacio(const Tecla& t) { return t.tipo == TipoTecla::Caracter && t.caracter == U' '; }

// Waits for keys while the picture is held, until one lets the run go on.
Orden retener(int pausa_sistema_ms, const Marcador& m) {
    estado.retenida = true;
    estado.paso_a_paso = false;
    mostrar(m, pausa_sistema_ms);
    for (;;) {
        Tecla t = backend().siguiente_tecla();
        if (t.tipo == TipoTecla::FinEntrada) {
            return Orden::Cerrar;
        }
        if (t.tipo == TipoTecla::Escape) {
            return Orden::Interrumpir;
        }
        if (es_espacio(t)) {
            estado.retenida = false;
            estado.con_plazo = false;
            mostrar(m, pausa_sistema_ms);
            return Orden::Seguir;
        }
        if (t.tipo == TipoTecla::Derecha) {
            estado.paso_a_paso = true;
            return Orden::Seguir;
        }
        if (t.tipo == TipoTecla::Izquierda || t.tipo == TipoTecla::Inicio) {
            // The run replays itself to that pass, whose pause holds again.
            estado.paso_a_paso = true;
            return t.tipo == TipoTecla::Izquierda ? Orden::Anterior : Orden::Primera;
        }
        if (velocidad(t)) {
            mostrar(m, pausa_sistema_ms);
        }
    }
}

// The keys that came during a wait, in order; Esc and the end of input first of all.
Orden atender(const std::vector<Tecla>& recibidas, int pausa_sistema_ms, const Marcador& m) {
    Tecla urgente = tecla_de_pausa(recibidas);
    if (urgente.tipo == TipoTecla::FinEntrada) {
        return Orden::Cerrar;
    }
    if (urgente.tipo == TipoTecla::Escape) {
        return Orden::Interrumpir;
    }
    for (const Tecla& t : recibidas) {
        if (es_espacio(t)) {
            return retener(pausa_sistema_ms, m);
        }
        if (velocidad(t)) {
            mostrar(m, pausa_sistema_ms);
        }
    }
    return Orden::Seguir;
}

} // namespace

std::string texto_marcador(const Marcador& m) {
    if (m.metodo == nullptr) {
        return "";
    }
    long long centesimas = static_cast<long long>(m.pausas) * m.pausa_sistema_ms / 10;
    char texto[200];
    int n = std::snprintf(texto, sizeof texto,
                          "%d %s · %d → %d · %ld transmitidos · %ld en vuelo · pasada %ld"
                          " · %lld.%02lld s",
                          m.numero_metodo, m.metodo, m.origen, m.destino,
                          static_cast<long>(m.transmitidos), static_cast<long>(m.en_vuelo),
                          m.pasada, centesimas / 100, centesimas % 100);
    std::string s(texto, static_cast<std::size_t>(std::max(n, 0)));
    if (m.pausa_ms != m.pausa_sistema_ms) {
        s += " · " + std::to_string(m.pausa_ms) + " ms por pasada";
    }
    if (m.en_pausa) {
        s += " · pausa";
    }
    return s;
}

int pausa_actual_ms(int pausa_sistema_ms) {
    return estado.potencia < 0 ? pausa_sistema_ms >> -estado.potencia
                               : pausa_sistema_ms << estado.potencia;
}

void empezar_animacion(const Marcador& m) {
    estado.retenida = false;
    estado.paso_a_paso = false;
    estado.con_plazo = false;
    mostrar(m, m.pausa_sistema_ms);
}

Orden pausa_animacion(int pausa_sistema_ms, bool dibujada, const Marcador& m) {
    if (estado.paso_a_paso) {
        // One drawing pass was let go; an arrival pass shows nothing new and is not held.
        if (!dibujada) {
            return Orden::Seguir;
        }
        presentar_pantalla();
        return retener(pausa_sistema_ms, m);
    }
    presentar_pantalla();
    mostrar(m, pausa_sistema_ms);
    const long long ahora = backend().milisegundos();
    const int pausa = pausa_actual_ms(pausa_sistema_ms);
    // The n-th pass ends at the run's start plus n pauses, so that time spent drawing does not
    // add up; once far behind (the machine was busy), the count starts again from now.
    if (!estado.con_plazo || estado.plazo_ms + pausa < ahora) {
        estado.plazo_ms = ahora;
        estado.con_plazo = true;
    }
    estado.plazo_ms += pausa;
    int espera = static_cast<int>(std::max(0LL, estado.plazo_ms - ahora));
    return atender(backend().esperar(espera), pausa_sistema_ms, m);
}

void terminar_animacion(const Marcador& m) {
    estado.retenida = false;
    estado.paso_a_paso = false;
    estado.con_plazo = false;
    mostrar(m, m.pausa_sistema_ms);
}

void reiniciar_animacion() { estado = EstadoAnimacion{}; }

} // namespace plataforma
