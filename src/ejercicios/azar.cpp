/*
 * Each draw moves the state on by a fixed step, then mixes a copy of it, so equal states give
 * equal sequences.
 */
#include "azar.h"

std::uint64_t siguiente(Azar& azar) {
    std::uint64_t z = (azar.estado += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

int entre(Azar& azar, int n) {
    return static_cast<int>(((siguiente(azar) >> 32) * static_cast<std::uint64_t>(n)) >> 32);
}
