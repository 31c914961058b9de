#pragma once

// The files inundar writes, the GIF and the PNG. Each is written under a temporary name in the
// folder of its target and takes the target's place only once complete, so that a write that
// fails part way, or a run ended by a signal (SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1,
// SIGPIPE, SIGALRM), leaves the file that was there as it was and nothing of the new one. The
// file replaced keeps its owner, group and mode. A target the user could not write is refused,
// as the shell would refuse it. A target that is not a regular file (a FIFO, a device), or a
// file of more than one name (a hard link), is written in place: a stream stays a stream, and
// every name of the file sees the new content.

#include <cstdio>
#include <string>

class FicheroNuevo {
  public:
    FicheroNuevo() = default;
    FicheroNuevo(const FicheroNuevo&) = delete;
    FicheroNuevo& operator=(const FicheroNuevo&) = delete;
    ~FicheroNuevo() { descartar(); }

    // Opens the file to write into; false with the system's reason.
    bool abrir(const char* nombre, std::string& motivo);
    // Creates a file under a name nothing has: `base` and `extension`, or "-2", "-3"... between
    // them while the name is taken, each created only if it does not exist yet, so that another
    // program choosing the same name at the same moment takes the next one. The name chosen in
    // `nombre`; false with the system's reason. Written in place: removed if not completed.
    bool abrir_nuevo(const std::string& base, const char* extension, std::string& nombre,
                     std::string& motivo);
    bool abierto() const { return fichero_ != nullptr; }
    std::FILE* fichero() const { return fichero_; }
    // Writes everything out and puts the file in its place; false with the system's reason, the
    // temporary file gone.
    bool terminar(std::string& motivo);
    // Closes the file and removes the temporary one: nothing of it is left. Also on destruction,
    // unless terminar put the file in place.
    void descartar();

  private:
    // The stream of the file just created as `fd`; on failure nothing of it is left.
    bool abrir_flujo(int fd, std::string& motivo);

    std::FILE* fichero_ = nullptr;
    std::string destino_;
    int plaza_ = -1;         // where the signal handler finds the file to remove; -1 for none
    bool reemplaza_ = false; // written under a temporary name, renamed over destino_
};

// Whether the user may write `nombre` as FicheroNuevo::abrir would: a file that exists must be
// writable by the user (root may write any), and a new one needs its folder. False with the
// system's reason ("Permission denied", "No such file or directory"...).
bool se_puede_escribir(const char* nombre, std::string& motivo);

// Whether two names lead to the same file: the same device and inode for a file that exists,
// the same name in the same folder for one that does not exist yet.
bool mismo_fichero(const char* a, const char* b);
