#pragma once

// The program: the command line, the network file and the repetitions of the dialogue, on
// whatever back end is in use. Returns the exit status.
int programa_grafo(int argc, char** argv);

// The repetitions of the dialogue on the network already in `grafo`, until the user answers "n"
// or input ends; then graphics are closed. Returns the exit status.
int dialogo_grafo();
