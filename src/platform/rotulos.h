#pragma once

// The texts as they are drawn, watched for the faults of a layout: a text cut at the edge of its
// place, or drawn over another. Only the tests watch (a language whose texts are longer must
// still fit); with nobody watching, drawing a text costs one test of a pointer.

#include <string>
#include <string_view>
#include <vector>

namespace plataforma {

// Where a text goes: the screen, explain mode's marks over a copy of it, its panel, or the
// window's bands and presenter mode's column outside the picture (in the window's pixels).
enum class Lugar { Pantalla, Marcas, Panel, Bandas };

struct FalloRotulo {
    std::string texto; // the text drawn
    std::string otro;  // the text it went over; empty when it was cut
    Lugar lugar;
    int x, y; // the pixel of its first letter
};

// From now on the texts drawn are watched, and their faults added to `fallos`; null stops it.
void vigilar_rotulos(std::vector<FalloRotulo>* fallos);
bool vigilando_rotulos();
// While set, the marks are drawn where nobody sees them (the help is over the picture).
void apartar_marcas(bool si);
// The texts as they are, kept before a picture is covered and put back with its pixels.
void guardar_rotulos();
void recuperar_rotulos();

// A text drawn from the pixel (x, y), a letter every ANCHO_CELDA pixels, that must end by the
// pixel column `limite` (the right edge of its window or box). The same text drawn again where
// it starts is no fault: it is how a text is updated.
void anotar_rotulo(Lugar lugar, int x, int y, std::u32string_view texto, int limite);
// The same in the font `letra` times larger, in a place `ancho` x `alto` pixels.
void anotar_rotulo_grande(Lugar lugar, int x, int y, std::u32string_view texto, int letra,
                          int ancho, int alto);
// The texts of a rectangle painted over (a window cleared, a box drawn) are gone.
void borrar_rotulos(Lugar lugar, int x1, int y1, int x2, int y2);
// The texts of a rectangle moved up by `dy` pixels (the window scrolled); those that leave it
// are gone.
void subir_rotulos(Lugar lugar, int x1, int y1, int x2, int y2, int dy);

} // namespace plataforma
