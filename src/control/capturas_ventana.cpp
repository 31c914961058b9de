/*
 * Saves the screen as a PNG and records animations as a GIF, under new names in the working
 * directory, and hands these functions out together as a Capturas. A recording lives in the single
 * `grabacion`: empezar_grabacion must succeed before cuadro or terminar_grabacion is called, since
 * both use the writer without testing for it. Outcomes come back as text for the user.
 */
#include "capturas_ventana.h"

#include <ctime>
#include <filesystem>
#include <memory>

#include "imagenes/gif.h"
#include "imagenes/png.h"

namespace plt = plataforma;

namespace {

// "grafo-2026-12-24-093012.png", with "-2", "-3"... when a file of that second is there already.
std::string nombre_nuevo(const char* extension) {
    std::time_t ahora = std::time(nullptr);
    std::tm local{};
    localtime_r(&ahora, &local);
    char base[32];
    std::strftime(base, sizeof base, "grafo-%Y-%m-%d-%H%M%S", &local);
    std::string nombre = std::string(base) + extension;
    for (int n = 2; std::filesystem::exists(nombre); ++n) {
        nombre = std::string(base) + "-" + std::to_string(n) + extension;
    }
    return nombre;
}

std::string guardar_pantalla(const plt::Framebuffer& fb) {
    const std::string nombre = nombre_nuevo(".png");
    std::string motivo;
    if (!escribir_png(nombre.c_str(), fb, motivo)) {
        return "no se pudo guardar la pantalla: " + motivo;
    }
    return "pantalla guardada en " + nombre;
}

struct Grabacion {
    std::unique_ptr<EscritorGif> gif;
    std::string nombre;
    bool cortada = false;
};

Grabacion grabacion;

bool empezar_grabacion(std::string& aviso) {
    // Replacing the whole struct also clears `cortada`, left over from an earlier recording.
    grabacion = Grabacion{std::make_unique<EscritorGif>(), nombre_nuevo(".gif")};
    std::string motivo;
    if (!abrir_gif(*grabacion.gif, grabacion.nombre.c_str(), motivo)) {
        grabacion.gif.reset();
        aviso = "no se pudo grabar: " + motivo;
        return false;
    }
    aviso = "grabando " + grabacion.nombre + " (F9 para acabar)";
    return true;
}

void cuadro(const std::uint8_t* pixeles, int centesimas) {
    // Past the size limit the recording keeps what it has.
    if (grabacion.gif->bytes > (LIMITE_GIF_MIB << 20)) {
        grabacion.cortada = true;
        return;
    }
    cuadro_gif(*grabacion.gif, pixeles, centesimas);
}

std::string terminar_grabacion() {
    std::string motivo;
    const bool escrita = cerrar_gif(*grabacion.gif, motivo);
    // Only the writer goes; the name and `cortada` are still needed for the message.
    grabacion.gif.reset();
    if (!escrita) {
        return "no se pudo grabar " + grabacion.nombre + ": " + motivo;
    }
    return "animación guardada en " + grabacion.nombre +
           (grabacion.cortada ? " (cortada en " + std::to_string(LIMITE_GIF_MIB) + " MiB)" : "");
}

} // namespace

const plt::Capturas& capturas_en_ficheros() {
    // Static, so the returned reference stays valid after the call.
    static const plt::Capturas formas{guardar_pantalla, empezar_grabacion, cuadro,
                                      terminar_grabacion};
    return formas;
}
