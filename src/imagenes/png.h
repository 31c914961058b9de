#pragma once

// The screen as a 16-colour PNG.

#include <string>

#include "platform/framebuffer.h"

// False, with the reason, when the file cannot be written; then nothing of it is left.
bool escribir_png(const char* nombre, const plataforma::Framebuffer& fb, std::string& motivo);
