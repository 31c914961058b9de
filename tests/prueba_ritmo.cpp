// The schedule of a run's pauses: timers that wake late must not make a run longer, and a pause
// after a break must not rush to catch up.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/ritmo.h"

using plataforma::Ritmo;

namespace {

struct Pausa {
    double ahora; // when the pause starts
    int ms;
    double fin; // when it must end
    bool romper_antes = false;
};

struct CasoRitmo {
    const char* nombre;
    std::vector<Pausa> pausas;
};

const CasoRitmo CASOS_RITMO[] = {
    {"PrimeraPausaDesdeAhora", {{1000, 120, 1120}}},
    {"LosRetrasosSeRecuperan", {{0, 120, 120}, {124, 120, 240}, {243.5, 120, 360}}},
    {"EmpezarAntesMantieneElHorario", {{0, 120, 120}, {119, 120, 240}}},
    {"UnaPausaEnteraTardeAunRecupera", {{0, 120, 120}, {240, 120, 240}}},
    {"MasDeUnaPausaTardeEmpiezaDeNuevo", {{0, 120, 120}, {240.5, 120, 360.5}}},
    {"OtraDuracionCuentaDesdeElUltimoFin", {{0, 120, 120}, {121, 40, 160}}},
    {"RomperEmpiezaDeNuevo", {{0, 120, 120}, {125, 120, 245, true}}},
};

void PrintTo(const CasoRitmo& caso, std::ostream* os) { *os << caso.nombre; }

class Ritmos : public ::testing::TestWithParam<CasoRitmo> {};

TEST_P(Ritmos, CadaPausaTerminaEnSuHora) {
    Ritmo ritmo;
    for (const Pausa& p : GetParam().pausas) {
        if (p.romper_antes) {
            ritmo.romper();
        }
        EXPECT_DOUBLE_EQ(ritmo.fin_de_pausa(p.ahora, p.ms), p.fin)
            << "pause starting at " << p.ahora;
    }
}

INSTANTIATE_TEST_SUITE_P(Ritmo, Ritmos, ::testing::ValuesIn(CASOS_RITMO),
                         [](const auto& info) { return std::string(info.param.nombre); });

// A run of 71 pauses whose timers all wake 4 ms late lasts 71 x 120 ms, plus one lateness.
TEST(Ritmo, SetentaYUnaPausasDuranSetentaYUnaVecesLaPausa) {
    Ritmo ritmo;
    double reloj = 5000;
    for (int i = 0; i < 71; ++i) {
        reloj = ritmo.fin_de_pausa(reloj, 120) + 4;
    }
    EXPECT_DOUBLE_EQ(reloj - 5000, 71 * 120 + 4);
}

} // namespace
