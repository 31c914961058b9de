#pragma once

#include <cstdint>

namespace plataforma {

// The 16 rows of the 8 x 16 console glyph for a Unicode code point, one byte a row with the
// leftmost pixel in the high bit; the glyph of '?' for a code point the font does not have.
const std::uint8_t* glifo(char32_t codigo);

} // namespace plataforma
