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
    return escribir_png(nombre, ImagenIndexada{m.ancho, m.alto, m.pixeles.data()}, motivo);
}

} // namespace

const char* correr_carrera(const Opciones& op, BackendInundar& b,
                           std::vector<Resultado>& resultados, std::string& motivo) {
    const Mosaico forma = mosaico(metodos_elegidos(op));
    EscritorGif gif;
    gif.ancho = forma.ancho;
    gif.alto = forma.alto;
    if (!abrir_gif(gif, op.carrera, motivo)) {
        return op.carrera;
    }
    Carrera c = grabar_carrera(b, op.metodos, op.origen, op.destino);
    resultados = resultados_de(c);
    carrera_en_gif(c, PAUSA_MS, [&](const std::uint8_t* pixeles, long long ms) {
        cuadro_gif(gif, pixeles, ms);
    });
    if (!cerrar_gif(gif, motivo)) {
        return op.carrera;
    }
    // The PNG is the first frame, written once the GIF is in place: one file is made at a time.
    if (op.png != nullptr && !escribir_png(op.png, cuadro_de_carrera(c, 0), motivo)) {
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
                      const std::vector<std::vector<std::int64_t>>& en_vuelo, std::string& motivo) {
    dibujar_grafica(op.origen, op.destino, resultados, en_vuelo);
    return escribir_png(nombre, plt::pantalla(), motivo);
}
