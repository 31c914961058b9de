#include "control/programa.h"
#include "platform/sdl/backend_sdl.h"

int main(int argc, char** argv) {
    plataforma::BackendSdl ventana;
    plataforma::usar_backend(&ventana);
    return programa_grafo(argc, argv);
}
