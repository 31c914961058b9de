#pragma once

// What grafo in a window does with F12 and F9: a PNG of the screen and an animated GIF of what
// it showed, in the current folder, named with the date and time they were asked for.

#include "platform/capturas.h"

// The window's ways with the pictures, for `plataforma::usar_capturas`.
const plataforma::Capturas& capturas_en_ficheros();
