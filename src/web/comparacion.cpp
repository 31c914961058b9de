// The page's comparisons, in a worker of their own while the dialogue goes on in the page: the
// race of the four methods between two nodes, the chart of its load, and the maps of every
// pair, made by the same runs as inundar's on the scripted back end. The worker's script
// (trabajador.js) calls these; every picture is handed over as rectangles of RGBA pixels, ready
// for a canvas.

#include "comparacion.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "comparar/carrera.h"
#include "comparar/diagrama.h"
#include "comparar/ejecucion.h"
#include "comparar/grafica.h"
#include "comparar/mapa.h"
#include "comparar/sorteos.h"
#include "display/bolas.h"
#include "imagenes/codificador_gif.h"
#include "network/red.h"
#include "platform/graficos.h"
#include "simulacion/simulacion.h"

namespace plt = plataforma;

namespace {

// Every method of the table is compared: todos[n] for the method numbered n.
std::array<bool, NUM_METODOS + 1> todos_los_metodos() {
    std::array<bool, NUM_METODOS + 1> todos{};
    for (const Metodo& m : METODOS) {
        todos[m.numero] = true;
    }
    return todos;
}

std::unique_ptr<BackendInundar> guion;
std::int64_t reloj_de_la_red = 0;
Carrera carrera;
std::vector<SerieEnVuelo> en_vuelo_de_la_carrera;
// The race's frame as the page shows it: a frame hands over only what changed from it.
std::vector<std::uint8_t> mostrado;
// What the page paints next: rectangles of the picture as x, y, width, height, and their RGBA
// pixels one after another, row by row.
std::vector<std::int32_t> zonas;
std::vector<std::uint32_t> rgba;
std::string respuesta;
// The race's GIF made last, kept until the next.
CodificadorGif gif_de_la_carrera;
// The maps' runs are made in parts, shared among several workers: a part is the next runs of
// tareas_de_todos. Four runs keep the longest part (method 1's longest runs, on the grid with
// diagonals) from holding back its worker long, and the orders few enough that their coming and
// going costs little.
constexpr int EJECUCIONES_POR_PARTE = 4;
// The results of the part made last, handed over as their bytes to the worker that draws the
// maps: every worker runs this very program.
static_assert(std::is_trivially_copyable_v<Resultado>);
std::vector<Resultado> de_la_parte;

// What the maps' program was started on last: the parts a worker makes one after another go on
// the same program, as all the runs of inundar's thread do; `empezado` is false once a race or
// a refused start has come between.
struct ProgramaDeLosMapas {
    std::string red;
    int saltos = 0;
    double reloj = 0;
    bool empezado = false;
};
ProgramaDeLosMapas programa_de_los_mapas;

// The runs of method 4's distribution drawn last, run i on the clock reloj_de_los_sorteos + i:
// each one's figures are asked for as it is chosen.
std::vector<Resultado> de_los_sorteos;
std::int64_t reloj_de_los_sorteos = 0;

bool es_nodo(int n) { return n >= 0 && n < NODOS; }

// A fresh program on the network, its runs' clocks starting at `reloj`; false, with the reason
// in `respuesta`, when the hop counter or the clock is none the runs take, or the network is
// refused (the page has checked it before).
bool empezar(const char* bytes, int n, int saltos, double reloj) {
    programa_de_los_mapas.empezado = false;
    if (saltos < 1 || saltos > SALTOS_MAXIMO) {
        respuesta = "el contador de saltos ha de ir de 1 a " + std::to_string(SALTOS_MAXIMO);
        return false;
    }
    if (!reloj_valido(reloj)) {
        // NaN, an infinity or a fraction: a clock the browser should never give.
        char visto[32];
        std::snprintf(visto, sizeof visto, "%.17g", reloj);
        respuesta = std::string("el reloj no da un segundo válido (") + visto + ")";
        return false;
    }
    reloj_de_la_red = static_cast<std::int64_t>(reloj);
    // The old back end is still there while the reset closes its graphics.
    auto nuevo = std::make_unique<BackendInundar>(reloj_de_la_red, LIMITE_COMPARACION_MS);
    reiniciar_programa(nuevo.get());
    guion = std::move(nuevo);
    std::string_view texto(bytes, n > 0 ? std::size_t(n) : 0);
    if (!leer_red(texto, grafo).empty()) {
        respuesta = "la red no vale";
        return false;
    }
    fijar_saltos(saltos);
    return true;
}

// The program of the maps' parts on the network: the one started last when it is on the same
// network, hop counter and clock, else a fresh one.
bool empezar_los_mapas(const char* bytes, int n, int saltos, double reloj) {
    ProgramaDeLosMapas& p = programa_de_los_mapas;
    const std::string_view texto(bytes, n > 0 ? std::size_t(n) : 0);
    if (p.empezado && p.red == texto && p.saltos == saltos && p.reloj == reloj) {
        return true;
    }
    if (!empezar(bytes, n, saltos, reloj)) {
        return false;
    }
    p = {std::string(texto), saltos, reloj, true};
    return true;
}

// ImageData holds R, G, B, A bytes: one little-endian word a pixel, as every browser is.
std::uint32_t rgba_de(std::uint8_t color) {
    const plt::ColorRgb c = plt::PALETA[color & 15];
    return 0xff000000u | std::uint32_t(c.b) << 16 | std::uint32_t(c.g) << 8 | c.r;
}

// Adds the rectangle `r` of a picture of colour numbers whose rows are `ancho` apart.
void entregar(const std::uint8_t* colores, int ancho, plt::Rect r) {
    zonas.insert(zonas.end(), {r.x1, r.y1, r.x2 - r.x1 + 1, r.y2 - r.y1 + 1});
    rgba.reserve(rgba.size() + std::size_t(r.x2 - r.x1 + 1) * std::size_t(r.y2 - r.y1 + 1));
    for (int y = r.y1; y <= r.y2; ++y) {
        for (int x = r.x1; x <= r.x2; ++x) {
            rgba.push_back(rgba_de(colores[y * ancho + x]));
        }
    }
}

void entregar_entera(const std::uint8_t* colores, int ancho, int alto) {
    zonas.clear();
    rgba.clear();
    entregar(colores, ancho, {0, 0, ancho - 1, alto - 1});
}

// The race's frame over the one shown: what changed, panel by panel, so that balls moving in one
// corner do not send the whole picture.
void entregar_cambios(const Mosaico& mo) {
    zonas.clear();
    rgba.clear();
    for (int panel = 0; panel < mo.paneles; ++panel) {
        const std::size_t desde =
            static_cast<std::size_t>(y_panel(panel)) * mo.ancho + x_panel(panel);
        plt::Rect r = zona_cambiada(mostrado.data() + desde, mo.pixeles.data() + desde, plt::ANCHO,
                                    plt::ALTO, mo.ancho);
        if (!r.vacio()) {
            entregar(mo.pixeles.data(), mo.ancho,
                     {r.x1 + x_panel(panel), r.y1 + y_panel(panel), r.x2 + x_panel(panel),
                      r.y2 + y_panel(panel)});
        }
    }
    mostrado = mo.pixeles;
}

// {"ancho":…,"alto":…,"cuadros":…,"pausa_ms":…,"resultados":[…],"nombres":[…]}: the pause each
// frame lasts, the results as inundar --json writes them, and their methods' short names; then
// `mas`, further members when not empty.
const char* describir(int ancho, int alto, std::size_t cuadros,
                      const std::vector<Resultado>& resultados, const std::string& mas = "") {
    std::string cifras, nombres;
    for (const Resultado& r : resultados) {
        const char* coma = cifras.empty() ? "" : ",";
        cifras += coma + json_de(r, reloj_de_la_red);
        nombres += coma + ("\"" + std::string(metodo_numero(r.metodo)->nombre) + "\"");
    }
    respuesta = "{\"ancho\":" + std::to_string(ancho) + ",\"alto\":" + std::to_string(alto) +
                ",\"cuadros\":" + std::to_string(cuadros) +
                ",\"pausa_ms\":" + std::to_string(PAUSA_MS) + ",\"resultados\":[" + cifras +
                "],\"nombres\":[" + nombres + "]" + (mas.empty() ? "" : "," + mas) + "}";
    return respuesta.c_str();
}

} // namespace

extern "C" {

// The race of every method from `origen` to `destino`, recorded: its size, frames and results;
// null (comparar_motivo says why) for a pair, a hop counter or a clock the program does not
// take, a refused network, or graphics that cannot start. Its first frame is the picture to
// paint; comparar_cuadro gives the others.
const char* comparar_carrera(const char* bytes, int n, int origen, int destino, int saltos,
                             double reloj) {
    if (!es_nodo(origen) || !es_nodo(destino) || origen == destino) {
        respuesta = "el origen y el destino han de ser dos nodos distintos";
        return nullptr;
    }
    if (!empezar(bytes, n, saltos, reloj)) {
        return nullptr;
    }
    if (respuesta = preparar_pantalla(); !respuesta.empty()) {
        return nullptr;
    }
    // The chart is of these very runs.
    guion->grabar_en_vuelo = true;
    carrera = grabar_carrera(*guion, todos_los_metodos().data(), origen, destino);
    en_vuelo_de_la_carrera = guion->en_vuelo;
    const Mosaico& primero = cuadro_de_carrera(carrera, 0);
    mostrado = primero.pixeles;
    entregar_entera(primero.pixeles.data(), primero.ancho, primero.alto);
    return describir(primero.ancho, primero.alto, carrera.cuadros, resultados_de(carrera),
                     marcas_de_la_carrera(carrera));
}

// Frame `k` of the race recorded last: what changed from the frame shown last; nothing for a
// frame the race does not have. Returns the number of rectangles.
int comparar_cuadro(int k) {
    if (k < 0 || static_cast<std::size_t>(k) >= carrera.cuadros) {
        zonas.clear();
        return 0;
    }
    entregar_cambios(cuadro_de_carrera(carrera, static_cast<std::size_t>(k)));
    return static_cast<int>(zonas.size() / 4);
}

// The race recorded last as an animated GIF, the very file inundar --carrera writes for it:
// its frames, their delays and their coding; null when no race has been recorded. Its size is
// comparar_tamano_gif(). The frames shown in the page go on from the one shown.
const std::uint8_t* comparar_gif() {
    if (carrera.cuadros == 0) {
        return nullptr;
    }
    const Mosaico& primero = cuadro_de_carrera(carrera, 0);
    empezar_gif(gif_de_la_carrera, primero.ancho, primero.alto);
    carrera_en_gif(carrera, PAUSA_MS, [](const std::uint8_t* pixeles, long long ms) {
        anadir_cuadro(gif_de_la_carrera, pixeles, ms);
    });
    acabar_gif(gif_de_la_carrera);
    return gif_de_la_carrera.bytes.data();
}

int comparar_tamano_gif() { return static_cast<int>(gif_de_la_carrera.bytes.size()); }

// The chart of the packets in flight of the race recorded last, pass by pass, as the picture to
// paint; null when no race has been recorded.
const char* comparar_grafica() {
    const std::vector<Resultado> resultados = resultados_de(carrera);
    if (resultados.empty()) {
        respuesta = "no se ha simulado ninguna carrera";
        return nullptr;
    }
    dibujar_grafica(resultados.front().origen, resultados.front().destino, resultados,
                    en_vuelo_de_la_carrera);
    entregar_entera(plt::pantalla().pixeles.data(), plt::ANCHO, plt::ALTO);
    return describir(plt::ANCHO, plt::ALTO, 1, resultados);
}

// How many parts the maps' runs are made in.
int comparar_partes_del_mapa() {
    const int ejecuciones = static_cast<int>(tareas_de_todos(todos_los_metodos().data()).size());
    return (ejecuciones + EJECUCIONES_POR_PARTE - 1) / EJECUCIONES_POR_PARTE;
}

// The runs of part `parte` of the maps, their results as the bytes of comparar_tamano_parte()
// that comparar_mapa takes back; null (comparar_motivo says why) for a refused network, hop
// counter or clock, or a part the maps do not have.
const std::uint8_t* comparar_parte_del_mapa(const char* bytes, int n, int saltos, double reloj,
                                            int parte) {
    if (parte < 0 || parte >= comparar_partes_del_mapa()) {
        respuesta = "los mapas no tienen la parte " + std::to_string(parte);
        return nullptr;
    }
    if (!empezar_los_mapas(bytes, n, saltos, reloj)) {
        return nullptr;
    }
    const std::vector<Tarea> tareas = tareas_de_todos(todos_los_metodos().data());
    de_la_parte.clear();
    preparar_sin_pantalla();
    const std::size_t desde = std::size_t(parte) * EJECUCIONES_POR_PARTE;
    for (std::size_t i = desde; i < desde + EJECUCIONES_POR_PARTE && i < tareas.size(); ++i) {
        de_la_parte.push_back(
            contar(*guion, tareas[i].metodo, tareas[i].origen, tareas[i].destino));
    }
    mostrar_bolas(true);
    return reinterpret_cast<const std::uint8_t*>(de_la_parte.data());
}

int comparar_tamano_parte() { return static_cast<int>(de_la_parte.size() * sizeof(Resultado)); }

// The maps of every pair for every method, as the picture to paint, from the results of all
// their parts one after another (`tamano` bytes); null (comparar_motivo says why) for a
// refused network, hop counter or clock, or results that are not those of every part.
const char* comparar_mapa(const char* bytes, int n, int saltos, double reloj,
                          const std::uint8_t* de_las_partes, int tamano) {
    if (!empezar(bytes, n, saltos, reloj)) {
        return nullptr;
    }
    const std::size_t ejecuciones = tareas_de_todos(todos_los_metodos().data()).size();
    if (tamano < 0 || std::size_t(tamano) != ejecuciones * sizeof(Resultado)) {
        respuesta = "faltan resultados de los mapas";
        return nullptr;
    }
    std::vector<Resultado> resultados(ejecuciones);
    std::memcpy(resultados.data(), de_las_partes, std::size_t(tamano));
    Mosaico mo = dibujar_mapa(resultados);
    entregar_entera(mo.pixeles.data(), mo.ancho, mo.alto);
    return describir(mo.ancho, mo.alto, 1, {});
}

// The diagram of one run over time, as inundar --diagrama draws it, as the picture to paint:
// {"ancho":…,"alto":…,"ultima":…,"columnas":[…],"pasadas":[…]}, the column of every pass from 0
// to the last and the pass of every column of the picture, for the page's line and clicks; null
// (comparar_motivo says why) for a method, pair or clock the program does not take, or a refused
// network.
const char* comparar_diagrama(const char* bytes, int n, int metodo, int origen, int destino,
                              double reloj) {
    if (metodo_numero(metodo) == nullptr || !es_nodo(origen) || !es_nodo(destino)) {
        respuesta = "no hay tal método o nodo";
        return nullptr;
    }
    if (!empezar(bytes, n, SALTOS_POR_OMISION, reloj)) {
        return nullptr;
    }
    preparar_sin_pantalla();
    Apuntes apuntes = empezar_diagrama(metodo, origen, destino);
    const OyenteSucesos oyente = [&apuntes](const Suceso& s) { apuntar(apuntes, s); };
    escuchar_sucesos(&oyente);
    contar(*guion, metodo, origen, destino);
    escuchar_sucesos(nullptr);
    mostrar_bolas(true);
    const Diagrama d = terminar_diagrama(std::move(apuntes));
    dibujar_diagrama(d);
    entregar_entera(plt::pantalla().pixeles.data(), plt::ANCHO, plt::ALTO);
    std::string columnas, pasadas;
    for (std::int64_t p = 0; p <= std::max<std::int64_t>(d.ultima, 1); ++p) {
        columnas += (p == 0 ? "" : ",") + std::to_string(x_de_pasada(p, d.ultima));
    }
    for (int x = 0; x < plt::ANCHO; ++x) {
        pasadas += (x == 0 ? "" : ",") + std::to_string(pasada_de_x(x, d.ultima));
    }
    respuesta = "{\"ancho\":" + std::to_string(plt::ANCHO) +
                ",\"alto\":" + std::to_string(plt::ALTO) +
                ",\"ultima\":" + std::to_string(d.ultima) + ",\"columnas\":[" + columnas +
                "],\"pasadas\":[" + pasadas + "]}";
    return respuesta.c_str();
}

// How many runs of method 4 the text `texto` asks for, or 0 (comparar_motivo says why): the rule
// of inundar's --sorteos.
int comparar_leer_sorteos(const char* texto) {
    int sorteos = 0;
    return leer_sorteos(texto, sorteos, respuesta) ? sorteos : 0;
}

// Runs `desde` to `desde + cuantos - 1` of method 4 from `origen` to `destino`, run i on the
// clock `reloj + i`, nothing drawn, as inundar --sorteos makes them: their results as the bytes
// of comparar_tamano_parte() that comparar_sorteos takes back; null (comparar_motivo says why)
// for a pair, a hop counter, a clock or a count the program does not take.
const std::uint8_t* comparar_parte_de_sorteos(const char* bytes, int n, int origen, int destino,
                                              int saltos, double reloj, int desde, int cuantos) {
    if (!es_nodo(origen) || !es_nodo(destino) || origen == destino) {
        respuesta = "el origen y el destino han de ser dos nodos distintos";
        return nullptr;
    }
    if (desde < 0 || cuantos < 1 || desde + cuantos > SORTEOS_MAXIMO) {
        respuesta = "los sorteos van de 1 a " + std::to_string(SORTEOS_MAXIMO);
        return nullptr;
    }
    if (!empezar_los_mapas(bytes, n, saltos, reloj)) {
        return nullptr;
    }
    if (!reloj_valido(reloj + desde + cuantos - 1)) {
        respuesta = "el último sorteo pasa del reloj máximo, " + std::to_string(RELOJ_MAXIMO);
        return nullptr;
    }
    de_la_parte.clear();
    preparar_sin_pantalla();
    for (int i = desde; i < desde + cuantos; ++i) {
        guion->fijar_reloj(reloj_de_la_red + i);
        de_la_parte.push_back(contar(*guion, 4, origen, destino));
    }
    // The maps' next part may go on with this program: its runs start on the network's clock.
    guion->fijar_reloj(reloj_de_la_red);
    mostrar_bolas(true);
    return reinterpret_cast<const std::uint8_t*>(de_la_parte.data());
}

// The histogram of method 4's runs, all their parts' results one after another (`tamano`
// bytes), run i on the clock `reloj + i`, as inundar --sorteos --grafica draws it: the picture to
// paint, described with the distribution as inundar --sorteos --json ends; null (comparar_motivo
// says why) for a refused network or clock, or no runs.
const char* comparar_sorteos(const char* bytes, int n, double reloj, const std::uint8_t* resultados,
                             int tamano) {
    if (!empezar(bytes, n, SALTOS_POR_OMISION, reloj)) {
        return nullptr;
    }
    if (tamano <= 0 || tamano % static_cast<int>(sizeof(Resultado)) != 0) {
        respuesta = "faltan resultados de los sorteos";
        return nullptr;
    }
    if (respuesta = preparar_pantalla(); !respuesta.empty()) {
        return nullptr;
    }
    de_los_sorteos.resize(std::size_t(tamano) / sizeof(Resultado));
    std::memcpy(de_los_sorteos.data(), resultados, std::size_t(tamano));
    reloj_de_los_sorteos = reloj_de_la_red;
    const Resultado& primero = de_los_sorteos.front();
    const Distribucion d = distribucion(de_los_sorteos, reloj_de_los_sorteos);
    dibujar_histograma(primero.origen, primero.destino, de_los_sorteos, d);
    entregar_entera(plt::pantalla().pixeles.data(), plt::ANCHO, plt::ALTO);
    respuesta = "{\"ancho\":" + std::to_string(plt::ANCHO) +
                ",\"alto\":" + std::to_string(plt::ALTO) +
                ",\"distribucion\":" + json_de_distribucion(primero, d, reloj_de_los_sorteos) + "}";
    return respuesta.c_str();
}

// Run `i` of the distribution drawn last, as inundar -m 4 --reloj writes it alone; null when
// there is no such run.
const char* comparar_sorteo(int i) {
    if (i < 0 || static_cast<std::size_t>(i) >= de_los_sorteos.size()) {
        respuesta = "no hay sorteo " + std::to_string(i);
        return nullptr;
    }
    respuesta = json_de(de_los_sorteos[std::size_t(i)], reloj_de_los_sorteos + i);
    return respuesta.c_str();
}

// The first run, in the order of the clocks, of the histogram's bar over the picture's column
// `x`, of the distribution drawn last; -1 (comparar_motivo says why) for no bar there, or a bar
// of no run.
int comparar_sorteo_de_la_barra(int x) {
    std::int64_t desde = 0, hasta = 0;
    const Distribucion d = distribucion(de_los_sorteos, reloj_de_los_sorteos);
    if (!paquetes_de_la_barra(de_los_sorteos, d, x, desde, hasta)) {
        respuesta = "ahí no hay barra";
        return -1;
    }
    for (std::size_t i = 0; i < de_los_sorteos.size(); ++i) {
        const std::int64_t p = de_los_sorteos[i].resumen.total_paquetes;
        if (p >= desde && p <= hasta) {
            return static_cast<int>(i);
        }
    }
    respuesta = "ningún sorteo transmitió " +
                (desde == hasta ? std::to_string(desde)
                                : "de " + std::to_string(desde) + " a " + std::to_string(hasta)) +
                " paquetes";
    return -1;
}

// Why the comparison asked for last gave null.
const char* comparar_motivo() { return respuesta.c_str(); }

// What the page paints of the picture made last: comparar_zonas() rectangles as x, y, width,
// height, and their RGBA pixels one after another.
int comparar_numero_de_zonas() { return static_cast<int>(zonas.size() / 4); }
const std::int32_t* comparar_zonas() { return zonas.data(); }
const std::uint8_t* comparar_pixeles() {
    return reinterpret_cast<const std::uint8_t*>(rgba.data());
}
}
