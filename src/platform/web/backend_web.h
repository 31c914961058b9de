#pragma once

// The page back end: the 640 x 480 picture in a canvas of the page, keys from the page's
// keyboard handlers and its on-page keypad, and the end of input when the page asks the
// dialogue to stop (another network was chosen). The browser is reached only through the
// functions of backend_web.js; every wait yields to the browser, which runs the page meanwhile.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "../backend.h"
#include "../capturas.h"

namespace plataforma {

// The run of the figures shown last: its method (0 for none yet), pair, clock (-1 for a method
// that draws nothing) and the pass it is held at (-1 when it is not held).
struct RecorridoMostrado {
    int metodo = 0;
    int origen = -1;
    int destino = -1;
    std::int64_t reloj = -1;
    std::int64_t pasada = -1;
};

class BackendWeb : public Backend {
  public:
    bool abrir(std::string& error) override;
    void cerrar() override;
    void presentar(const Framebuffer& fb) override;
    Tecla siguiente_tecla() override;
    std::vector<Tecla> esperar(int ms) override;
    std::int64_t segundos() override;
    long long milisegundos() override;
    void mostrar_marcador(const Marcador& m) override;
    void mostrar_pregunta(const Pregunta& p) override;

    // The last run whose figures were shown, for the page's link; forgotten with the network.
    const RecorridoMostrado& recorrido() const { return recorrido_; }
    void olvidar_recorrido() { recorrido_ = {}; }

  private:
    // Sends what changed since the last frame: the balls' squares, or what differs in the
    // rectangle around all.
    void pintar_cambios(const Framebuffer& fb);
    // Sends the rectangle `r` of the picture, and keeps it as shown.
    void enviar(const Framebuffer& fb, const Rect& r);
    // Sends the parts of `r` that differ from the picture shown.
    void enviar_lo_distinto(const Framebuffer& fb, const Rect& r);
    // Explain mode's panel, drawn beside the picture when it changed; hidden when null.
    void mostrar_panel(const Panel* panel);

    // Whether the page has asked the dialogue to stop: from then on input has ended.
    bool terminada_ = false;
    bool primera_ = true;
    // The picture as the page shows it, in colour numbers.
    std::vector<std::uint8_t> mostrada_;
    RecorridoMostrado recorrido_;
    // The panel shown, empty when none is.
    std::vector<std::uint8_t> panel_;
    // Whether predicting was on when the page was last told.
    bool prediccion_dicha_ = false;
    // Presenter mode's state and lines as the page was last told them.
    bool presentador_dicho_ = false;
    std::string cifras_dichas_;
};

// The page's log of the run: a new run (no line kept), one line of a pass about a node, and the
// lines of the passes after `pasada` taken back.
void relato_nuevo_en_la_pagina();
void linea_en_la_pagina(std::int64_t pasada, int nodo, std::string_view texto);
void relato_hasta_en_la_pagina(std::int64_t pasada);

// The page's table of the run, a row per pass: a pass's figures, and the rows of the passes after
// `pasada` taken away (all of them for 0).
void fila_en_la_pagina(std::int64_t pasada, std::int64_t en_vuelo, std::int64_t transmitidos,
                       std::int64_t entregas);
void filas_hasta_en_la_pagina(std::int64_t pasada);

// What the page does with F12 and F9: the browser downloads the picture, and the recording as
// an animated GIF, both named with the date and time.
const Capturas& capturas_de_la_pagina();

// The browser downloads `texto` as a text file called `nombre`.
void descargar_texto(const std::string& texto, const std::string& nombre);
// The page is told the text of the network as now edited.
void avisar_red_editada(const std::string& texto);

} // namespace plataforma
