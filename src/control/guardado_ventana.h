#pragma once

// What Ctrl+S does in the window: the network written over the file it came from, under a
// temporary name put in its place once complete (the old file kept when the write fails); when
// that file cannot be written, a new file beside it in the current folder.

#include <string>

#include "control/editor.h"

// For `usar_guardado`.
Guardado guardar_en_fichero(const std::string& nombre, const std::string& texto);
