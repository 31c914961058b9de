#include "bandas.h"

#include <algorithm>

#include "consola.h"
#include "graficos.h"
#include "idioma/idioma.h"
#include "rotulos.h"
#include "utf8.h"

namespace plataforma {

namespace {

constexpr char32_t PUNTOS = U'…';

// The figures joined by " · " into lines of at most `columnas` characters, a figure never split;
// what does not fit in `lineas` lines goes on the last, to be cut.
std::vector<std::u32string> en_lineas(const std::vector<std::string>& cifras, int columnas,
                                      int lineas) {
    std::vector<std::u32string> salida;
    for (const std::string& cifra : cifras) {
        const std::u32string texto = codigos(cifra);
        const bool cabe =
            !salida.empty() && salida.back().size() + 3 + texto.size() <= std::size_t(columnas);
        if (salida.empty() || (!cabe && int(salida.size()) < lineas)) {
            salida.push_back(texto);
        } else {
            salida.back() += U" · " + texto;
        }
    }
    return salida;
}

// Where a file path starts and ends in `texto`: from the word of its first '/' to the end of the
// word of its last (a folder's name may hold blanks); an empty range when there is none.
std::pair<std::size_t, std::size_t> ruta_en(std::u32string_view texto) {
    const std::size_t primera = texto.find(U'/');
    if (primera == std::u32string_view::npos) {
        return {0, 0};
    }
    const std::size_t antes = texto.rfind(U' ', primera);
    const std::size_t desde = antes == std::u32string_view::npos ? 0 : antes + 1;
    const std::size_t hasta = std::min(texto.find(U' ', texto.rfind(U'/')), texto.size());
    return {desde, hasta};
}

// `texto` in lines of at most `columnas` characters, in at most `lineas` lines, the last cut. A
// line ends at a blank, or after a '/' (a file's name kept whole), when one is in its second
// half.
std::vector<std::u32string> en_renglones(std::u32string_view texto, int columnas, int lineas) {
    std::vector<std::u32string> salida;
    const auto n = std::size_t(std::max(columnas, 1));
    while (int(salida.size()) < lineas - 1 && texto.size() > n) {
        std::size_t pos = texto.substr(0, n + 1).find_last_of(U" /");
        if (pos == n && texto[pos] == U'/') {
            pos = texto.substr(0, n).find_last_of(U" /");
        }
        const bool blanco = pos != std::u32string_view::npos && texto[pos] == U' ';
        const std::size_t corte = pos == std::u32string_view::npos || pos < n / 2 ? n
                                  : blanco                                        ? pos
                                                                                  : pos + 1;
        salida.emplace_back(texto.substr(0, corte));
        texto.remove_prefix(corte + (blanco && corte == pos ? 1 : 0));
    }
    if (!texto.empty() && lineas > 0) {
        salida.push_back(recortado(texto, columnas));
    }
    return salida;
}

// Adds a text to `textos`, watched by the layout check as a text of a screen `ancho` x `alto`.
void poner(std::vector<TextoDeBanda>& textos, TextoDeBanda t, int ancho, int alto) {
    if (t.texto.empty()) {
        return;
    }
    anotar_rotulo_grande(Lugar::Bandas, t.x, t.y, t.texto, t.letra, ancho, alto);
    textos.push_back(std::move(t));
}

// The largest scale up to `letra` at which `caracteres` fit in `ancho` pixels; 1 at the least.
int letra_que_cabe(int ancho, std::size_t caracteres, int letra) {
    return std::clamp(ancho / (ANCHO_CELDA * std::max(int(caracteres), 1)), 1, letra);
}

} // namespace

std::u32string codigos(std::string_view texto) {
    std::u32string salida;
    const std::string copia(texto);
    const auto* p = reinterpret_cast<const unsigned char*>(copia.c_str());
    while (*p != 0) {
        const CodigoUtf8 c = decodificar_utf8(p);
        p += c.bytes == 0 ? 1 : c.bytes;
        salida.push_back(c.bytes == 0 ? U'?' : c.codigo);
    }
    return salida;
}

// The parts of the edited network's line, which the bands wrap as they wrap a run's figures.
std::vector<std::string> partes_de(const std::string& linea) {
    const std::string separador = " · ";
    std::vector<std::string> partes;
    std::size_t desde = 0;
    for (std::size_t hasta; (hasta = linea.find(separador, desde)) != std::string::npos;
         desde = hasta + separador.size()) {
        partes.push_back(linea.substr(desde, hasta - desde));
    }
    partes.push_back(linea.substr(desde));
    return partes;
}

std::u32string recortado(std::u32string_view texto, int letras) {
    if (int(texto.size()) <= letras) {
        return std::u32string(texto);
    }
    if (letras <= 0) {
        return U"";
    }
    std::u32string corto(texto);
    const auto [desde, hasta] = ruta_en(texto);
    // "…" in place of the path's first characters, one of them at least kept.
    const std::size_t sobran = texto.size() - std::size_t(letras);
    const std::size_t quitar = std::min(sobran + 1, hasta - desde > 1 ? hasta - desde - 1 : 0);
    if (quitar > 1) {
        corto.replace(desde, quitar, 1, PUNTOS);
    }
    if (int(corto.size()) > letras) {
        corto.resize(std::size_t(letras - 1));
        corto.push_back(PUNTOS);
    }
    return corto;
}

std::vector<TextoDeBanda> textos_de_bandas(int ancho, int alto, const Disposicion& d,
                                           const LoQueDicenLasBandas& dicen) {
    borrar_rotulos(Lugar::Bandas, 0, 0, ancho, alto);
    std::vector<TextoDeBanda> textos;
    const int l = d.letra;
    // Over the picture: "pausa", then the notice, in the largest font up to the bands' that
    // fits the width; at the smallest, the notice cut to what is left.
    const std::u32string pausa = dicen.en_pausa ? codigos(_("pausa")) : U"";
    const std::u32string separador = dicen.en_pausa && !dicen.aviso.empty() ? U" — " : U"";
    const int sitio = ancho / ANCHO_CELDA - int(pausa.size() + separador.size());
    const std::u32string aviso = separador + recortado(codigos(dicen.aviso), sitio);
    const std::size_t caracteres = pausa.size() + aviso.size();
    const int letra = letra_que_cabe(ancho, caracteres, l);
    const int x = (ancho - int(caracteres) * ANCHO_CELDA * letra) / 2;
    const int y = d.y0 - alto_de_banda(LINEAS_DE_AVISOS, l) + l + (l - letra) * ALTO_CELDA / 2;
    poner(textos, {x, y, letra, YELLOW, pausa}, ancho, alto);
    poner(textos, {x + int(pausa.size()) * ANCHO_CELDA * letra, y, letra, WHITE, aviso}, ancho,
          alto);
    // Under it, the figures, each line centred.
    const int columnas = ancho / (ANCHO_CELDA * l);
    int fila = d.y0 + d.imagen.alto + l;
    for (const std::u32string& linea : en_lineas(dicen.cifras, columnas, LINEAS_DE_CIFRAS)) {
        std::u32string texto = recortado(linea, columnas);
        const int largo = int(texto.size()) * ANCHO_CELDA * l;
        poner(textos, {std::max(0, (ancho - largo) / 2), fila, l, LIGHTGRAY, std::move(texto)},
              ancho, alto);
        fila += ALTO_CELDA * l;
    }
    return textos;
}

std::vector<TextoDeBanda> textos_de_columna(int ancho, int alto, const Disposicion& d,
                                            const LoQueDicenLasBandas& dicen) {
    borrar_rotulos(Lugar::Bandas, 0, 0, ancho, alto);
    std::vector<TextoDeBanda> textos;
    // As in the bands: the figures light grey, "pausa" yellow, the notice white, last, in the
    // largest font up to the figures' that fits the column.
    const int l = d.letra;
    const std::vector<std::string>& lineas = dicen.columna;
    const int alto_linea = ALTO_CELDA * l;
    int y = (alto - int(lineas.size() + 1) * alto_linea) / 2;
    const int x = d.columna + ANCHO_CELDA * l / 2;
    const int sitio = ancho - x;
    for (std::size_t i = 0; i < lineas.size(); ++i) {
        const bool pausa = i + 1 == lineas.size() && dicen.en_pausa;
        poner(textos,
              {x, y, l, pausa ? YELLOW : LIGHTGRAY,
               recortado(codigos(lineas[i]), sitio / (ANCHO_CELDA * l))},
              ancho, alto);
        y += alto_linea;
    }
    // A notice too long for one line even in the smallest font takes several below.
    const std::u32string aviso = codigos(dicen.aviso);
    const int letra = letra_que_cabe(sitio, aviso.size(), l);
    if (int(aviso.size()) * ANCHO_CELDA <= sitio) {
        poner(textos, {x, y + (l - letra) * ALTO_CELDA / 2, letra, WHITE, aviso}, ancho, alto);
        return textos;
    }
    for (std::u32string& renglon :
         en_renglones(aviso, sitio / ANCHO_CELDA, (alto - y) / ALTO_CELDA)) {
        poner(textos, {x, y, 1, WHITE, std::move(renglon)}, ancho, alto);
        y += ALTO_CELDA;
    }
    return textos;
}

} // namespace plataforma
