/*
 * Saves the window's screen as a PNG and records it as a GIF, giving the window these operations
 * as one table of functions. A recording lives in `grabacion` from its start to its end. Frames
 * and the closing call use its writer unchecked, so they need a start that returned true.
 */
#include "capturas_ventana.h"

#include <filesystem>
#include <memory>

#include "idioma/idioma.h"
#include "imagenes/gif.h"
#include "imagenes/png.h"

namespace plt = plataforma;
namespace fs = std::filesystem;

namespace {

using idioma::rellenar;

// The folder a capture goes to, as the notices name it: the current one.
std::string carpeta_actual() {
    std::error_code error;
    fs::path carpeta = fs::current_path(error);
    // The error_code overload does not throw: if the current folder has been deleted, say, the
    // notice still gets ".".
    return error ? std::string(".") : carpeta.string();
}

// The name as the notices give it: with its folder.
std::string con_carpeta(const std::string& nombre) {
    return (fs::path(carpeta_actual()) / nombre).string();
}

std::string guardar_pantalla(const plt::Framebuffer& fb) {
    FicheroNuevo fichero;
    std::string nombre, motivo;
    const plt::Vista v = plt::vista_de(fb);
    if (!fichero.abrir_nuevo(plt::nombre_con_la_hora(""), ".png", nombre, motivo) ||
        !escribir_png(fichero, ImagenIndexada{v.ancho, plt::ALTO, v.pixeles.data()}, motivo)) {
        return rellenar(_("no se pudo guardar la pantalla en {}: {}"), {carpeta_actual(), motivo});
    }
    return rellenar(_("pantalla guardada en {}"), {con_carpeta(nombre)});
}

struct Grabacion {
    std::unique_ptr<EscritorGif> gif;
    std::string nombre;
    bool cortada = false;
};

Grabacion grabacion;

bool empezar_grabacion(int ancho, std::string& aviso) {
    // A fresh value also clears `cortada`, so an earlier cut is not reported again.
    grabacion = Grabacion{std::make_unique<EscritorGif>(), "", false};
    grabacion.gif->ancho = ancho;
    std::string motivo;
    // The name chosen goes straight into `grabacion`, because the closing notice needs it, with
    // any "-2" added to avoid an existing file.
    if (!grabacion.gif->fichero.abrir_nuevo(plt::nombre_con_la_hora(""), ".gif", grabacion.nombre,
                                            motivo) ||
        !abrir_gif(*grabacion.gif, grabacion.nombre.c_str(), motivo)) {
        grabacion.gif.reset();
        aviso = rellenar(_("no se pudo grabar en {}: {}"), {carpeta_actual(), motivo});
        return false;
    }
    aviso = rellenar(_("grabando {} (F9 para acabar)"), {con_carpeta(grabacion.nombre)});
    return true;
}

bool cuadro(const std::uint8_t* pixeles, int ms) {
    // Past the size limit the recording keeps what it has.
    if (grabacion.gif->bytes > (LIMITE_GIF_MIB << 20)) {
        // The size is tested before the frame is coded, so the last one accepted may carry the GIF
        // past 64 << 20 = 67108864 bytes. Returning true keeps this from looking like a failed
        // write.
        grabacion.cortada = true;
        return true;
    }
    cuadro_gif(*grabacion.gif, pixeles, ms);
    // Each frame goes to the disk as it is shown: a full disk stops the recording there.
    return vaciar_gif(*grabacion.gif);
}

std::string terminar_grabacion() {
    std::string motivo;
    const bool escrita = cerrar_gif(*grabacion.gif, motivo);
    // Only the writer goes: the name and `cortada` are still read for the notice.
    grabacion.gif.reset();
    if (!escrita) {
        return rellenar(_("no se pudo grabar {}: {}"), {con_carpeta(grabacion.nombre), motivo});
    }
    return rellenar(_("animación guardada en {}"), {con_carpeta(grabacion.nombre)}) +
           (grabacion.cortada
                ? rellenar(_(" (cortada en {} MiB)"), {std::to_string(LIMITE_GIF_MIB)})
                : "");
}

} // namespace

const plt::Capturas& capturas_en_ficheros() {
    // Static, so the returned reference stays valid after the call.
    static const plt::Capturas formas{guardar_pantalla, empezar_grabacion, cuadro,
                                      terminar_grabacion};
    return formas;
}
