#pragma once

// The pauses of the animation and what the user can do during them: hold the picture, go one
// pass forward or back, change the speed. Every back end reports its keys; this is the one
// place that gives them a meaning while a run animates.

#include <cstdint>
#include <string>
#include <vector>

#include "backend.h"

namespace plataforma {

// What a pause tells the run that paused.
enum class Orden {
    Seguir,      // go on with the next pass
    Interrumpir, // Esc: stop the run
    Cerrar,      // the window was closed: stop the run and the program
    IrA,         // hold at drawing pass `pasada_pedida()`, back or forward
};

// The pass the last `Orden::IrA` asked for, as the key gave it: the run keeps it within the
// passes it can show.
std::int64_t pasada_pedida();

// The one way to go to a pass of a run: the key a front end sends (a slider, a clicked line of
// the log) to hold the run at drawing pass `pasada`, whether it is playing or held, or to go back
// to it from the result; the nearest pass the run can show when it has no such pass.
Tecla tecla_de_pasada(std::int64_t pasada);

// What a run's screen is doing, for a view beside it (the page's log of the run).
enum class Momento {
    Empieza, // a new run starts (a run made again to show one of its passes is none)
    Muestra, // the screen shows a pass, or the run's end: every event so far is of a pass shown
};
// From now on, `al_animar` hears those moments with the run's figures; none, as at start, for
// nobody.
void usar_al_animar(void (*al_animar)(Momento momento, const Marcador& m));

// "2 mejorado · 0 → 2 · 4 transmitidos · 2 en vuelo · pasada 15 · 1.80 s", then method 4's
// clock ("reloj 1766400000"), the speed when it is not the system's and "pausa" while held;
// empty when no run is on.
std::string texto_marcador(const Marcador& m);
// The same figures one by one, for a screen that shows them a line each.
std::vector<std::string> partes_marcador(const Marcador& m);

// The speed the next pauses use, from 1/8 to 8 times the system's pause, in halvings.
int pausa_actual_ms(int pausa_sistema_ms);

// The next key, for a held run and for a prompt: one that came and was left for what follows
// (the keys after the one that held the run, the answer typed during a run made again from the
// repeat question), else the back end's.
Tecla proxima_tecla();

// A run begins: the first pause is timed from now, and nothing is held.
void empezar_animacion(const Marcador& m);
// A run made again to show one of its passes: the first pass it draws holds, as after the
// right arrow.
void empezar_animacion_retenida(const Marcador& m);

// One pause at the end of a pass: shows the screen, updates the marker and waits until the
// pass's deadline (the run's start plus its pauses so far), taking the keys that came. Space
// holds the picture until Space again; while held, the right arrow goes on to the next drawing
// pass and holds again (an arrival pass, `dibujada` false, is passed through at once), the left
// arrow and Home ask for the previous and the first pass; Page Up and Page Down, held or not, ask
// for the pass 10 before or after, End for the furthest made, `tecla_de_pasada` for its own;
// + and - halve and double the pause, 0 brings back the system's. Esc and the end of input stop
// the run, held or not.
Orden pausa_animacion(int pausa_sistema_ms, bool dibujada, const Marcador& m);

// The run has ended: the marker shows its last figures, nothing is held, and no pass is left
// for the next run to hold at.
void terminar_animacion(const Marcador& m);

// Shows the last marker again with this notice for a few seconds; nothing when it is empty.
void avisar(const std::string& aviso);

// F1: the table of the keys over the picture until the next key, which it takes and returns;
// then the picture as it was. F12 and F9 meanwhile act on the screen with the table.
Tecla mostrar_ayuda();

// At the prompts, the keys that go to a pass call `volver` with the pass they ask for, counted
// back from the last run's last pass (the left arrow and End: that pass; Home: the first; Page
// Up: 10 before it), before the prompt waits on; none (as at start) leaves them without effect.
void usar_vuelta(bool (*volver)(std::int64_t pasada));
// A key that goes to a pass at a prompt: true when `t` is one, which `volver` then took.
bool volver_atras(const Tecla& t);
// The marker shown last: the run's figures, or none.
const Marcador& marcador_mostrado();
// The figures of the pass the screen shows, from the start of its pause on, before the marker
// shows them; those of the last pause after the run.
const Marcador& marcador_en_pantalla();
// No run's figures any more: the menu is shown.
void quitar_marcador();
// What the network is, once it was edited, for the marker to show while no run is on ("" as at
// start: nothing).
void describir_red(const std::string& texto);
// From now on, the table of F1 names the keys as the web page takes them.
void ayuda_de_la_pagina();
// From now on, the table of F1 names the keys of editing the network too.
void ayuda_de_edicion();

// Explain mode, which F2 turns on and off at any time; off at every start. While it is on, every
// screen is shown with the marks of the function given to `usar_explicacion` drawn over a copy
// of it, and the panel it draws beside it: the picture the program draws stays the design's.
bool explicando();
void alternar_explicacion();
void usar_explicacion(void (*marcar)(Framebuffer& copia, Panel& panel));
// While `si`, the mode shows its panel but no marks over the picture (F1's table is up).
void tapar_marcas(bool si);
// The screen as last shown: with explain mode's marks and panel while the mode is on, what F12
// and F9 keep.
const Framebuffer& pantalla_vista();

// From now on every run's clock starts at the second `reloj` and goes on with the run's
// animation, one second for every second of its pauses at the system's length, however fast,
// held or stepped the run is shown: method 4 then draws as inundar --reloj draws. -1: the back
// end's calendar again, as at program start.
void fijar_reloj(std::int64_t reloj);

// Predicting, which F3 turns on and off at any time; off at every start. While it is on, the
// dialogue asks how many packets the user expects before each run, and shows the guess beside
// the result. The key changes no screen: a notice says it was heard.
bool prediciendo();
void alternar_prediccion();
// For a front end with a control of its own for it (the page's box), no notice.
void fijar_prediccion(bool si);

// Presenter mode, for a projector, which F5 turns on and off (and Esc at a prompt, where it
// means nothing else); off at every start. While it is on the back end shows the picture as large
// as the screen allows with the run's figures in large type beside it, and a wireless
// presenter's keys drive a run: Page Down holds it, then goes on a pass at a time; Page Up goes
// to the pass before; B and '.' (which some presenters send) pause and resume. Outside the mode
// those keys mean what they always did. The picture the program draws stays the design's.
bool presentando();
void alternar_presentador();
// A key at a prompt that presenter mode takes: F5, Esc while the mode is on (after editing the
// network has had its turn), the presenter's keys; true when `t` was one.
bool atender_presentador(const Tecla& t);
// The drawing pass whose picture first shows the run's first delivery: the delivery's own pass,
// or, once the run has ended, its last drawing pass when the copy arrived in the final pause,
// which draws nothing; 0 while no picture shows it. Presenter mode tells the delivery from this
// pass on, and the page's timeline marks it here; both name the delivery's own pass.
std::int64_t pasada_que_muestra_la_entrega(const Marcador& m);

// The run's figures a line each, as presenter mode shows them: the pass, in flight, transmitted
// so far, the method, origin → destination, the pass of the first delivery once shown, and how
// the run ended once it has; none when no run is on.
std::vector<std::string> cifras_del_presentador(const Marcador& m);

// The next run holds once it has drawn `pasada` passes, as after Space, to show that pass;
// 0 for none. A fresh start clears it.
void retener_en_la_pasada(std::int64_t pasada);

// Every run from now on holds once it has drawn its first pass, as after Space: nothing moves
// until the user lets it go, for whoever has asked the system for less motion. A pass asked for
// with retener_en_la_pasada is held instead, reached unseen from the first. Off at program
// start; a fresh start turns it off.
void abrir_retenidas(bool si);
bool abriendo_retenidas();

// Back to the system's speed, nothing held, the back end's calendar: as at program start.
void reiniciar_animacion();

} // namespace plataforma
