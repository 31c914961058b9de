#include "capturas.h"

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "animacion.h"

namespace plataforma {

namespace {

// A picture held by the user does not stretch the recording past this.
constexpr long long MAYOR_CUADRO_MS = 1000;

struct EstadoCapturas {
    const Capturas* formas = nullptr;
    bool grabando = false;
    std::vector<std::uint8_t> pendiente; // the frame on screen, not yet handed to the recording
    long long desde_ms = 0;              // when it was shown
};

EstadoCapturas estado;

// A recording of method 4's run says the clock second it drew from, to make it again with
// `inundar --reloj`.
std::string con_reloj(const std::string& aviso) {
    const std::int64_t reloj = marcador_mostrado().reloj;
    return reloj < 0 || aviso.empty() ? aviso : aviso + " · reloj " + std::to_string(reloj);
}

// Every frame goes with the time it was shown, however short: the GIF takes a frame too short
// to be seen together with the next, and keeps its time. False when the recording could not
// take the frame.
bool dar_pendiente(long long ahora) {
    long long ms = std::min(ahora - estado.desde_ms, MAYOR_CUADRO_MS);
    if (!estado.pendiente.empty()) {
        return estado.formas->cuadro(estado.pendiente.data(), static_cast<int>(ms));
    }
    return true;
}

void acabar() {
    estado.grabando = false;
    estado.pendiente.clear();
    avisar(con_reloj(estado.formas->terminar_grabacion()));
}

void empezar() {
    std::string aviso;
    estado.grabando = estado.formas->empezar_grabacion(aviso);
    estado.pendiente.clear();
    if (estado.grabando) {
        const Framebuffer& fb = pantalla();
        estado.pendiente.assign(fb.pixeles.begin(), fb.pixeles.end());
        estado.desde_ms = backend().milisegundos();
    }
    avisar(con_reloj(aviso));
}

} // namespace

std::string nombre_con_la_hora(const char* extension) {
    std::time_t ahora = std::time(nullptr);
    std::tm local{};
    localtime_r(&ahora, &local);
    char base[32];
    std::strftime(base, sizeof base, "grafo-%Y-%m-%d-%H%M%S", &local);
    return std::string(base) + extension;
}

void usar_capturas(const Capturas* capturas) { estado.formas = capturas; }

bool atender_captura(const Tecla& t) {
    if (t.tipo != TipoTecla::F12 && t.tipo != TipoTecla::F9) {
        return false;
    }
    if (estado.formas == nullptr) {
        return true;
    }
    if (t.tipo == TipoTecla::F12) {
        avisar(estado.formas->guardar_pantalla(pantalla()));
    } else if (estado.grabando) {
        terminar_grabacion();
    } else {
        empezar();
    }
    return true;
}

void grabar_presentada() {
    if (!estado.grabando) {
        return;
    }
    const long long ahora = backend().milisegundos();
    const Framebuffer& fb = pantalla();
    if (std::equal(fb.pixeles.begin(), fb.pixeles.end(), estado.pendiente.begin())) {
        return; // the same picture again: it is simply shown longer
    }
    if (!dar_pendiente(ahora)) {
        acabar(); // a write failed: said now, not after the whole demonstration
        return;
    }
    estado.pendiente.assign(fb.pixeles.begin(), fb.pixeles.end());
    estado.desde_ms = ahora;
}

void terminar_grabacion() {
    if (!estado.grabando) {
        return;
    }
    const bool sigue = dar_pendiente(backend().milisegundos());
    // What was drawn since the last present (the result line, say) closes the recording, shown
    // by the hold of the GIF's last frame.
    const Framebuffer& fb = pantalla();
    if (sigue && !std::equal(fb.pixeles.begin(), fb.pixeles.end(), estado.pendiente.begin())) {
        estado.formas->cuadro(fb.pixeles.data(), 0);
    }
    acabar();
}

void reiniciar_capturas() { estado = EstadoCapturas{}; }

} // namespace plataforma
