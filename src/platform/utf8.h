#pragma once

#include <cstdint>

namespace plataforma {

struct CodigoUtf8 {
    char32_t codigo;
    int bytes; // 0 when the byte read starts no complete sequence
};

// The code point of the UTF-8 sequence that starts at `s` (a NUL-terminated text).
inline CodigoUtf8 decodificar_utf8(const unsigned char* s) {
    const unsigned b = *s;
    const int largo = b < 0x80 ? 1 : b >= 0xf0 ? 4 : b >= 0xe0 ? 3 : b >= 0xc0 ? 2 : 0;
    char32_t codigo = largo == 1 ? b : b & (0x7f >> largo);
    int k = 1;
    for (; k < largo && (s[k] & 0xc0) == 0x80; ++k) {
        codigo = codigo << 6 | (s[k] & 0x3f);
    }
    return {codigo, largo != 0 && k == largo ? largo : 0};
}

} // namespace plataforma
