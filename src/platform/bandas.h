#pragma once

// What the window writes outside the picture, laid out: in full screen the band over the
// picture ("pausa" and the notice) and the one under it (the run's figures), in presenter mode
// the column beside it. Every text is made to fit its room, cut with "…" where it does not; the
// window only paints them. With the layout check on (rotulos.h) each text is watched as laid out.

#include <string>
#include <string_view>
#include <vector>

#include "backend.h"

namespace plataforma {

// What the bands tell: the run held or not, the notice (empty for none), the figures one by one
// ("pausa" left out) and presenter mode's lines.
struct LoQueDicenLasBandas {
    bool en_pausa = false;
    std::string aviso;
    std::vector<std::string> cifras;
    std::vector<std::string> columna;
};

// A text to write in the console's font `letra` times larger, its top left corner at (x, y), in
// one of the palette's colours.
struct TextoDeBanda {
    int x, y, letra, color;
    std::u32string texto;
};

// The parts of the edited network's line, which the bands wrap as they wrap a run's figures.
std::vector<std::string> partes_de(const std::string& linea);

// The code points of a UTF-8 text; a byte that starts no character is '?'.
std::u32string codigos(std::string_view texto);

// `texto` in at most `letras` whole characters, "…" where it is cut. A file path in it (a word
// with a '/') loses its beginning first, as its end names the file; what is still too long
// loses its end.
std::u32string recortado(std::u32string_view texto, int letras);

// The bands over and under the picture of a screen `ancho` x `alto` laid out as `d` (with
// bands: d.letra > 0).
std::vector<TextoDeBanda> textos_de_bandas(int ancho, int alto, const Disposicion& d,
                                           const LoQueDicenLasBandas& dicen);
// Presenter mode's column, from d.columna to the right edge of a screen `ancho` x `alto`.
std::vector<TextoDeBanda> textos_de_columna(int ancho, int alto, const Disposicion& d,
                                            const LoQueDicenLasBandas& dicen);

} // namespace plataforma
