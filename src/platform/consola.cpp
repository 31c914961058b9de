#include "consola.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "backend.h"
#include "framebuffer.h"
#include "fuente.h"
#include "graficos.h"
#include "rotulos.h"
#include "utf8.h"

namespace plataforma {

namespace {

// The dialogue is written in LIGHTGRAY; `color_borrado` is what clrscr paints with.
constexpr int COLOR_LETRA = LIGHTGRAY;

// The longest line the repeat question keeps; keys past it are not taken.
constexpr std::size_t MAXIMO_LINEA = 4096;

struct Posicion {
    int columna, fila;
};

struct EstadoConsola {
    int izquierda = 1, arriba = 1, derecha = COLUMNAS, abajo = FILAS;
    Posicion cursor{1, 1};
    int color_borrado = BLACK;
    std::u32string linea; // what is left of the typed line, line end included
    std::size_t leido = 0;
    // The question the next read answers, for the back end's line beside the picture.
    std::string_view pregunta, motivo;
};

EstadoConsola consola;

int ancho_ventana() { return consola.derecha - consola.izquierda + 1; }
int alto_ventana() { return consola.abajo - consola.arriba + 1; }

// One glyph in the character cell whose top left pixel is (x0, y0), inside the screen.
void pintar_glifo(int x0, int y0, char32_t codigo, int color, int fondo) {
    const std::uint8_t* filas = glifo(codigo);
    Framebuffer& fb = pantalla();
    for (int fila = 0; fila < ALTO_CELDA; ++fila) {
        std::uint8_t* pixel = &fb.pixeles[(y0 + fila) * ANCHO + x0];
        for (int bit = 0; bit < ANCHO_CELDA; ++bit) {
            pixel[bit] =
                static_cast<std::uint8_t>((filas[fila] & (0x80 >> bit)) != 0 ? color : fondo);
        }
    }
    fb.cambios.dibujo(x0, y0, x0 + ANCHO_CELDA - 1, y0 + ALTO_CELDA - 1);
}

void pintar_celda(Posicion p, char32_t codigo) {
    // The cursor never leaves the window, which lies inside the screen.
    pintar_glifo((consola.izquierda - 1 + p.columna - 1) * ANCHO_CELDA,
                 (consola.arriba - 1 + p.fila - 1) * ALTO_CELDA, codigo, COLOR_LETRA, BLACK);
}

// The window lies on the character grid inside the screen (window() refuses anything else),
// so its pixel rows can be filled and moved whole.
void rellenar_ventana(int desde_fila, int color) {
    int x1 = (consola.izquierda - 1) * ANCHO_CELDA, x2 = consola.derecha * ANCHO_CELDA - 1;
    int y1 = (consola.arriba - 1 + desde_fila - 1) * ALTO_CELDA;
    int y2 = consola.abajo * ALTO_CELDA - 1;
    Framebuffer& fb = pantalla();
    for (int y = y1; y <= y2; ++y) {
        std::memset(&fb.pixeles[y * ANCHO + x1], color, static_cast<std::size_t>(x2 - x1 + 1));
    }
    fb.cambios.dibujo(x1, y1, x2, y2);
    borrar_rotulos(Lugar::Pantalla, x1, y1, x2, y2);
}

// Moves the window's text up one row and blanks the last one.
void desplazar_ventana() {
    int x1 = (consola.izquierda - 1) * ANCHO_CELDA, x2 = consola.derecha * ANCHO_CELDA - 1;
    int y1 = (consola.arriba - 1) * ALTO_CELDA, y2 = consola.abajo * ALTO_CELDA - 1;
    Framebuffer& fb = pantalla();
    for (int y = y1; y + ALTO_CELDA <= y2; ++y) {
        std::memmove(&fb.pixeles[y * ANCHO + x1], &fb.pixeles[(y + ALTO_CELDA) * ANCHO + x1],
                     static_cast<std::size_t>(x2 - x1 + 1));
    }
    fb.cambios.dibujo(x1, y1, x2, y2);
    subir_rotulos(Lugar::Pantalla, x1, y1, x2, y2, ALTO_CELDA);
    rellenar_ventana(alto_ventana(), BLACK);
}

void nueva_linea() {
    consola.cursor.columna = 1;
    if (consola.cursor.fila < alto_ventana()) {
        ++consola.cursor.fila;
    } else {
        desplazar_ventana();
    }
}

void escribir_codigo(char32_t codigo) {
    if (codigo == U'\n') {
        nueva_linea();
        return;
    }
    if (codigo == U'\r') {
        consola.cursor.columna = 1;
        return;
    }
    if (consola.cursor.columna > ancho_ventana()) {
        nueva_linea();
    }
    pintar_celda(consola.cursor, codigo);
    ++consola.cursor.columna;
}

// A text from the cursor on, which must end at the window's right side.
void anotar_en_cursor(std::u32string_view texto) {
    anotar_rotulo(Lugar::Pantalla,
                  (consola.izquierda - 1 + consola.cursor.columna - 1) * ANCHO_CELDA,
                  (consola.arriba - 1 + consola.cursor.fila - 1) * ALTO_CELDA, texto,
                  consola.derecha * ANCHO_CELDA);
}

// Writes UTF-8 text; a byte that starts no valid sequence is shown as itself (Latin-1).
void escribir_utf8(const char* texto) {
    const std::u32string codigos = codigos_utf8(texto);
    for (std::size_t i = 0; i < codigos.size(); ++i) {
        if (vigilando_rotulos() && (i == 0 || codigos[i - 1] == U'\n' || codigos[i - 1] == U'\r')) {
            const std::size_t fin = codigos.find_first_of(U"\n\r", i);
            anotar_en_cursor(std::u32string_view(codigos).substr(i, fin - i));
        }
        escribir_codigo(codigos[i]);
    }
}

bool es_blanco(const Tecla& t) {
    return t.tipo == TipoTecla::Caracter &&
           (t.caracter == U' ' || t.caracter == U'\t' || t.caracter == U'\n');
}

bool es_cifra(const Tecla& t) {
    return t.tipo == TipoTecla::Caracter && t.caracter >= U'0' && t.caracter <= U'9';
}

// The typed sign and digits as a 16-bit number; false for a sign alone or a number too large.
bool convertir(const std::string& entrada, std::int16_t* valor) {
    long numero = 0;
    bool negativo = entrada[0] == '-';
    std::size_t desde = (entrada[0] == '-' || entrada[0] == '+') ? 1 : 0;
    if (desde == entrada.size()) {
        return false;
    }
    for (std::size_t i = desde; i < entrada.size(); ++i) {
        numero = numero * 10 + (entrada[i] - '0');
        if (numero > 32768) {
            return false;
        }
    }
    numero = negativo ? -numero : numero;
    if (numero > 32767) {
        return false;
    }
    *valor = static_cast<std::int16_t>(numero);
    return true;
}

// The keys typed so far at the question, or none once it is answered.
void contar_pregunta(const std::string& entrada) {
    backend().mostrar_pregunta({consola.pregunta, entrada, consola.motivo});
}

template <typename Resultado> Resultado respondida(Resultado resultado) {
    consola.pregunta = {};
    consola.motivo = {};
    backend().mostrar_pregunta({});
    return resultado;
}

// Reads one line of keys, shown at the cursor as they are typed, into `consola.linea`. Keys
// past the window's right side are taken but not shown: a long line must not scroll the
// dialogue away.
bool leer_linea() {
    const Posicion oculta{0, 0};
    std::vector<Posicion> posiciones;
    consola.linea.clear();
    consola.leido = 0;
    contar_pregunta("");
    for (;;) {
        Tecla t = leer_tecla();
        if (t.tipo == TipoTecla::FinEntrada) {
            consola.linea.clear();
            return respondida(false);
        }
        if (t.tipo == TipoTecla::Retroceso && !posiciones.empty()) {
            if (posiciones.back().columna != oculta.columna) {
                consola.cursor = posiciones.back();
                pintar_celda(consola.cursor, U' ');
            }
            posiciones.pop_back();
            consola.linea.pop_back();
        } else if (t.tipo == TipoTecla::Caracter && t.caracter == U'\n') {
            consola.linea.push_back(U'\n');
            nueva_linea();
            return respondida(true);
        } else if (t.tipo == TipoTecla::Caracter && consola.linea.size() < MAXIMO_LINEA) {
            bool cabe = consola.cursor.columna <= ancho_ventana();
            posiciones.push_back(cabe ? consola.cursor : oculta);
            consola.linea.push_back(t.caracter);
            if (cabe) {
                anotar_en_cursor(std::u32string(1, t.caracter));
                escribir_codigo(t.caracter);
            }
        }
        contar_pregunta(en_utf8(consola.linea));
    }
}

// The line editing of a number: digits, a sign first, Backspace, the keys not shown; a blank
// ends what was typed, and is skipped while nothing was. Any other key refuses the entry.
// With `vacio_acaba`, Enter with nothing typed ends it too, as VACIO.
int leer_entrada(std::string& entrada, bool vacio_acaba) {
    entrada.clear();
    contar_pregunta(entrada);
    for (;;) {
        Tecla t = leer_tecla();
        if (t.tipo == TipoTecla::FinEntrada) {
            return respondida(FIN_ENTRADA);
        }
        if (t.tipo == TipoTecla::Retroceso) {
            if (!entrada.empty()) {
                entrada.pop_back();
            }
        } else if (es_blanco(t)) {
            if (!entrada.empty()) {
                return respondida(LEIDO);
            }
            if (vacio_acaba && t.caracter == U'\n') {
                return respondida(VACIO);
            }
        } else if (es_cifra(t) || (entrada.empty() && t.tipo == TipoTecla::Caracter &&
                                   (t.caracter == U'+' || t.caracter == U'-'))) {
            entrada.push_back(static_cast<char>(t.caracter));
        } else {
            return respondida(RECHAZADO);
        }
        contar_pregunta(entrada);
    }
}

} // namespace

void reiniciar_consola() { consola = EstadoConsola{}; }

void rotular(int columna, int fila, const char* texto, int color, int fondo, int ultima) {
    if (vigilando_rotulos()) {
        anotar_rotulo(Lugar::Pantalla, (columna - 1) * ANCHO_CELDA, (fila - 1) * ALTO_CELDA,
                      codigos_utf8(texto), ultima * ANCHO_CELDA);
    }
    const auto* s = reinterpret_cast<const unsigned char*>(texto);
    for (; *s != 0 && columna <= COLUMNAS; ++columna) {
        CodigoUtf8 c = decodificar_utf8(s);
        if (fila >= 1 && fila <= FILAS && columna >= 1) {
            pintar_glifo((columna - 1) * ANCHO_CELDA, (fila - 1) * ALTO_CELDA,
                         c.bytes == 0 ? char32_t(*s) : c.codigo, color & 15, fondo & 15);
        }
        s += c.bytes == 0 ? 1 : c.bytes;
    }
}

void window(int izquierda, int arriba, int derecha, int abajo) {
    if (izquierda < 1 || arriba < 1 || derecha > COLUMNAS || abajo > FILAS || izquierda > derecha ||
        arriba > abajo) {
        return;
    }
    consola.izquierda = izquierda;
    consola.arriba = arriba;
    consola.derecha = derecha;
    consola.abajo = abajo;
    consola.cursor = {1, 1};
}

void gotoxy(int columna, int fila) {
    if (columna < 1 || fila < 1 || columna > ancho_ventana() || fila > alto_ventana()) {
        return;
    }
    consola.cursor = {columna, fila};
}

void clrscr() {
    rellenar_ventana(1, consola.color_borrado);
    consola.cursor = {1, 1};
}

void textcolor(int color) { consola.color_borrado = color & 15; }

int printf(const char* formato, ...) {
    char texto[1024];
    va_list argumentos;
    va_start(argumentos, formato);
    int n = std::vsnprintf(texto, sizeof texto, formato, argumentos);
    va_end(argumentos);
    escribir_utf8(texto);
    return n;
}

void preguntar(const char* que, const char* motivo) {
    consola.pregunta = que;
    consola.motivo = motivo;
}

int cscanf(const char* /*formato: "%d"*/, std::int16_t* valor) {
    std::string entrada;
    const int leido = leer_entrada(entrada, false);
    if (leido != LEIDO) {
        return leido;
    }
    return convertir(entrada, valor) ? LEIDO : RECHAZADO;
}

int leer_cifras(std::string* cifras) { return leer_entrada(*cifras, true); }

int scanf(const char* /*formato: "%c"*/, char* caracter) {
    if (consola.leido >= consola.linea.size() && !leer_linea()) {
        return FIN_ENTRADA;
    }
    char32_t codigo = consola.linea[consola.leido++];
    *caracter = codigo <= 0xff ? static_cast<char>(codigo) : '?';
    return LEIDO;
}

} // namespace plataforma
