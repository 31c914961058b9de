#include "red.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

std::int16_t grafo[NODOS][NODOS];
elemento red[NODOS];

void inicializa_tabla() {
    for (auto& fila : grafo) {
        for (auto& enlace : fila) {
            enlace = 0;
        }
    }
}

void colocar_nodos() {
    for (int i = 0; i < NODOS; ++i) {
        red[i].posicionx = static_cast<std::int16_t>((i % 5 + 1) * 107);
        red[i].posiciony = static_cast<std::int16_t>((i / 5 + 1) * 78 + 90);
    }
}

namespace {

constexpr char CTRL_Z = 26;

// Walks the text of a network file as the old text reads saw it: CR LF as one line end, a lone
// CR as a line end too, and nothing after a Ctrl-Z.
class Lector {
  public:
    explicit Lector(std::string_view texto) : texto_(texto.substr(0, texto.find(CTRL_Z))) {}

    bool fin() const { return pos_ >= texto_.size(); }
    char actual() const { return texto_[pos_] == '\r' ? '\n' : texto_[pos_]; }
    int linea() const { return linea_; }
    int columna() const { return columna_; }

    void avanzar() {
        bool fin_de_linea = actual() == '\n';
        if (texto_[pos_] == '\r' && pos_ + 1 < texto_.size() && texto_[pos_ + 1] == '\n') {
            ++pos_;
        }
        ++pos_;
        if (fin_de_linea) {
            ++linea_;
            columna_ = 1;
        } else {
            ++columna_;
        }
    }

    void saltar_blancos() {
        while (!fin() && (actual() == ' ' || actual() == '\t' || actual() == '\n' ||
                          actual() == '\v' || actual() == '\f')) {
            avanzar();
        }
    }

    void saltar_linea() {
        while (!fin() && actual() != '\n') {
            avanzar();
        }
    }

  private:
    std::string_view texto_;
    std::size_t pos_ = 0;
    int linea_ = 1;
    int columna_ = 1;
};

bool es_cifra(char c) { return c >= '0' && c <= '9'; }

// A number as the old "%d%c" read takes it: blanks skipped, an optional sign, digits, and the
// one separator after them, whatever it is. `texto` keeps it as written, for messages.
struct Numero {
    enum { Leido, FinDelTexto, NoEsNumero } estado = FinDelTexto;
    long long valor = 0;
    std::string texto;
    int linea = 0, columna = 0;
};

Numero leer_numero(Lector& l) {
    l.saltar_blancos();
    Numero n;
    n.estado = Numero::FinDelTexto;
    n.linea = l.linea();
    n.columna = l.columna();
    if (l.fin()) {
        return n;
    }
    bool negativo = l.actual() == '-';
    if (l.actual() == '-' || l.actual() == '+') {
        n.texto = negativo ? "-" : "";
        l.avanzar();
    }
    if (l.fin() || !es_cifra(l.actual())) {
        n.estado = Numero::NoEsNumero;
        return n;
    }
    for (; !l.fin() && es_cifra(l.actual()); l.avanzar()) {
        n.texto.push_back(l.actual());
        n.valor = std::min(n.valor * 10 + (l.actual() - '0'), 1'000'000'000'000LL);
    }
    n.valor = negativo ? -n.valor : n.valor;
    if (!l.fin()) {
        l.avanzar();
    }
    n.estado = Numero::Leido;
    return n;
}

struct Lectura {
    Lector lector;
    std::int16_t (*matriz)[NODOS];
    std::vector<FalloRed> fallos;

    void fallo(int linea, int columna, std::string texto) {
        fallos.push_back({linea, columna, std::move(texto)});
    }

    // A number that must be there; false (with the fault noted) when it is not.
    bool exigir(Numero& n, bool es_nodo) {
        n = leer_numero(lector);
        if (n.estado == Numero::FinDelTexto) {
            fallo(n.linea, n.columna, "registro incompleto al final del archivo");
        } else if (n.estado == Numero::NoEsNumero) {
            fallo(n.linea, n.columna, "se esperaba un numero");
        } else if (es_nodo && (n.valor < 0 || n.valor >= NODOS)) {
            fallo(n.linea, n.columna, "nodo " + n.texto + " fuera del rango 0..19");
        } else if (!es_nodo && n.valor < 0) {
            fallo(n.linea, n.columna, "numero de enlaces negativo");
        } else {
            return true;
        }
        return false;
    }

    // One record: node, link count, that many adjacent nodes. False at a fault.
    bool registro() {
        Numero nodo, cuenta, adyacente;
        if (!exigir(nodo, true) || !exigir(cuenta, false)) {
            return false;
        }
        for (long long j = 0; j < cuenta.valor; ++j) {
            if (!exigir(adyacente, true)) {
                return false;
            }
            matriz[nodo.valor][adyacente.valor] = 1;
        }
        return true;
    }
};

} // namespace

std::vector<FalloRed> leer_red(std::string_view texto, std::int16_t (*matriz)[NODOS], bool todos) {
    Lectura lectura{Lector(texto), matriz, {}};
    for (;;) {
        lectura.lector.saltar_blancos();
        if (lectura.lector.fin()) {
            break;
        }
        if (!lectura.registro()) {
            if (!todos) {
                break;
            }
            // Go on with the next line; the fault's separator may have been its line end.
            if (lectura.lector.linea() == lectura.fallos.back().linea) {
                lectura.lector.saltar_linea();
            }
        }
    }
    return lectura.fallos;
}

bool leer_archivo(const char* nombre, std::string* contenido) {
    struct stat datos {};
    if (stat(nombre, &datos) != 0 || S_ISDIR(datos.st_mode)) {
        return false;
    }
    std::ifstream f(nombre, std::ios::binary);
    if (!f) {
        return false;
    }
    std::ostringstream todo;
    todo << f.rdbuf();
    if (f.bad()) {
        return false;
    }
    *contenido = std::move(todo).str();
    return true;
}

std::string mensaje_fallo(const char* nombre_fichero, const FalloRed& fallo) {
    char cabecera[64];
    std::snprintf(cabecera, sizeof cabecera, " (linea %d, columna %d): ", fallo.linea,
                  fallo.columna);
    return std::string("Error en el archivo ") + nombre_fichero + cabecera + fallo.texto + "\n";
}

bool cargar_fichero(const char* nombre_fichero, std::string* mensaje) {
    std::string texto;
    if (!leer_archivo(nombre_fichero, &texto)) {
        *mensaje = std::string("Error al abrir el archivo ") + nombre_fichero + "\n";
        return false;
    }
    std::vector<FalloRed> fallos = leer_red(texto, grafo);
    if (!fallos.empty()) {
        *mensaje = mensaje_fallo(nombre_fichero, fallos.front());
        return false;
    }
    return true;
}

void leer_fichero(const char* nombre_fichero) {
    std::string mensaje;
    if (!cargar_fichero(nombre_fichero, &mensaje)) {
        std::fputs(mensaje.c_str(), stdout);
        std::exit(1);
    }
}
