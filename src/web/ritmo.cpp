// The pace of a run for the page's race (comparar.js), from the rule the dialogue's runs keep:
// built alone as ritmo.wasm, a few hundred bytes that need nothing from the page, so that the
// race's frames come as a run's passes do without a second copy of the rule in JavaScript.

#include "platform/ritmo.h"

namespace plt = plataforma;

extern "C" {

// The power of two of the pause, taken into the scale of + and -.
int ritmo_potencia(int potencia) { return plt::potencia_en_escala(potencia); }

int ritmo_pausa(int pausa_sistema_ms, int potencia) {
    return plt::pausa_con_potencia(pausa_sistema_ms, potencia);
}

// When the next frame is due, on the page's clock (performance.now()); `contado` is 0 when the
// count starts afresh (the race set going, its speed changed).
double ritmo_plazo(int contado, double plazo_ms, int pausa_ms, double ahora_ms) {
    return plt::siguiente_plazo(contado != 0, plazo_ms, pausa_ms, ahora_ms);
}
}
