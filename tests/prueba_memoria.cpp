// 100 repetitions of the dialogue, the four methods in turn, on the scripted back end: the heap
// in use when each of the last four repeat questions is answered must equal that in the second
// round of the four, at the same method's (each run keeps its checkpoints until its question is
// answered, and their size is the method's; the first round makes what is made once). Run under
// valgrind as well, which then also reports any block definitely lost.

#include <malloc.h>

#include <cstdio>
#include <string>
#include <vector>

#include "control/programa.h"
#include "platform/guion.h"

namespace {

constexpr int REPETICIONES = 100;

// Hands out the keys of `teclas` one by one (kept whole, so the list itself does not shrink and
// change what is measured), noting the heap in use whenever a repeat question is answered.
class GuionMedido : public plataforma::BackendGuion {
  public:
    using BackendGuion::BackendGuion;
    std::string teclas;
    std::size_t siguiente = 0;
    std::vector<std::size_t> en_uso;

    plataforma::Tecla siguiente_tecla() override {
        if (siguiente == teclas.size()) {
            return {plataforma::TipoTecla::FinEntrada, 0};
        }
        char c = teclas[siguiente++];
        if (c == 's' || c == 'n') {
            en_uso.push_back(mallinfo2().uordblks);
        }
        return plataforma::caracter(static_cast<unsigned char>(c));
    }
};

} // namespace

int main() {
    GuionMedido guion(1766400000);
    // Reserved first, so that the notes themselves do not change what is measured.
    guion.en_uso.reserve(REPETICIONES);
    guion.teclas.reserve(REPETICIONES * 8);
    for (int i = 0; i < REPETICIONES; ++i) {
        int metodo = i % 4 + 1;
        guion.teclas +=
            (std::to_string(metodo) + "\n0\n2\n" + (i + 1 < REPETICIONES ? "s\n" : "n\n"));
    }
    plataforma::usar_backend(&guion);
    std::string red = std::string(CARPETA_EJEMPLOS) + "/inundacion_ejemplo.txt";
    char programa[] = "grafo";
    char* argv[] = {programa, red.data(), nullptr};
    int estado = programa_grafo(2, argv);
    plataforma::usar_backend(nullptr);

    if (estado != 0 || guion.en_uso.size() != REPETICIONES) {
        std::printf("0 passed, 1 failed: %zu repeticiones, estado %d\n", guion.en_uso.size(),
                    estado);
        return 1;
    }
    bool igual = true;
    for (std::size_t m = 0; m < 4; ++m) {
        const std::size_t primera = guion.en_uso[4 + m],
                          ultima = guion.en_uso[REPETICIONES - 4 + m];
        std::printf("método %zu: %zu bytes en uso en su segunda repeticion, %zu en la ultima\n",
                    m + 1, primera, ultima);
        igual = igual && primera == ultima;
    }
    std::printf("%d passed, %d failed\n", igual ? 1 : 0, igual ? 0 : 1);
    return igual ? 0 : 1;
}
