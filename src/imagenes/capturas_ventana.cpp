#include "capturas_ventana.h"

#include <filesystem>
#include <memory>

#include "imagenes/gif.h"
#include "imagenes/png.h"

namespace plt = plataforma;

namespace {

// The name with the date and time, with "-2", "-3"... when a file of that second is there.
std::string nombre_nuevo(const char* extension) {
    const std::string base = plt::nombre_con_la_hora("");
    std::string nombre = base + extension;
    for (int n = 2; std::filesystem::exists(nombre); ++n) {
        nombre = base + "-" + std::to_string(n) + extension;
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
    grabacion.gif.reset();
    if (!escrita) {
        return "no se pudo grabar " + grabacion.nombre + ": " + motivo;
    }
    return "animación guardada en " + grabacion.nombre +
           (grabacion.cortada ? " (cortada en " + std::to_string(LIMITE_GIF_MIB) + " MiB)" : "");
}

} // namespace

const plt::Capturas& capturas_en_ficheros() {
    static const plt::Capturas formas{guardar_pantalla, empezar_grabacion, cuadro,
                                      terminar_grabacion};
    return formas;
}
