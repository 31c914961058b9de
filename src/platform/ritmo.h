#pragma once

// The pace of an animation, as a run in the dialogue and the page's race keep it: the pause of
// a pass is the system's times a power of two, and each pass ends at a deadline of its own.

#include <algorithm>

namespace plataforma {

// The powers of two that + and - take the pause to: from 1/8 of the system's (15 ms of 120) to
// 8 times it (960 ms).
constexpr int VELOCIDAD_MINIMA = -3;
constexpr int VELOCIDAD_MAXIMA = 3;

// The pause at `potencia`, taken into VELOCIDAD_MINIMA..VELOCIDAD_MAXIMA.
constexpr int pausa_con_potencia(int pausa_sistema_ms, int potencia) {
    potencia = std::clamp(potencia, VELOCIDAD_MINIMA, VELOCIDAD_MAXIMA);
    return potencia < 0 ? pausa_sistema_ms >> -potencia : pausa_sistema_ms << potencia;
}

// When the next pass ends, on the clock that gives `ahora`: a pause after the last deadline, so
// that the time spent drawing does not add up. With no deadline counted yet (`contado` false),
// or once more than a pause behind (the machine was busy), the count starts again from now.
constexpr long long siguiente_plazo(bool contado, long long plazo_ms, int pausa,
                                    long long ahora) {
    if (!contado || plazo_ms + pausa < ahora) {
        plazo_ms = ahora;
    }
    return plazo_ms + pausa;
}

} // namespace plataforma
