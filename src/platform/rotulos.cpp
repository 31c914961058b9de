#include "rotulos.h"

#include <algorithm>

#include "consola.h"
#include "framebuffer.h"
#include "utf8.h"

namespace plataforma {

namespace {

struct Letra {
    int x, y;
    char32_t codigo;
    int letra = 1; // the font's scale: the letter takes ANCHO_CELDA x ALTO_CELDA times it
    int ancho() const { return ANCHO_CELDA * letra; }
    int alto() const { return ALTO_CELDA * letra; }
};

struct Rotulo {
    Lugar lugar;
    int x, y;
    std::string texto;
    std::vector<Letra> letras;
};

std::vector<FalloRotulo>* fallos_vigilados = nullptr;
bool marcas_apartadas = false;
std::vector<Rotulo> vivos;
std::vector<std::vector<Rotulo>> guardados;

bool se_tocan(const Letra& a, const Letra& b) {
    return a.x < b.x + b.ancho() && b.x < a.x + a.ancho() && a.y < b.y + b.alto() &&
           b.y < a.y + a.alto();
}

// The marks are drawn over the screen: they must keep off its texts. Among themselves they are
// figures placed by the picture, the same in every language, and are not checked.
bool se_ven_juntos(Lugar nuevo, Lugar viejo) {
    return nuevo == Lugar::Marcas ? viejo == Lugar::Pantalla : nuevo == viejo;
}

void quitar_vacios() {
    std::erase_if(vivos, [](const Rotulo& r) { return r.letras.empty(); });
}

// A letter of `nuevo` over a letter of another text: a fault, unless it draws the same letter
// there or paints blank over blank.
void comprobar_encima(const Rotulo& nuevo) {
    for (Rotulo& viejo : vivos) {
        if (!se_ven_juntos(nuevo.lugar, viejo.lugar)) {
            continue;
        }
        bool tapado = false;
        for (const Letra& n : nuevo.letras) {
            std::erase_if(viejo.letras, [&](const Letra& v) {
                if (!se_tocan(n, v)) {
                    return false;
                }
                const bool igual = n.x == v.x && n.y == v.y && n.codigo == v.codigo;
                tapado = tapado || (!igual && v.codigo != U' ');
                return viejo.lugar == nuevo.lugar;
            });
        }
        if (tapado) {
            fallos_vigilados->push_back({nuevo.texto, viejo.texto, nuevo.lugar, nuevo.x, nuevo.y});
        }
    }
    quitar_vacios();
}

} // namespace

void vigilar_rotulos(std::vector<FalloRotulo>* fallos) {
    fallos_vigilados = fallos;
    vivos.clear();
    guardados.clear();
    marcas_apartadas = false;
}

bool vigilando_rotulos() { return fallos_vigilados != nullptr; }

void apartar_marcas(bool si) { marcas_apartadas = si; }

void guardar_rotulos() { guardados.push_back(vivos); }

void recuperar_rotulos() {
    if (!guardados.empty()) {
        vivos = std::move(guardados.back());
        guardados.pop_back();
    }
}

void anotar_rotulo(Lugar lugar, int x, int y, std::u32string_view texto, int limite) {
    anotar_rotulo_grande(lugar, x, y, texto, 1, limite, ALTO);
}

void anotar_rotulo_grande(Lugar lugar, int x, int y, std::u32string_view texto, int letra,
                          int ancho, int alto) {
    if (fallos_vigilados == nullptr || texto.empty() ||
        (lugar == Lugar::Marcas && marcas_apartadas)) {
        return;
    }
    const int paso = ANCHO_CELDA * letra;
    // Blanks paint over what was there: they clear it, as a window cleared does.
    if (texto.find_first_not_of(U' ') == std::u32string_view::npos) {
        borrar_rotulos(lugar, x, y, x + int(texto.size()) * paso - 1, y + ALTO_CELDA * letra - 1);
        return;
    }
    Rotulo nuevo{lugar, x, y, en_utf8(texto), {}};
    for (std::size_t i = 0; i < texto.size(); ++i) {
        nuevo.letras.push_back({x + int(i) * paso, y, texto[i], letra});
    }
    const Letra& ultima = nuevo.letras.back();
    if (x < 0 || y < 0 || ultima.x + paso > ancho || y + ultima.alto() > alto) {
        fallos_vigilados->push_back({nuevo.texto, "", lugar, x, y});
    }
    // Drawn again from where it starts: the text is updated, the old one gone.
    std::erase_if(vivos, [&](const Rotulo& r) { return r.lugar == lugar && r.x == x && r.y == y; });
    comprobar_encima(nuevo);
    vivos.push_back(std::move(nuevo));
}

void borrar_rotulos(Lugar lugar, int x1, int y1, int x2, int y2) {
    if (fallos_vigilados == nullptr) {
        return;
    }
    for (Rotulo& r : vivos) {
        if (r.lugar == lugar) {
            std::erase_if(r.letras, [&](const Letra& l) {
                return l.x + l.ancho() > x1 && l.x <= x2 && l.y + l.alto() > y1 && l.y <= y2;
            });
        }
    }
    quitar_vacios();
}

void subir_rotulos(Lugar lugar, int x1, int y1, int x2, int y2, int dy) {
    if (fallos_vigilados == nullptr) {
        return;
    }
    for (Rotulo& r : vivos) {
        if (r.lugar != lugar || r.x < x1 || r.x > x2 || r.y < y1 || r.y > y2) {
            continue;
        }
        r.y -= dy;
        for (Letra& l : r.letras) {
            l.y -= dy;
        }
        if (r.y < y1) {
            r.letras.clear();
        }
    }
    quitar_vacios();
}

} // namespace plataforma
