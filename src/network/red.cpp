#include "red.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <locale.h>
#include <optional>
#include <vector>

#include "idioma/idioma.h"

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
        red[i].posicionx = static_cast<std::int16_t>((i % COLUMNAS_RED + 1) * 107);
        red[i].posiciony = static_cast<std::int16_t>((i / COLUMNAS_RED + 1) * 78 + 90);
    }
}

namespace {

std::string texto_del_corte() {
    return idioma::rellenar(_("archivo mayor que el limite de {}"), {LIMITE_RED_TEXTO});
}

constexpr char CTRL_Z = 26;
// Lines and columns are counted in ints: a byte moves either by one at most.
static_assert(LIMITE_RED < INT_MAX / 2);

// Characters of a refused number echoed in its message; the rest is left out, with "…".
constexpr std::size_t ECO_MAXIMO = 32;

// Walks the bytes of a network as the old text reads saw them: CR LF as one line end, a lone CR
// as a line end too, and nothing after a Ctrl-Z. A UTF-8 byte-order mark at the very start, as
// some editors write, is no part of the text. Holds one block of the stream at a time.
class Lector {
  public:
    enum class Corte { No, ErrorDeLectura, Limite };

    explicit Lector(const FuenteRed& fuente) : fuente_(fuente), bloque_(64 * 1024) {
        saltar_marca_de_orden();
    }

    bool fin() { return pos_ == lleno_ && !rellenar(); }
    // Only when not at the end.
    char actual() const { return bloque_[pos_] == '\r' ? '\n' : bloque_[pos_]; }
    int linea() const { return linea_; }
    int columna() const { return columna_; }
    // Why the bytes ended before the stream did, if they did.
    Corte corte() const { return corte_; }
    int error() const { return error_; }

    void avanzar() {
        const char c = bloque_[pos_++];
        if (c == '\r' && !fin() && bloque_[pos_] == '\n') {
            ++pos_;
        }
        if (c == '\r' || c == '\n') {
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
    // Adds the stream's next bytes after those not yet walked; false when it adds none.
    bool rellenar();

    // A read that fails within the first three bytes leaves them unknown: they are dropped,
    // and the failure is all there is to say.
    void saltar_marca_de_orden() {
        while (lleno_ < 3 && rellenar()) {
        }
        if (corte_ == Corte::ErrorDeLectura) {
            pos_ = lleno_;
        } else if (lleno_ >= 3 && std::memcmp(bloque_.data(), "\xEF\xBB\xBF", 3) == 0) {
            pos_ = 3;
        }
    }

    const FuenteRed& fuente_;
    std::vector<char> bloque_;
    std::size_t pos_ = 0, lleno_ = 0;
    long long leidos_ = 0;
    bool acabado_ = false;
    Corte corte_ = Corte::No;
    int error_ = 0;
    int linea_ = 1;
    int columna_ = 1;
};

bool Lector::rellenar() {
    if (acabado_) {
        return false;
    }
    std::memmove(bloque_.data(), bloque_.data() + pos_, lleno_ - pos_);
    lleno_ -= pos_;
    pos_ = 0;
    // One byte past the limit is asked for, to know that the stream goes on beyond it.
    const auto pedido = static_cast<std::size_t>(std::min<long long>(
        static_cast<long long>(bloque_.size() - lleno_), LIMITE_RED + 1 - leidos_));
    long n = fuente_(bloque_.data() + lleno_, pedido);
    if (n <= 0) {
        acabado_ = true;
        if (n < 0) {
            corte_ = Corte::ErrorDeLectura;
            error_ = errno;
        }
        return false;
    }
    leidos_ += n;
    char* nuevos = bloque_.data() + lleno_;
    if (const void* z = std::memchr(nuevos, CTRL_Z, static_cast<std::size_t>(n))) {
        n = static_cast<const char*>(z) - nuevos;
        acabado_ = true;
    } else if (leidos_ > LIMITE_RED) {
        n -= static_cast<long>(leidos_ - LIMITE_RED);
        acabado_ = true;
        corte_ = Corte::Limite;
    }
    lleno_ += static_cast<std::size_t>(n);
    return n > 0;
}

bool es_cifra(char c) { return c >= '0' && c <= '9'; }

// A number as the old "%d%c" read takes it: blanks skipped, an optional sign, digits, and the
// one separator after them, whatever it is. `texto` keeps its start as written, for messages.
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
        // Appended, not assigned from a literal: gcc 12 warns wrongly of overlapping copies there.
        n.texto.append(negativo ? 1 : 0, '-');
        l.avanzar();
    }
    if (l.fin() || !es_cifra(l.actual())) {
        n.estado = Numero::NoEsNumero;
        return n;
    }
    bool largo = false;
    for (; !l.fin() && es_cifra(l.actual()); l.avanzar()) {
        if (n.texto.size() < ECO_MAXIMO) {
            n.texto.push_back(l.actual());
        } else {
            largo = true;
        }
        n.valor = std::min(n.valor * 10 + (l.actual() - '0'), 1'000'000'000'000LL);
    }
    if (largo) {
        n.texto += "…";
    }
    n.valor = negativo ? -n.valor : n.valor;
    if (!l.fin()) {
        l.avanzar();
    }
    n.estado = Numero::Leido;
    return n;
}

struct Lectura {
    Lector& lector;
    std::int16_t (*matriz)[NODOS];
    const AvisoFallo& aviso;
    int linea_del_ultimo_fallo = 0;
    // The bytes ended before the stream did: nothing more is read.
    bool cortada = false;

    void fallo(int linea, int columna, std::string texto) {
        linea_del_ultimo_fallo = linea;
        aviso({linea, columna, std::move(texto)});
    }

    // Whether the bytes ended before the stream did; past the limit, that is the fault there.
    bool cortado() {
        if (!lector.fin() || lector.corte() == Lector::Corte::No) {
            return false;
        }
        cortada = true;
        if (lector.corte() == Lector::Corte::Limite) {
            fallo(lector.linea(), lector.columna(), texto_del_corte());
        }
        return true;
    }

    // A number that must be there; false (with the fault noted) when it is not. A number the
    // bytes end in is not known whole: only the cut is a fault then.
    bool exigir(Numero& n, bool es_nodo) {
        n = leer_numero(lector);
        if (cortado()) {
            return false;
        }
        if (n.estado == Numero::FinDelTexto) {
            fallo(n.linea, n.columna, _("registro incompleto al final del archivo"));
        } else if (n.estado == Numero::NoEsNumero) {
            fallo(n.linea, n.columna, _("se esperaba un numero"));
        } else if (es_nodo && (n.valor < 0 || n.valor >= NODOS)) {
            fallo(n.linea, n.columna,
                  idioma::rellenar(_("nodo {} fuera del rango 0..19"), {n.texto}));
        } else if (!es_nodo && n.valor < 0) {
            fallo(n.linea, n.columna, _("numero de enlaces negativo"));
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

// The system's words for a failure, in the user's language when the system has it.
std::string razon(int numero_error) {
    locale_t local = newlocale(LC_ALL_MASK, "", static_cast<locale_t>(nullptr));
    if (local == static_cast<locale_t>(nullptr)) {
        return std::strerror(numero_error);
    }
    std::string texto = strerror_l(numero_error, local);
    freelocale(local);
    return texto;
}

// A file descriptor closed with its owner.
struct Descriptor {
    int fd;
    explicit Descriptor(int f) : fd(f) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd >= 0) {
            close(fd);
        }
    }
};

long leer_sin_interrupcion(int fd, char* destino, std::size_t tamano) {
    for (;;) {
        ssize_t n = read(fd, destino, tamano);
        if (n >= 0 || errno != EINTR) {
            return static_cast<long>(n);
        }
    }
}

} // namespace

int leer_red_de(const FuenteRed& fuente, std::int16_t (*matriz)[NODOS], bool todos,
                const AvisoFallo& aviso) {
    Lector lector(fuente);
    Lectura lectura{lector, matriz, aviso};
    for (;;) {
        lector.saltar_blancos();
        if (lector.fin()) {
            lectura.cortado();
            break;
        }
        if (!lectura.registro()) {
            if (!todos || lectura.cortada) {
                break;
            }
            // Go on with the next line; the fault's separator may have been its line end.
            if (lector.linea() == lectura.linea_del_ultimo_fallo) {
                lector.saltar_linea();
            }
        }
    }
    return lector.corte() == Lector::Corte::ErrorDeLectura ? lector.error() : 0;
}

std::vector<FalloRed> leer_red(std::string_view texto, std::int16_t (*matriz)[NODOS], bool todos) {
    FuenteRed fuente = [&texto](char* destino, std::size_t tamano) {
        const std::size_t n = std::min(tamano, texto.size());
        std::memcpy(destino, texto.data(), n);
        texto.remove_prefix(n);
        return static_cast<long>(n);
    };
    std::vector<FalloRed> fallos;
    leer_red_de(fuente, matriz, todos, [&fallos](const FalloRed& f) { fallos.push_back(f); });
    return fallos;
}

bool leer_red_de_archivo(const char* nombre, std::int16_t (*matriz)[NODOS], bool todos,
                         const AvisoFallo& aviso, std::string* error) {
    Descriptor archivo(open(nombre, O_RDONLY | O_CLOEXEC));
    if (archivo.fd < 0) {
        *error = mensaje_al_abrir(nombre, errno);
        return false;
    }
    FuenteRed fuente = [&archivo](char* destino, std::size_t tamano) {
        return leer_sin_interrupcion(archivo.fd, destino, tamano);
    };
    if (int numero_error = leer_red_de(fuente, matriz, todos, aviso); numero_error != 0) {
        *error = mensaje_al_abrir(nombre, numero_error);
        return false;
    }
    return true;
}

std::string mensaje_al_abrir(const char* nombre_fichero, int numero_error) {
    return idioma::rellenar(_("Error al abrir el archivo {}\nMotivo: {}\n"),
                            {nombre_fichero, razon(numero_error)});
}

bool es_corte(const FalloRed& fallo) { return fallo.texto == texto_del_corte(); }

std::string mensaje_fallo(const char* nombre_fichero, const FalloRed& fallo) {
    return idioma::rellenar(
        _("Error en el archivo {} (linea {}, columna {}): {}\n"),
        {nombre_fichero, std::to_string(fallo.linea), std::to_string(fallo.columna), fallo.texto});
}

bool leer_fichero(const char* nombre_fichero, std::string* mensaje) {
    std::optional<FalloRed> primero;
    auto anotar = [&primero](const FalloRed& f) { primero = f; };
    if (!leer_red_de_archivo(nombre_fichero, grafo, false, anotar, mensaje)) {
        return false;
    }
    if (primero) {
        *mensaje = mensaje_fallo(nombre_fichero, *primero);
        return false;
    }
    return true;
}

bool leer_archivo(const char* nombre, std::string* contenido) {
    Descriptor archivo(open(nombre, O_RDONLY | O_CLOEXEC));
    if (archivo.fd < 0) {
        return false;
    }
    std::string todo;
    char bloque[64 * 1024];
    for (long n; (n = leer_sin_interrupcion(archivo.fd, bloque, sizeof bloque)) != 0;) {
        if (n < 0) {
            return false;
        }
        todo.append(bloque, static_cast<std::size_t>(n));
    }
    *contenido = std::move(todo);
    return true;
}
