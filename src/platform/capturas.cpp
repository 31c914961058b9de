#include "capturas.h"

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "animacion.h"
#include "graficos.h"
#include "idioma/idioma.h"

namespace plataforma {

namespace {

// A picture held by the user does not stretch the recording past this.
constexpr long long MAYOR_CUADRO_MS = 1000;

struct EstadoCapturas {
    const Capturas* formas = nullptr;
    bool grabando = false;
    std::vector<std::uint8_t> pendiente; // the frame on screen, not yet handed to the recording
    long long desde_ms = 0;              // when it was shown
    int ancho = ANCHO;                   // of the recording's frames
};

EstadoCapturas estado;

// The picture as seen, at the recording's width: a panel that came after the recording began
// is left out, one that went leaves black.
std::vector<std::uint8_t> vista_grabada() {
    Vista v = vista_de(pantalla_vista());
    if (v.ancho == estado.ancho) {
        return std::move(v.pixeles);
    }
    std::vector<std::uint8_t> p(std::size_t(estado.ancho) * ALTO, BLACK);
    const int n = std::min(v.ancho, estado.ancho);
    for (int y = 0; y < ALTO; ++y) {
        std::copy_n(&v.pixeles[std::size_t(y) * std::size_t(v.ancho)], n,
                    &p[std::size_t(y) * std::size_t(estado.ancho)]);
    }
    return p;
}

// A recording of method 4's run says the clock second it drew from, to make it again with
// `inundar --reloj`.
std::string con_reloj(const std::string& aviso) {
    const std::int64_t reloj = marcador_mostrado().reloj;
    return reloj < 0 || aviso.empty()
               ? aviso
               : aviso + " · " + idioma::rellenar(_("reloj {}"), {std::to_string(reloj)});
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
    Vista v = vista_de(pantalla_vista());
    estado.ancho = v.ancho;
    estado.grabando = estado.formas->empezar_grabacion(v.ancho, aviso);
    estado.pendiente.clear();
    if (estado.grabando) {
        estado.pendiente = std::move(v.pixeles);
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
        avisar(estado.formas->guardar_pantalla(pantalla_vista()));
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
    std::vector<std::uint8_t> vista = vista_grabada();
    if (vista == estado.pendiente) {
        return; // the same picture again: it is simply shown longer
    }
    if (!dar_pendiente(ahora)) {
        acabar(); // a write failed: said now, not after the whole demonstration
        return;
    }
    estado.pendiente = std::move(vista);
    estado.desde_ms = ahora;
}

void terminar_grabacion() {
    if (!estado.grabando) {
        return;
    }
    const bool sigue = dar_pendiente(backend().milisegundos());
    // What was drawn since the last present (the result line, say) closes the recording, shown
    // by the hold of the GIF's last frame. Explain mode's marks are drawn only as the screen is
    // shown: with the mode on, the recording ends with what was shown last.
    const std::vector<std::uint8_t> vista = vista_grabada();
    if (sigue && vista != estado.pendiente) {
        estado.formas->cuadro(vista.data(), 0);
    }
    acabar();
}

void reiniciar_capturas() { estado = EstadoCapturas{}; }

} // namespace plataforma
