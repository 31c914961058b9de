#pragma once

// The dialogue's runs told in words as the screen shows them, for a log beside the picture (the
// page's): the lines of relato.h of every pass up to the one shown, each handed over once. A run
// made again to show an earlier pass (the left arrow, Home, a pass asked for) hands over nothing
// it handed over before, and takes back the lines of the passes after the one it shows.

#include <cstdint>
#include <string>
#include <string_view>

#include "flooding/pasadas.h"

struct SalidaRelato {
    // A new run, or none yet: no line of the one before stays.
    void (*nuevo)();
    // One line of pass `pasada`, about node `nodo`.
    void (*linea)(std::int64_t pasada, int nodo, std::string_view texto);
    // The lines of the passes after `pasada` are no longer those of a pass shown.
    void (*hasta)(std::int64_t pasada);
    // The run as a table in numbers (flooding/pasadas.h): the row of every pass shown, once and
    // in order; the rows after pass `pasada` no longer those of a pass shown. None for no table.
    void (*fila)(const FilaPasada& f) = nullptr;
    void (*filas_hasta)(std::int64_t pasada) = nullptr;
};

// From now on the dialogue's runs are told to `salida`, which is told `nuevo` at once; nullptr,
// as `reiniciar_programa` leaves it, for nobody.
void relatar_en(const SalidaRelato* salida);

// The table's rows handed over and not taken back as CSV, the very text of inundar --pasadas
// --csv once the run is over.
std::string csv_de_las_pasadas();
