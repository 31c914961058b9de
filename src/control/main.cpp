/*
 * Installs language, window back end, captures and the Ctrl+S handler before the dialogue starts,
 * then returns its exit status.
 */
#include "control/guardado_ventana.h"
#include "control/programa.h"
#include "idioma/idioma.h"
#include "imagenes/capturas_ventana.h"
#include "platform/sdl/backend_sdl.h"

int main(int argc, char** argv) {
    idioma::iniciar();
    plataforma::BackendSdl ventana;
    plataforma::usar_backend(&ventana);
    plataforma::usar_capturas(&capturas_en_ficheros());
    usar_guardado(guardar_en_fichero);
    return programa_grafo(argc, argv);
}
