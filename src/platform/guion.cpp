/*
 * Replays scripted keys against a clock that only waits move forward. Reads take from one queue; a
 * wait first looks for keys due by the clock, then for those tied to its number. segundos and
 * milisegundos both derive from the time those waits add up.
 */
#include "guion.h"

#include <algorithm>
#include <utility>

namespace plataforma {

Tecla caracter(char32_t c) { return {TipoTecla::Caracter, c}; }

void BackendGuion::teclear(std::string_view texto) {
    for (unsigned char c : texto) {
        pulsar(caracter(c));
    }
}

bool BackendGuion::abrir(std::string& error) {
    if (!fallo_.empty()) {
        error = fallo_;
        return false;
    }
    abierto_ = true;
    ++aperturas_;
    return true;
}

void BackendGuion::presentar(const Framebuffer& fb) {
    if (al_presentar) {
        al_presentar(fb);
    }
}

Tecla BackendGuion::siguiente_tecla() {
    if (teclas_.empty()) {
        if (al_acabar_las_teclas) {
            // Emptied before it runs, so later reads past the end do not call it again.
            std::exchange(al_acabar_las_teclas, nullptr)();
        }
        return {TipoTecla::FinEntrada, 0};
    }
    Tecla t = teclas_.front();
    teclas_.pop_front();
    return t;
}

std::vector<Tecla> BackendGuion::esperar(int ms) {
    ++esperas_;
    std::vector<Tecla> recibidas;
    if (!a_los_ms_.empty() && a_los_ms_.front().ms <= ms_ + ms) {
        // With the clock at 100, a wait of 50 and a key at 120, the clock stops at 120; max keeps
        // an overdue key from turning it back.
        ms_ = std::max(ms_, a_los_ms_.front().ms);
        while (!a_los_ms_.empty() && a_los_ms_.front().ms <= ms_) {
            recibidas.push_back(a_los_ms_.front().tecla);
            a_los_ms_.pop_front();
        }
        return recibidas;
    }
    ms_ += ms;
    if (teclas_durante_esperas_) {
        recibidas.push_back(siguiente_tecla());
    }
    // A wait cut short above still counts, so <= delivers its keys at the next full one.
    while (!en_espera_.empty() && en_espera_.front().espera <= esperas_) {
        recibidas.push_back(en_espera_.front().tecla);
        en_espera_.pop_front();
    }
    return recibidas;
}

void BackendGuion::mostrar_marcador(const Marcador& m) {
    marcador_ = m;
    if (al_marcar) {
        al_marcar(m);
    }
}

std::int64_t BackendGuion::segundos() {
    if (!segundos_fijados_.empty()) {
        std::int64_t s = segundos_fijados_.front();
        segundos_fijados_.pop_front();
        return s;
    }
    return static_cast<std::int64_t>((inicio_ms_ + ms_) / 1000);
}

} // namespace plataforma
