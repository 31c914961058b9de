#pragma once

// inundar's exercises: one from a seed, a sheet of several, or a teacher's set, written as text
// or JSON, with the pictures of their networks when --png asks.

#include "opciones.h"

// The exercises the options ask for, written out; the exit status.
int escribir_ejercicios(const Opciones& op);
