#include "ficheros.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace fs = std::filesystem;

namespace {

// The files being written that a signal must remove, for the signal handler, which may only
// unlink them by names it need not build. The window may record a GIF and keep a PNG at once.
constexpr int PLAZAS = 4;
char nombres_a_quitar[PLAZAS][4096];
volatile std::sig_atomic_t ocupada[PLAZAS] = {};

// Every signal whose default action ends the program and that a user or a shell sends.
const int SENALES_DE_FIN[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGPIPE, SIGALRM};

// "." before the target's name and ".XXXXXX" after it: a name of up to NAME_MAX bytes still
// has a temporary one of at most NAME_MAX, its start kept.
constexpr std::size_t MAYOR_NOMBRE_EN_TEMPORAL = NAME_MAX - 8;

// How many names abrir_nuevo tries before it gives up: far more than one second's captures.
constexpr int MAYOR_SUFIJO = 10000;

void al_recibir_fin(int senal) {
    for (int i = 0; i < PLAZAS; ++i) {
        if (ocupada[i]) {
            unlink(nombres_a_quitar[i]);
        }
    }
    // SA_RESETHAND has put the default action back; once the handler returns, the signal ends
    // the program as it would have without the handler.
    raise(senal);
}

// Once: a signal that would end the program first removes the files being written. A signal
// the caller ignores (nohup, say) stays ignored.
void atender_senales_de_fin() {
    static bool atendidas = false;
    if (atendidas) {
        return;
    }
    atendidas = true;
    struct sigaction accion {};
    accion.sa_handler = al_recibir_fin;
    accion.sa_flags = SA_RESETHAND;
    sigemptyset(&accion.sa_mask);
    for (int senal : SENALES_DE_FIN) {
        sigaddset(&accion.sa_mask, senal);
    }
    for (int senal : SENALES_DE_FIN) {
        struct sigaction antes {};
        if (sigaction(senal, nullptr, &antes) == 0 && antes.sa_handler != SIG_IGN) {
            sigaction(senal, &accion, nullptr);
        }
    }
}

// Runs `f` with the signals of the end held back, so that the handler never sees a file half
// recorded: created but not yet known, or renamed but still known.
template <class F> auto sin_senales_de_fin(F f) {
    sigset_t senales, antes;
    sigemptyset(&senales);
    for (int senal : SENALES_DE_FIN) {
        sigaddset(&senales, senal);
    }
    sigprocmask(SIG_BLOCK, &senales, &antes);
    auto resultado = f();
    int error = errno;
    sigprocmask(SIG_SETMASK, &antes, nullptr);
    errno = error;
    return resultado;
}

// The file that `crear` makes from `nombre` (in a buffer it may change, as mkstemp does), noted
// for the signal handler in `plaza`; its descriptor, or -1 with errno set.
template <class F> int crear_anotado(const std::string& nombre, int& plaza, F crear) {
    if (nombre.size() >= sizeof nombres_a_quitar[0]) {
        errno = ENAMETOOLONG;
        return -1;
    }
    atender_senales_de_fin();
    return sin_senales_de_fin([&] {
        plaza = 0;
        while (plaza < PLAZAS && ocupada[plaza]) {
            ++plaza;
        }
        if (plaza == PLAZAS) {
            plaza = -1;
            errno = EBUSY;
            return -1;
        }
        std::memcpy(nombres_a_quitar[plaza], nombre.c_str(), nombre.size() + 1);
        int fd = crear(nombres_a_quitar[plaza]);
        ocupada[plaza] = fd >= 0;
        plaza = fd >= 0 ? plaza : -1;
        return fd;
    });
}

// Forgets the file of `plaza`, and removes it when `quitar`.
void soltar(int& plaza, bool quitar) {
    if (plaza < 0) {
        return;
    }
    sin_senales_de_fin([&] {
        if (quitar) {
            unlink(nombres_a_quitar[plaza]);
        }
        ocupada[plaza] = 0;
        return 0;
    });
    plaza = -1;
}

fs::path carpeta_de(const fs::path& ruta) {
    return ruta.parent_path().empty() ? fs::path(".") : ruta.parent_path();
}

// ".<name>.XXXXXX" beside `destino`.
std::string plantilla_temporal(const std::string& destino) {
    fs::path ruta(destino);
    std::string nombre = ruta.filename().string().substr(0, MAYOR_NOMBRE_EN_TEMPORAL);
    return (carpeta_de(ruta) / ("." + nombre + ".XXXXXX")).string();
}

// The permissions a new file gets from fopen.
mode_t permisos_nuevos() {
    mode_t mascara = umask(0);
    umask(mascara);
    return 0666 & ~mascara;
}

// The temporary file made like the one it replaces (or a new one from fopen): the same owner
// and group, which only root may give another user's file, and then the same mode, which a
// change of owner may have cleared. False with errno set when it cannot be.
bool como_el_original(int fd, const struct stat* original) {
    if (original == nullptr) {
        return fchmod(fd, permisos_nuevos()) == 0;
    }
    return fchown(fd, original->st_uid, original->st_gid) == 0 &&
           fchmod(fd, original->st_mode & 07777) == 0;
}

// Writes out and closes; false with errno set by the first failure. A file that is to replace
// another goes to the disk first, so that a crash leaves the one or the other.
bool cerrar_escrito(std::FILE* f, bool sincronizar) {
    bool escrito = std::fflush(f) == 0 && (!sincronizar || fsync(fileno(f)) == 0);
    int error = errno;
    bool cerrado = std::fclose(f) == 0;
    if (!escrito) {
        errno = error;
    }
    return escrito && cerrado;
}

bool poner_en_su_sitio(int& plaza, const std::string& destino) {
    return sin_senales_de_fin([&] {
        if (std::rename(nombres_a_quitar[plaza], destino.c_str()) != 0) {
            return false;
        }
        ocupada[plaza] = 0;
        plaza = -1;
        return true;
    });
}

bool fallo(std::string& motivo) {
    motivo = std::strerror(errno);
    return false;
}

} // namespace

bool se_puede_escribir(const char* nombre, std::string& motivo) {
    struct stat datos {};
    if (stat(nombre, &datos) == 0) {
        if (S_ISDIR(datos.st_mode)) {
            errno = EISDIR;
            return fallo(motivo);
        }
        // By the effective ids, as open decides: root may write a file of mode 444.
        return faccessat(AT_FDCWD, nombre, W_OK, AT_EACCESS) == 0 || fallo(motivo);
    }
    if (errno != ENOENT) {
        return fallo(motivo);
    }
    const fs::path carpeta = carpeta_de(nombre);
    if (stat(carpeta.c_str(), &datos) != 0) {
        return fallo(motivo);
    }
    if (!S_ISDIR(datos.st_mode)) {
        errno = ENOTDIR;
        return fallo(motivo);
    }
    return faccessat(AT_FDCWD, carpeta.c_str(), W_OK | X_OK, AT_EACCESS) == 0 || fallo(motivo);
}

namespace {

// Truncated and written: a stream, a file of several names, or one the user may write in a
// folder they may not.
bool abrir_en_el_sitio(const char* nombre, std::FILE*& fichero, std::string& motivo) {
    fichero = std::fopen(nombre, "wb");
    return fichero != nullptr || fallo(motivo);
}

} // namespace

bool FicheroNuevo::abrir(const char* nombre, std::string& motivo) {
    if (!se_puede_escribir(nombre, motivo)) {
        return false;
    }
    struct stat datos {};
    const bool existe = stat(nombre, &datos) == 0;
    if (existe && (!S_ISREG(datos.st_mode) || datos.st_nlink > 1)) {
        return abrir_en_el_sitio(nombre, fichero_, motivo);
    }
    // A symbolic link to the file is left in place: the file it leads to is the one replaced.
    char* real = existe ? realpath(nombre, nullptr) : nullptr;
    destino_ = real != nullptr ? real : nombre;
    std::free(real);
    int fd = crear_anotado(plantilla_temporal(destino_), plaza_,
                           [](char* plantilla) { return mkstemp(plantilla); });
    if (fd >= 0 && !como_el_original(fd, existe ? &datos : nullptr)) {
        // Another user's file the user may write (by its group, say) cannot be given back to
        // its owner: it is written in place, as the shell would.
        close(fd);
        soltar(plaza_, true);
        errno = EACCES;
        fd = -1;
    }
    if (fd < 0) {
        // The same for a file the user may write in a folder they may not.
        return existe && errno == EACCES ? abrir_en_el_sitio(nombre, fichero_, motivo)
                                         : fallo(motivo);
    }
    reemplaza_ = true;
    return abrir_flujo(fd, motivo);
}

bool FicheroNuevo::abrir_nuevo(const std::string& base, const char* extension, std::string& nombre,
                               std::string& motivo) {
    int fd = -1;
    for (int n = 1; fd < 0 && n <= MAYOR_SUFIJO; ++n) {
        nombre = base + (n == 1 ? "" : "-" + std::to_string(n)) + extension;
        fd = crear_anotado(nombre, plaza_, [](char* libre) {
            return open(libre, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        });
        if (fd < 0 && errno != EEXIST) {
            break;
        }
    }
    if (fd < 0) {
        return fallo(motivo);
    }
    destino_ = nombre;
    return abrir_flujo(fd, motivo);
}

bool FicheroNuevo::abrir_flujo(int fd, std::string& motivo) {
    if ((fichero_ = fdopen(fd, "wb")) == nullptr) {
        int error = errno;
        close(fd);
        descartar();
        errno = error;
        return fallo(motivo);
    }
    return true;
}

void FicheroNuevo::descartar() {
    if (fichero_ != nullptr) {
        std::fclose(fichero_);
        fichero_ = nullptr;
    }
    soltar(plaza_, true);
    reemplaza_ = false;
}

bool FicheroNuevo::terminar(std::string& motivo) {
    std::FILE* f = std::exchange(fichero_, nullptr);
    if (cerrar_escrito(f, reemplaza_) && (!reemplaza_ || poner_en_su_sitio(plaza_, destino_))) {
        soltar(plaza_, false);
        reemplaza_ = false;
        return true;
    }
    int error = errno;
    descartar();
    errno = error;
    return fallo(motivo);
}

namespace {

// A file that exists by its device and inode; one that does not by its folder's and its name.
struct Identidad {
    dev_t dispositivo;
    ino_t inodo;
    std::string nombre;
};

bool identidad(const char* nombre, Identidad& id) {
    struct stat datos {};
    if (stat(nombre, &datos) == 0) {
        id = {datos.st_dev, datos.st_ino, ""};
        return true;
    }
    fs::path ruta(nombre);
    if (stat(carpeta_de(ruta).c_str(), &datos) == 0) {
        id = {datos.st_dev, datos.st_ino, ruta.filename().string()};
        return true;
    }
    return false;
}

} // namespace

bool mismo_fichero(const char* a, const char* b) {
    Identidad x, y;
    if (!identidad(a, x) || !identidad(b, y)) {
        return fs::path(a).lexically_normal() == fs::path(b).lexically_normal();
    }
    return x.dispositivo == y.dispositivo && x.inodo == y.inodo && x.nombre == y.nombre;
}
