#pragma once

// Screens compared with expected pictures kept in tests/pantallas/, pixel for pixel by colour
// number. On a mismatch the screen as it is and a picture of the difference are written beside
// the expected one, and the message names them and the command that accepts a deliberate change.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/framebuffer.h"

using PixelesPantalla = std::array<std::uint8_t, plataforma::ANCHO * plataforma::ALTO>;

// The colour numbers of a 640 x 480 PNG whose every colour is one of the palette's; nothing when
// the file cannot be read or is not such a picture.
std::optional<PixelesPantalla> leer_png_pantalla(const std::string& ruta);

// Writes the colour numbers as a 16-colour PNG; false when the file cannot be written.
bool escribir_png_pantalla(const std::string& ruta, const PixelesPantalla& pixeles);

// Compares `pixeles` with tests/pantallas/<nombre>.png. With GRAFO_ACTUALIZAR_PANTALLAS=1 in the
// environment it writes the expected picture instead, and passes.
::testing::AssertionResult pantalla_como_en(const std::string& nombre,
                                            const PixelesPantalla& pixeles);
// The same for the picture as seen: the screen, with explain mode's panel when it has one.
::testing::AssertionResult pantalla_como_en(const std::string& nombre,
                                            const plataforma::Vista& vista);
