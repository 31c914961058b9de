#pragma once

// inundar run as the built program, and what it writes read back: its lines, its JSON objects,
// and its pictures as colour numbers.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct Salida {
    int estado;
    std::string salida, errores;
};

// Runs inundar with `argumentos` (words for the shell) and gathers what it writes.
Salida inundar(const std::string& argumentos);

// A network file of examples/, quoted for the shell.
std::string ejemplo(const char* red);

std::vector<std::string> lineas(const std::string& texto);

// The keys of one flat JSON object in their order, and each value as written.
using Objeto = std::vector<std::pair<std::string, std::string>>;
Objeto objeto_json(const std::string& linea);
// The value of `clave`, or "(falta)".
std::string valor(const Objeto& o, const std::string& clave);

// A picture of any size as colour numbers of the screen's palette.
struct Imagen {
    int ancho = 0, alto = 0;
    std::vector<std::uint8_t> pixeles;

    int en(int x, int y) const { return pixeles[static_cast<std::size_t>(y) * ancho + x]; }
    // The part of `ancho` x `alto` pixels whose top left corner is (x, y).
    Imagen recorte(int x, int y, int ancho_recorte, int alto_recorte) const;
    bool operator==(const Imagen&) const = default;
};

// Every frame of a GIF painted over the ones before it, as a viewer shows it, with the delay of
// each; false when it cannot be read or its palette is not the screen's 16 colours.
bool leer_gif(const std::string& ruta, std::vector<Imagen>& cuadros, std::vector<int>& demoras);

// A PNG whose every colour is one of the palette's; nothing when it is not such a picture.
std::optional<Imagen> leer_png(const std::string& ruta);

// Where two pictures of the same size first differ, for a failure message.
std::string primera_diferencia(const Imagen& a, const Imagen& b);

// The text written in the console font with its top left corner at (x, y), `caracteres` long:
// every pixel not of `fondo` belongs to a glyph. '#' for what is no known character; the
// blanks at the end are dropped.
std::string texto_en(const Imagen& im, int x, int y, int caracteres, int fondo);
