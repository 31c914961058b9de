#pragma once

// The pace of an animation, as a run in the dialogue and the page's race keep it: the pause of
// a pass is the system's times a power of two, and each pass ends at a deadline of its own.
// The page's race reads these same functions from ritmo.wasm (src/web/ritmo.cpp).

#include <algorithm>

namespace plataforma {

// The powers of two that + and - take the pause to: from 1/8 of the system's (15 ms of 120) to
// 8 times it (960 ms).
constexpr int VELOCIDAD_MINIMA = -3;
constexpr int VELOCIDAD_MAXIMA = 3;

// `potencia` taken into VELOCIDAD_MINIMA..VELOCIDAD_MAXIMA: + at the fastest stays there.
constexpr int potencia_en_escala(int potencia) {
    return std::clamp(potencia, VELOCIDAD_MINIMA, VELOCIDAD_MAXIMA);
}

// The pause at `potencia`, taken into the scale.
constexpr int pausa_con_potencia(int pausa_sistema_ms, int potencia) {
    potencia = potencia_en_escala(potencia);
    return potencia < 0 ? pausa_sistema_ms >> -potencia : pausa_sistema_ms << potencia;
}

// When the next pass ends, on the clock that gives `ahora` (whole milliseconds in the window,
// fractions in the page): a pause after the last deadline, so that the time spent drawing does
// not add up. With no deadline counted yet (`contado` false), or once more than a pause behind
// (the machine was busy, the page hidden), the count starts again from now rather than rushing
// through the passes missed.
template <typename Milisegundos>
constexpr Milisegundos siguiente_plazo(bool contado, Milisegundos plazo, int pausa,
                                       Milisegundos ahora) {
    if (!contado || plazo + pausa < ahora) {
        plazo = ahora;
    }
    return plazo + pausa;
}

} // namespace plataforma
