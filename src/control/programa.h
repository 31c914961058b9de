#pragma once

// The program: the command line, the network file and the repetitions of the dialogue, on
// whatever back end is in use. Returns the exit status.
int programa_grafo(int argc, char** argv);
