// Turns a gzipped PC Screen Font (PSF1 or PSF2, 8 x 16, with its Unicode table) into a C++
// source with the glyph rows and a sorted code point table, so the program carries its font and
// needs no font file at run time.
//
//   generar_fuente FUENTE.psf.gz SALIDA.cpp

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr unsigned ALTO_GLIFO = 16;

struct Fuente {
    std::vector<std::uint8_t> filas; // ALTO_GLIFO bytes a glyph
    std::vector<std::pair<char32_t, std::uint16_t>> codigos;
};

std::vector<std::uint8_t> leer_gzip(const std::string& ruta) {
    gzFile f = gzopen(ruta.c_str(), "rb");
    if (f == nullptr) {
        throw std::runtime_error("no se puede abrir " + ruta);
    }
    std::vector<std::uint8_t> datos;
    std::uint8_t bloque[16384];
    int n;
    while ((n = gzread(f, bloque, sizeof bloque)) > 0) {
        datos.insert(datos.end(), bloque, bloque + n);
    }
    int err = Z_OK;
    const char* texto = gzerror(f, &err);
    std::string mensaje = n < 0 ? std::string(texto) : std::string();
    gzclose(f);
    if (n < 0) {
        throw std::runtime_error(ruta + ": " + mensaje);
    }
    return datos;
}

std::uint32_t u32(const std::vector<std::uint8_t>& d, std::size_t i) {
    return d[i] | d[i + 1] << 8 | d[i + 2] << 16 | std::uint32_t(d[i + 3]) << 24;
}

void exigir(bool condicion, const char* que) {
    if (!condicion) {
        throw std::runtime_error(que);
    }
}

// Copies the glyph rows, checking the file holds them all.
void tomar_glifos(Fuente& fuente, const std::vector<std::uint8_t>& d, std::size_t inicio,
                  std::size_t cuantos) {
    exigir(d.size() >= inicio + cuantos * ALTO_GLIFO, "fichero cortado dentro de los glifos");
    fuente.filas.assign(d.begin() + inicio, d.begin() + inicio + cuantos * ALTO_GLIFO);
}

// PSF1: 16-bit little-endian code points, 0xFFFE starts the multi-character sequences of the
// glyph (which we skip) and 0xFFFF ends its entry.
Fuente leer_psf1(const std::vector<std::uint8_t>& d) {
    exigir(d.size() >= 4, "cabecera PSF1 cortada");
    const unsigned modo = d[2];
    exigir(d[3] == ALTO_GLIFO, "la fuente no tiene glifos de 16 filas");
    exigir((modo & 0x06) != 0, "la fuente no tiene tabla Unicode");
    const std::size_t cuantos = (modo & 0x01) ? 512 : 256;
    Fuente fuente;
    tomar_glifos(fuente, d, 4, cuantos);
    std::size_t i = 4 + cuantos * ALTO_GLIFO;
    for (std::size_t g = 0; g < cuantos; ++g) {
        bool en_secuencia = false;
        for (;;) {
            exigir(i + 1 < d.size(), "tabla Unicode PSF1 cortada");
            const unsigned c = d[i] | d[i + 1] << 8;
            i += 2;
            if (c == 0xFFFF) {
                break;
            }
            if (c == 0xFFFE) {
                en_secuencia = true;
            } else if (!en_secuencia) {
                fuente.codigos.emplace_back(c, std::uint16_t(g));
            }
        }
    }
    return fuente;
}

// PSF2: the table is UTF-8, 0xFE starts the sequences and 0xFF ends a glyph's entry.
Fuente leer_psf2(const std::vector<std::uint8_t>& d) {
    exigir(d.size() >= 32, "cabecera PSF2 cortada");
    const std::uint32_t cabecera = u32(d, 8), banderas = u32(d, 12), cuantos = u32(d, 16);
    const std::uint32_t tamano = u32(d, 20), alto = u32(d, 24), ancho = u32(d, 28);
    exigir(alto == ALTO_GLIFO && ancho == 8 && tamano == ALTO_GLIFO,
           "la fuente no tiene glifos de 8 x 16");
    exigir((banderas & 1) != 0, "la fuente no tiene tabla Unicode");
    exigir(cuantos > 0 && cuantos <= 0xFFFF, "número de glifos imposible");
    Fuente fuente;
    tomar_glifos(fuente, d, cabecera, cuantos);
    std::size_t i = cabecera + std::size_t(cuantos) * ALTO_GLIFO;
    for (std::uint32_t g = 0; g < cuantos; ++g) {
        bool en_secuencia = false;
        for (;;) {
            exigir(i < d.size(), "tabla Unicode PSF2 cortada");
            const unsigned b = d[i];
            if (b == 0xFF) {
                ++i;
                break;
            }
            if (b == 0xFE) {
                en_secuencia = true;
                ++i;
                continue;
            }
            const int largo = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 0;
            exigir(largo > 0 && i + largo <= d.size(), "UTF-8 inválido en la tabla Unicode");
            char32_t c = largo == 1 ? b : b & (0x7F >> largo);
            for (int k = 1; k < largo; ++k) {
                exigir((d[i + k] & 0xC0) == 0x80, "UTF-8 inválido en la tabla Unicode");
                c = c << 6 | (d[i + k] & 0x3F);
            }
            i += largo;
            if (!en_secuencia) {
                fuente.codigos.emplace_back(c, std::uint16_t(g));
            }
        }
    }
    return fuente;
}

Fuente leer_fuente(const std::string& ruta) {
    const std::vector<std::uint8_t> d = leer_gzip(ruta);
    Fuente fuente;
    if (d.size() >= 2 && d[0] == 0x36 && d[1] == 0x04) {
        fuente = leer_psf1(d);
    } else if (d.size() >= 4 && u32(d, 0) == 0x864AB572) {
        fuente = leer_psf2(d);
    } else {
        throw std::runtime_error(ruta + " no es una fuente PSF");
    }
    // A code point listed twice keeps the first glyph that names it.
    std::stable_sort(fuente.codigos.begin(), fuente.codigos.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    fuente.codigos.erase(
        std::unique(fuente.codigos.begin(), fuente.codigos.end(),
                    [](const auto& a, const auto& b) { return a.first == b.first; }),
        fuente.codigos.end());
    return fuente;
}

std::string hex(unsigned v, int cifras) {
    char texto[16];
    std::snprintf(texto, sizeof texto, "0x%0*X", cifras, v);
    return texto;
}

void escribir(const Fuente& fuente, const std::string& origen, const std::string& ruta) {
    const auto interrogacion =
        std::lower_bound(fuente.codigos.begin(), fuente.codigos.end(), std::pair(U'?', 0),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    exigir(interrogacion != fuente.codigos.end() && interrogacion->first == U'?',
           "la fuente no tiene el glifo de '?'");

    // Written beside the target and renamed, so a failed run leaves no half file for make.
    const std::string temporal = ruta + ".tmp";
    std::ofstream o(temporal, std::ios::binary);
    exigir(bool(o), "no se puede escribir la salida");
    const std::size_t glifos = fuente.filas.size() / ALTO_GLIFO;
    o << "// Generated by generar_fuente from " << origen << "; do not edit.\n\n"
      << "#include \"fuente.h\"\n\n#include <algorithm>\n#include <iterator>\n\n"
      << "namespace plataforma {\n\nnamespace {\n\n"
      << "constexpr std::uint8_t FILAS[" << glifos << "][" << ALTO_GLIFO << "] = {\n";
    for (std::size_t g = 0; g < glifos; ++g) {
        o << "    {";
        for (unsigned f = 0; f < ALTO_GLIFO; ++f) {
            o << (f ? ", " : "") << hex(fuente.filas[g * ALTO_GLIFO + f], 2);
        }
        o << "},\n";
    }
    o << "};\n\nstruct Entrada {\n    char32_t codigo;\n    std::uint16_t glifo;\n};\n\n"
      << "// Sorted by code point.\nconstexpr Entrada CODIGOS[" << fuente.codigos.size()
      << "] = {\n";
    for (const auto& [codigo, g] : fuente.codigos) {
        o << "    {" << hex(codigo, 4) << ", " << g << "},\n";
    }
    o << "};\n\nconstexpr std::uint16_t INTERROGACION = " << interrogacion->second << ";\n\n"
      << "} // namespace\n\n"
      << "const std::uint8_t* glifo(char32_t codigo) {\n"
      << "    const Entrada* e = std::lower_bound(\n"
      << "        std::begin(CODIGOS), std::end(CODIGOS), codigo,\n"
      << "        [](const Entrada& a, char32_t c) { return a.codigo < c; });\n"
      << "    const bool hay = e != std::end(CODIGOS) && e->codigo == codigo;\n"
      << "    return FILAS[hay ? e->glifo : INTERROGACION];\n"
      << "}\n\n} // namespace plataforma\n";
    o.close();
    exigir(bool(o), "no se puede escribir la salida");
    exigir(std::rename(temporal.c_str(), ruta.c_str()) == 0, "no se puede escribir la salida");
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "uso: %s FUENTE.psf.gz SALIDA.cpp\n", argv[0]);
        return 2;
    }
    try {
        const std::string ruta = argv[1];
        const std::string nombre = ruta.substr(ruta.find_last_of('/') + 1);
        escribir(leer_fuente(ruta), nombre, argv[2]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "generar_fuente: %s\n", e.what());
        return 1;
    }
    return 0;
}
