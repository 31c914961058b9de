/*
 * Turns finished runs into picture files. The race is recorded first and then replayed frame by
 * frame into the GIF, where its size can still cut it short. The map comes as a mosaic of its own,
 * but the chart, the histogram and the diagram are drawn on the shared screen and saved from it,
 * so nothing may draw between the two steps.
 */
#include "dibujos.h"

#include "comparar/carrera.h"
#include "comparar/grafica.h"
#include "comparar/mapa.h"
#include "display/bolas.h"
#include "imagenes/gif.h"
#include "imagenes/png.h"
#include "platform/graficos.h"

namespace plt = plataforma;

namespace {

bool escribir_png(const char* nombre, const Mosaico& m, std::string& motivo) {
    // The image only points at the mosaic's pixels, which must outlive the call.
    return escribir_png(nombre, ImagenIndexada{m.ancho, m.alto, m.pixeles.data()}, motivo);
}

} // namespace

const char* correr_carrera(const Opciones& op, BackendInundar& b,
                           std::vector<Resultado>& resultados, CorteCarrera& corte,
                           std::string& motivo, std::uint64_t limite_bytes) {
    const Mosaico forma = mosaico(metodos_elegidos(op));
    EscritorGif gif;
    gif.ancho = forma.ancho;
    gif.alto = forma.alto;
    // Opened before any method runs, so a target that cannot be written costs no simulation.
    if (!abrir_gif(gif, op.carrera, motivo)) {
        return op.carrera;
    }
    Carrera c = grabar_carrera(b, op.metodos, op.origen, op.destino);
    // A later cut by size replaces this value.
    corte = carrera_cortada(c) ? CorteCarrera::Memoria : CorteCarrera::Ninguno;
    std::size_t k = 0;
    carrera_en_gif(c, PAUSA_MS, [&](const std::uint8_t* pixeles, long long ms) {
        cuadro_gif(gif, pixeles, ms);
        // Past its size the race stops, as a run recorded by --gif does: the frame after is the
        // last, with the results of the methods as they stood.
        if (gif.bytes > limite_bytes && k + 2 < c.cuadros) {
            // Here k is the frame just written. Of 10 frames, k = 7 leaves two to come and the cut
            // is made; k = 8 leaves one, already the last.
            cortar_carrera(c, b, k);
            corte = CorteCarrera::Tamano;
        }
        ++k;
    });
    // Taken after the replay, because a cut changes the results.
    resultados = resultados_de(c);
    if (!cerrar_gif(gif, motivo)) {
        return op.carrera;
    }
    // The PNG is the first frame, written once the GIF is in place: one file is made at a time.
    if (op.png != nullptr && !escribir_png(op.png, cuadro_de_carrera(c, 0), motivo)) {
        // The GIF is already in place by now and stays there when the PNG fails.
        return op.png;
    }
    return nullptr;
}

bool escribir_mapa(const char* nombre, const std::vector<Resultado>& resultados,
                   std::string& motivo) {
    return escribir_png(nombre, dibujar_mapa(resultados), motivo);
}

bool escribir_grafica(const char* nombre, const Opciones& op,
                      const std::vector<Resultado>& resultados,
                      const std::vector<SerieEnVuelo>& en_vuelo, std::string& motivo) {
    dibujar_grafica(op.origen, op.destino, resultados, en_vuelo);
    return escribir_png(nombre, plt::pantalla(), motivo);
}

bool escribir_histograma(const char* nombre, const Opciones& op,
                         const std::vector<Resultado>& resultados, const Distribucion& d,
                         std::string& motivo) {
    dibujar_histograma(op.origen, op.destino, resultados, d);
    return escribir_png(nombre, plt::pantalla(), motivo);
}

bool escribir_diagrama(const char* nombre, const Diagrama& d, std::string& motivo) {
    dibujar_diagrama(d);
    return escribir_png(nombre, plt::pantalla(), motivo);
}
