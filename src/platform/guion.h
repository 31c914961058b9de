#pragma once

// The scripted back end: keys from a list, a simulated clock that waits advance without
// sleeping, and the framebuffer left readable. The tests and the batch program run on it.

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "backend.h"

namespace plataforma {

class BackendGuion : public Backend {
  public:
    explicit BackendGuion(std::int64_t segundo_inicial = 0)
        : inicio_ms_(segundo_inicial * 1000LL) {}

    // Keys: every character of `texto` as a key, '\n' as Enter.
    void teclear(std::string_view texto);
    void pulsar(Tecla tecla) { teclas_.push_back(tecla); }
    // During the wait number `espera` (counted from 1), a key arrives (Esc, say).
    void tecla_en_espera(std::int64_t espera, Tecla tecla) {
        en_espera_.push_back({espera, tecla});
    }
    // A key arrives when the simulated clock reads `ms` (from its start, in the order given): a
    // wait under way then ends at that moment with it, as the window's wait wakes on a key.
    void tecla_a_los_ms(long long ms, Tecla tecla) { a_los_ms_.push_back({ms, tecla}); }
    // The clock reads these seconds, one a call, before it goes back to the simulated time.
    void segundos_fijados(std::vector<std::int64_t> s) {
        segundos_fijados_.assign(s.begin(), s.end());
    }
    // Keys typed while the program pauses: every wait takes the next key of the list, and once
    // the list is exhausted a wait reports the end of input, as a closed window would. Off by
    // default: the keys wait for the next read.
    void teclas_durante_esperas(bool si) { teclas_durante_esperas_ = si; }
    // Makes `abrir` fail with this text.
    void fallar_al_abrir(std::string texto) { fallo_ = std::move(texto); }
    // Called at every present, after the frame is complete (the batch program records it).
    std::function<void(const Framebuffer&)> al_presentar;
    // Called with every marker shown.
    std::function<void(const Marcador&)> al_marcar;
    // Called with every state of the question waiting.
    std::function<void(const Pregunta&)> al_preguntar;
    // Called the first time a key is read and none is left: what is presented by then is what
    // a window would show while it waits for the next key.
    std::function<void()> al_acabar_las_teclas;

    bool abrir(std::string& error) override;
    void cerrar() override { abierto_ = false; }
    void presentar(const Framebuffer& fb) override;
    Tecla siguiente_tecla() override;
    std::vector<Tecla> esperar(int ms) override;
    std::int64_t segundos() override;
    long long milisegundos() override { return inicio_ms_ + ms_; }
    void mostrar_marcador(const Marcador& m) override;
    void mostrar_pregunta(const Pregunta& p) override {
        if (al_preguntar) {
            al_preguntar(p);
        }
    }

    bool abierto() const { return abierto_; }
    int aperturas() const { return aperturas_; }
    std::int64_t esperas() const { return esperas_; }
    const Marcador& marcador() const { return marcador_; }
    long long ms_esperados() const { return ms_; }
    std::size_t teclas_pendientes() const { return teclas_.size(); }

  private:
    struct Programada {
        std::int64_t espera;
        Tecla tecla;
    };
    std::deque<Tecla> teclas_;
    std::deque<Programada> en_espera_;
    struct EnElReloj {
        long long ms;
        Tecla tecla;
    };
    std::deque<EnElReloj> a_los_ms_;
    std::deque<std::int64_t> segundos_fijados_;
    std::string fallo_;
    Marcador marcador_;
    long long inicio_ms_;
    long long ms_ = 0;
    std::int64_t esperas_ = 0;
    int aperturas_ = 0;
    bool abierto_ = false;
    bool teclas_durante_esperas_ = false;
};

// Every character of `texto` as a key ('\n' as Enter), for building key lists.
Tecla caracter(char32_t c);

} // namespace plataforma
