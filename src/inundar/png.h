#pragma once

// The screen as a 16-colour PNG.

#include "platform/framebuffer.h"

// False when the file cannot be written.
bool escribir_png(const char* nombre, const plataforma::Framebuffer& fb);
