#include "salida.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

int error_de_salida = 0; // errno of the first failed write; 0 while none has failed

void anotar_fallo(int error) {
    if (error_de_salida == 0) {
        error_de_salida = error != 0 ? error : EIO;
    }
}

} // namespace

bool escribir(const char* formato, ...) {
    if (error_de_salida != 0) {
        return false;
    }
    std::va_list valores;
    va_start(valores, formato);
    errno = 0;
    int escritos = std::vfprintf(stdout, formato, valores);
    va_end(valores);
    if (escritos < 0 || std::ferror(stdout)) {
        anotar_fallo(errno);
        return false;
    }
    return true;
}

bool salida_correcta() { return error_de_salida == 0 && !std::ferror(stdout); }

bool terminar_salida(std::string& motivo) {
    // A write that failed outside escribir left its reason in errno, and the stream drops what
    // it could not write, so the flush that follows may well succeed.
    int anterior = errno;
    errno = 0;
    if (std::fflush(stdout) != 0) {
        anotar_fallo(errno);
    } else if (std::ferror(stdout)) {
        anotar_fallo(anterior);
    }
    if (error_de_salida != 0) {
        motivo = std::strerror(error_de_salida);
        return false;
    }
    return true;
}
