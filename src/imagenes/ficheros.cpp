#include "ficheros.h"

#include <cerrno>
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

// The temporary file being written, for the signal handler, which may only unlink it by a name
// it need not build.
char nombre_temporal[4096];
volatile std::sig_atomic_t hay_temporal = 0;

const int SENALES_DE_FIN[] = {SIGINT, SIGTERM, SIGHUP};

void al_recibir_fin(int senal) {
    if (hay_temporal) {
        unlink(nombre_temporal);
    }
    // SA_RESETHAND has put the default action back; once the handler returns, the signal ends
    // the program as it would have without the handler.
    raise(senal);
}

// Once: a signal that would end the program first removes the temporary file. A signal the
// caller ignores (nohup, say) stays ignored.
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

// Runs `f` with the signals of the end held back, so that the handler never sees the temporary
// file half recorded: created but not yet known, or renamed but still known.
template <class F> auto sin_senales_de_fin(F f) {
    sigset_t senales, antes;
    sigemptyset(&senales);
    for (int senal : SENALES_DE_FIN) {
        sigaddset(&senales, senal);
    }
    sigprocmask(SIG_BLOCK, &senales, &antes);
    auto resultado = f();
    sigprocmask(SIG_SETMASK, &antes, nullptr);
    return resultado;
}

// The permissions a new file gets from fopen, or those of the file it replaces.
mode_t permisos(const char* destino) {
    struct stat datos {};
    if (stat(destino, &datos) == 0) {
        return datos.st_mode & 07777;
    }
    mode_t mascara = umask(0);
    umask(mascara);
    return 0666 & ~mascara;
}

// A new file beside `destino`, named in `nombre_temporal`; its descriptor, or -1 with errno set.
int crear_temporal(const std::string& destino) {
    fs::path ruta(destino);
    fs::path carpeta = ruta.parent_path().empty() ? fs::path(".") : ruta.parent_path();
    std::string plantilla = (carpeta / ("." + ruta.filename().string() + ".XXXXXX")).string();
    if (hay_temporal || plantilla.size() >= sizeof nombre_temporal) {
        errno = hay_temporal ? EBUSY : ENAMETOOLONG;
        return -1;
    }
    atender_senales_de_fin();
    return sin_senales_de_fin([&] {
        std::memcpy(nombre_temporal, plantilla.c_str(), plantilla.size() + 1);
        int fd = mkstemp(nombre_temporal);
        hay_temporal = fd >= 0;
        return fd;
    });
}

void quitar_temporal() {
    sin_senales_de_fin([] {
        unlink(nombre_temporal);
        hay_temporal = 0;
        return 0;
    });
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

bool poner_en_su_sitio(const std::string& destino) {
    return sin_senales_de_fin([&] {
        if (std::rename(nombre_temporal, destino.c_str()) != 0) {
            return false;
        }
        hay_temporal = 0;
        return true;
    });
}

bool fallo(std::string& motivo) {
    motivo = std::strerror(errno);
    return false;
}

} // namespace

bool FicheroNuevo::abrir(const char* nombre, std::string& motivo) {
    struct stat datos {};
    bool existe = stat(nombre, &datos) == 0;
    if (existe && !S_ISREG(datos.st_mode)) {
        fichero_ = std::fopen(nombre, "wb");
        return fichero_ != nullptr || fallo(motivo);
    }
    // A link to the file is left in place: the file it leads to is the one replaced.
    char* real = existe ? realpath(nombre, nullptr) : nullptr;
    destino_ = real != nullptr ? real : nombre;
    std::free(real);
    int fd = crear_temporal(destino_);
    if (fd < 0) {
        return fallo(motivo);
    }
    temporal_ = true;
    if (fchmod(fd, permisos(destino_.c_str())) != 0 || (fichero_ = fdopen(fd, "wb")) == nullptr) {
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
    if (temporal_) {
        quitar_temporal();
        temporal_ = false;
    }
}

bool FicheroNuevo::terminar(std::string& motivo) {
    std::FILE* f = std::exchange(fichero_, nullptr);
    if (cerrar_escrito(f, temporal_) && (!temporal_ || poner_en_su_sitio(destino_))) {
        temporal_ = false;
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
    fs::path carpeta = ruta.parent_path().empty() ? fs::path(".") : ruta.parent_path();
    if (stat(carpeta.c_str(), &datos) == 0) {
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
