/*
 * Writes a state (network, view and, if there is one, a method's run) as the fragment of a web
 * address, and reads it back. The fragment is a version letter followed by key=value fields joined
 * by "&", with the network packed six links to a character. `enlace_de` and `leer_fragmento` hold
 * the same limit on length, and reading checks keys, repeats and ranges field by field before the
 * run's fields are checked together. On failure both return false with a message in `error` and
 * leave the caller's result as it was.
 */
#include "enlace.h"

#include <array>

#include "comparar/ejecucion.h"
#include "flooding/inundacion.h"
#include "idioma/idioma.h"

namespace {

// Opens every fragment, and `leer_fragmento` refuses any other letter.
constexpr char VERSION = 'a';
constexpr std::string_view BASE64URL =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
// One bit for each directed link between two distinct nodes, six bits a character.
constexpr int BITS_RED = NODOS * (NODOS - 1);
// Rounded up: 20 nodes give 380 bits, which need 64 characters of six, with 4 bits to spare in the
// last one.
constexpr std::size_t LETRAS_RED = (BITS_RED + 5) / 6;
// Digits enough for the latest clock, few enough that no number overflows.
constexpr std::size_t CIFRAS_MAXIMAS = 13;

// The links in a fixed order: node i's to every other node j, i and j rising.
std::array<bool, BITS_RED> bits_de(const Enlaces& red) {
    std::array<bool, BITS_RED> bits{};
    int k = 0;
    for (int i = 0; i < NODOS; ++i) {
        for (int j = 0; j < NODOS; ++j) {
            if (i != j) {
                // `k` moves on only for pairs of distinct nodes, so the diagonal takes no bit.
                // `red_de_letras` walks the pairs in the same order, and one cannot change without
                // the other.
                bits[k++] = red.hay(i, j);
            }
        }
    }
    return bits;
}

std::string red_en_letras(const Enlaces& red) {
    const std::array<bool, BITS_RED> bits = bits_de(red);
    std::string letras;
    for (std::size_t c = 0; c < LETRAS_RED; ++c) {
        int valor = 0;
        for (std::size_t b = 0; b < 6; ++b) {
            const std::size_t k = c * 6 + b;
            // The first link goes in the highest of the six bits, and places past the last link
            // are filled with 0. Bits 1, 0, 0, 0, 0, 0 make 32, the letter "g".
            valor = valor << 1 | (k < bits.size() && bits[k] ? 1 : 0);
        }
        letras += BASE64URL[valor];
    }
    return letras;
}

bool red_de_letras(std::string_view letras, Enlaces* red, std::string* error) {
    // Only a short text is called truncated, with its count; one too long is refused in the loop,
    // at the first character beyond LETRAS_RED.
    if (letras.size() < LETRAS_RED) {
        *error = idioma::rellenar(_("enlace truncado: la red tiene {} de sus {} caracteres"),
                                  {std::to_string(letras.size()), std::to_string(LETRAS_RED)});
        return false;
    }
    std::array<bool, BITS_RED> bits{};
    for (std::size_t c = 0; c < letras.size(); ++c) {
        const std::size_t valor = BASE64URL.find(letras[c]);
        if (c >= LETRAS_RED || valor == std::string_view::npos) {
            *error = _("enlace dañado: la red no se puede leer");
            return false;
        }
        for (std::size_t b = 0; b < 6; ++b) {
            const bool bit = (valor >> (5 - b) & 1) != 0;
            const std::size_t k = c * 6 + b;
            // The spare bits must be 0, as `red_en_letras` leaves them, so that a network has a
            // single spelling and a changed last letter does not go unnoticed.
            if (k >= bits.size() && bit) {
                *error = _("enlace dañado: la red no se puede leer");
                return false;
            }
            if (k < bits.size()) {
                bits[k] = bit;
            }
        }
    }
    int k = 0;
    *red = {};
    // The network is filled only now, when every character has proved good.
    for (int i = 0; i < NODOS; ++i) {
        for (int j = 0; j < NODOS; ++j) {
            if (i != j) {
                red->poner(i, j, bits[k++]);
            }
        }
    }
    return true;
}

// A whole number in decimal digits within [minimo, maximo], nothing else taken.
bool numero(std::string_view texto, std::int64_t minimo, std::int64_t maximo, std::int64_t* n) {
    // The limit on digits comes before the arithmetic, so `valor` stays below 10^13 and the range
    // can be tested at the end. It also refuses zeros in front beyond 13 characters.
    if (texto.empty() || texto.size() > CIFRAS_MAXIMAS) {
        return false;
    }
    std::int64_t valor = 0;
    for (char c : texto) {
        if (c < '0' || c > '9') {
            return false;
        }
        valor = valor * 10 + (c - '0');
    }
    *n = valor;
    // `*n` has been written by now even when the number is out of range, so a caller must not use
    // it after false.
    return valor >= minimo && valor <= maximo;
}

// One numeric field of the link. A field's place in CAMPOS is also its place in the arrays of six
// values: `campos_del_recorrido` reads them by fixed index and `fragmento_de` lists them in that
// order, so a field added or moved must change in all of them.
struct Campo {
    char clave;
    std::int64_t minimo;
    std::int64_t maximo;
    const char* nombre; // as the refusal names it
};

// The numbers of a link, with their ranges, in the order the link writes them.
constexpr Campo CAMPOS[] = {
    {'m', 1, NUM_METODOS, N_("método")}, {'o', 0, NODOS - 1, N_("nodo")},
    {'d', 0, NODOS - 1, N_("nodo")},     {'s', 1, SALTOS_MAXIMO, N_("contador de saltos")},
    {'t', 0, RELOJ_MAXIMO, N_("reloj")}, {'p', 0, PASADA_MAXIMA, N_("pasada")},
};

bool leer_campo(std::string_view campo, Estado* estado, std::array<std::int64_t, 6>& valores,
                std::string* visto, std::string* error) {
    const std::size_t igual = campo.find('=');
    // The key must be exactly one character. This also refuses an empty field and one with no "=",
    // and guarantees the two characters that are skipped to reach the value.
    if (igual != 1) {
        *error = _("enlace dañado: un campo sin clave=valor");
        return false;
    }
    const char clave = campo[0];
    const std::string_view valor = campo.substr(2);
    // A repeated key is refused, so neither of two values silently wins.
    if (visto->find(clave) != std::string::npos) {
        *error = idioma::rellenar(_("enlace dañado: la clave {} está repetida"),
                                  {std::string_view(&clave, 1)});
        return false;
    }
    *visto += clave;
    if (clave == 'r') {
        return red_de_letras(valor, &estado->red, error);
    }
    if (clave == 'v') {
        if (valor != "s" && valor != "c") {
            *error = idioma::rellenar(_("enlace dañado: vista desconocida: {}"), {valor});
            return false;
        }
        // The view's letter is itself the value of the enumerator, which is why only "s" and "c"
        // are let through to the cast; `fragmento_de` casts it back.
        estado->vista = static_cast<Vista>(valor[0]);
        return true;
    }
    for (std::size_t i = 0; i < std::size(CAMPOS); ++i) {
        const Campo& c = CAMPOS[i];
        if (c.clave != clave) {
            continue;
        }
        // The value goes into the slot with the field's own index, where -1 until now meant
        // absent.
        if (!numero(valor, c.minimo, c.maximo, &valores[i])) {
            *error = idioma::rellenar(
                _("{} fuera del rango {}..{} en el enlace: {}"),
                {_(c.nombre), std::to_string(c.minimo), std::to_string(c.maximo), valor});
            return false;
        }
        return true;
    }
    *error = idioma::rellenar(_("clave desconocida en el enlace: {}"), {campo.substr(0, igual)});
    return false;
}

// The run's fields: the method and its pair together, the rest only with them.
bool campos_del_recorrido(const std::array<std::int64_t, 6>& v, Estado* e, std::string* error) {
    // -1 marks a field that did not come. The link must carry all of m, o and d, or none of the
    // six: "o=0&d=19" without m is refused, and so is a lone "t=5".
    const bool con_par = v[0] >= 0 && v[1] >= 0 && v[2] >= 0;
    if (!con_par && (v[0] >= 0 || v[1] >= 0 || v[2] >= 0 || v[3] >= 0 || v[4] >= 0 || v[5] >= 0)) {
        *error = _("enlace truncado: el recorrido pide su método y su par (m=, o=, d=)");
        return false;
    }
    if (con_par && v[1] == v[2]) {
        *error = _("enlace dañado: el origen y el destino son el mismo nodo");
        return false;
    }
    // An absent method becomes 0, which `fragmento_de` takes as "no run"; the other absent fields
    // stay at -1.
    e->metodo = static_cast<int>(v[0] < 0 ? 0 : v[0]);
    e->origen = static_cast<int>(v[1]);
    e->destino = static_cast<int>(v[2]);
    e->saltos = static_cast<int>(v[3]);
    e->reloj = v[4];
    e->pasada = static_cast<int>(v[5]);
    return true;
}

} // namespace

std::string fragmento_de(const Estado& e) {
    // The network and the view are written in every link, the numbers only when there is a method.
    std::string f = std::string(1, VERSION) + "&r=" + red_en_letras(e.red);
    f += std::string("&v=") + static_cast<char>(e.vista);
    if (e.metodo == 0) {
        return f;
    }
    const std::int64_t valores[] = {e.metodo, e.origen, e.destino, e.saltos, e.reloj, e.pasada};
    for (std::size_t i = 0; i < std::size(CAMPOS); ++i) {
        // A negative value means not set and is left out, so reading it back gives -1 again.
        if (valores[i] >= 0) {
            f += std::string("&") + CAMPOS[i].clave + "=" + std::to_string(valores[i]);
        }
    }
    return f;
}

bool enlace_de(std::string_view base, const Estado& estado, std::string* enlace,
               std::string* error) {
    if (base.find('#') != std::string_view::npos) {
        *error = idioma::rellenar(_("la dirección ya tiene un fragmento (#): {}"), {base});
        return false;
    }
    // The format has no bit for a link from a node to itself, so such a network is refused here;
    // otherwise the link would open a different one.
    for (int i = 0; i < NODOS; ++i) {
        if (estado.red.hay(i, i)) {
            *error = idioma::rellenar(
                _("el enlace no lleva el enlace del nodo {} a sí mismo: quítelo de la red"),
                {std::to_string(i)});
            return false;
        }
    }
    std::string hecho = std::string(base) + "#" + fragmento_de(estado);
    // Measured on the whole address, base and "#" included, while `leer_fragmento` applies the
    // limit to the fragment alone, so what is made here is never too long to read.
    if (hecho.size() > ENLACE_MAXIMO) {
        *error = idioma::rellenar(
            _("el enlace pasaría de {} caracteres: la dirección es demasiado larga"),
            {std::to_string(ENLACE_MAXIMO)});
        return false;
    }
    *enlace = hecho;
    return true;
}

bool leer_fragmento(std::string_view fragmento, Estado* estado, std::string* error) {
    if (fragmento.size() > ENLACE_MAXIMO) {
        *error =
            idioma::rellenar(_("el enlace pasa de {} caracteres"), {std::to_string(ENLACE_MAXIMO)});
        return false;
    }
    // A lone version letter passes this test and is refused further down for lack of a network.
    if (fragmento.empty() || fragmento[0] != VERSION ||
        (fragmento.size() > 1 && fragmento[1] != '&')) {
        *error = _("enlace de otra versión o dañado: no empieza por «a&»");
        return false;
    }
    // Fields are gathered in a local state, copied to `*estado` only after the last check. A link
    // without "v" keeps the view that Estado starts with.
    Estado leido;
    // -1 can stand for "absent" because no range in CAMPOS goes below 0.
    std::array<std::int64_t, 6> valores{-1, -1, -1, -1, -1, -1};
    std::string visto;
    // Starts after "a&". Each turn takes the text up to the next "&" or the end: "a&r=...&v=s"
    // gives "r=..." and then "v=s". One "&" at the very end adds no field, but two together make
    // an empty one, which `leer_campo` refuses.
    for (std::size_t i = 2; i < fragmento.size();) {
        std::size_t fin = fragmento.find('&', i);
        fin = fin == std::string_view::npos ? fragmento.size() : fin;
        if (!leer_campo(fragmento.substr(i, fin - i), &leido, valores, &visto, error)) {
            return false;
        }
        i = fin + 1;
    }
    if (visto.find('r') == std::string::npos) {
        *error = _("enlace truncado: falta la red (r=)");
        return false;
    }
    if (!campos_del_recorrido(valores, &leido, error)) {
        return false;
    }
    *estado = leido;
    return true;
}
