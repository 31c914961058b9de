/*
 * Tries the network's own file first and, if opening, writing or finishing it fails, falls back to
 * a new file in the current folder. Both attempts share one writing routine, and the result names
 * the file that took the text, or the original name when neither did.
 */
#include "guardado_ventana.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "idioma/idioma.h"
#include "imagenes/ficheros.h"

namespace fs = std::filesystem;

namespace {

bool escribir(FicheroNuevo& fichero, const std::string& texto, std::string& motivo) {
    // A short write may leave errno unset; clearing it first keeps an older error out of the
    // reason, and EIO stands in.
    errno = 0;
    if (std::fwrite(texto.data(), 1, texto.size(), fichero.fichero()) != texto.size()) {
        motivo = std::strerror(errno != 0 ? errno : EIO);
        fichero.descartar();
        return false;
    }
    return fichero.terminar(motivo);
}

// "red-editada.txt" in the current folder for "../redes/red.txt", or the next name free.
bool en_otro_fichero(const std::string& nombre, const std::string& texto, std::string& nuevo,
                     std::string& motivo) {
    const fs::path origen(nombre);
    const std::string base = origen.stem().string() + "-editada";
    // A name without an extension, such as "red", gives "red-editada.txt".
    const std::string extension = origen.has_extension() ? origen.extension().string() : ".txt";
    FicheroNuevo fichero;
    return fichero.abrir_nuevo(base, extension.c_str(), nuevo, motivo) &&
           escribir(fichero, texto, motivo);
}

} // namespace

Guardado guardar_en_fichero(const std::string& nombre, const std::string& texto) {
    std::string motivo;
    // `motivo` keeps the reason of whichever step failed, for the notice of the second attempt.
    if (FicheroNuevo fichero;
        fichero.abrir(nombre.c_str(), motivo) && escribir(fichero, texto, motivo)) {
        return {true, idioma::rellenar(_("red guardada en {}"), {nombre}), nombre};
    }
    const std::string no_se_pudo =
        idioma::rellenar(_("no se pudo guardar en {} ({})"), {nombre, motivo});
    std::string nuevo, otro_motivo;
    if (en_otro_fichero(nombre, texto, nuevo, otro_motivo)) {
        return {true, idioma::rellenar(_("{}: guardada en {}"), {no_se_pudo, nuevo}), nuevo};
    }
    return {false,
            idioma::rellenar(_("{} ni en la carpeta actual ({})"), {no_se_pudo, otro_motivo}),
            nombre};
}
