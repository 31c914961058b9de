#pragma once

#include <cstdint>
#include <string>
#include <string_view>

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

// The code points of UTF-8 text; a byte that starts no complete sequence is itself (Latin-1).
inline std::u32string codigos_utf8(const char* texto) {
    std::u32string codigos;
    const auto* s = reinterpret_cast<const unsigned char*>(texto);
    while (*s != 0) {
        const CodigoUtf8 c = decodificar_utf8(s);
        codigos.push_back(c.bytes == 0 ? char32_t(*s) : c.codigo);
        s += c.bytes == 0 ? 1 : c.bytes;
    }
    return codigos;
}

// The letters of UTF-8 text, as the screen's cells take them.
inline std::size_t letras_utf8(std::string_view texto) {
    std::size_t n = 0;
    for (const unsigned char c : texto) {
        n += (c & 0xc0) != 0x80 ? 1 : 0;
    }
    return n;
}

// The first `letras` letters of UTF-8 text, the last of them "…" when it is cut.
inline std::string cortado_utf8(std::string_view texto, std::size_t letras) {
    if (letras_utf8(texto) <= letras) {
        return std::string(texto);
    }
    if (letras == 0) {
        return "";
    }
    std::string corto;
    std::size_t n = 0;
    for (const unsigned char c : texto) {
        if ((c & 0xc0) != 0x80 && ++n == letras) {
            break;
        }
        corto += char(c);
    }
    return corto + "…";
}

// The UTF-8 of the code points of `texto`.
inline std::string en_utf8(std::u32string_view texto) {
    std::string s;
    for (const char32_t c : texto) {
        if (c < 0x80) {
            s += char(c);
        } else if (c < 0x800) {
            s += {char(0xc0 | c >> 6), char(0x80 | (c & 0x3f))};
        } else if (c < 0x10000) {
            s += {char(0xe0 | c >> 12), char(0x80 | (c >> 6 & 0x3f)), char(0x80 | (c & 0x3f))};
        } else {
            s += {char(0xf0 | c >> 18), char(0x80 | (c >> 12 & 0x3f)), char(0x80 | (c >> 6 & 0x3f)),
                  char(0x80 | (c & 0x3f))};
        }
    }
    return s;
}

} // namespace plataforma
