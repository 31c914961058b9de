#pragma once

// The files inundar writes, the GIF and the PNG. Each is written under a temporary name in the
// folder of its target and takes the target's place only once complete, so that a write that
// fails part way, or a run ended by SIGINT, SIGTERM or SIGHUP, leaves the file that was there
// as it was and nothing of the new one. A target that exists and is not a regular file (a FIFO,
// a device) is a stream, not a place: it is written directly.

#include <cstdio>
#include <string>

class FicheroNuevo {
  public:
    FicheroNuevo() = default;
    FicheroNuevo(const FicheroNuevo&) = delete;
    FicheroNuevo& operator=(const FicheroNuevo&) = delete;
    ~FicheroNuevo() { descartar(); }

    // Opens the file to write into; false with the system's reason. One temporary file at a time.
    bool abrir(const char* nombre, std::string& motivo);
    std::FILE* fichero() const { return fichero_; }
    // Writes everything out and puts the file in its place; false with the system's reason, the
    // temporary file gone.
    bool terminar(std::string& motivo);
    // Closes the file and removes the temporary one: nothing of it is left. Also on destruction,
    // unless terminar put the file in place.
    void descartar();

  private:
    std::FILE* fichero_ = nullptr;
    std::string destino_;
    bool temporal_ = false;
};

// Whether two names lead to the same file: the same device and inode for a file that exists,
// the same name in the same folder for one that does not exist yet.
bool mismo_fichero(const char* a, const char* b);
