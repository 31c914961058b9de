#pragma once

// A state of the page as the fragment of a link: the network, the view and, when there is one,
// the run held at a pass. The fragment starts with its version letter, then fields "&key=value":
//
//   a&r=<the 380 directed links, a bit each, in base64url>&v=s&m=1&o=0&d=19&s=7&t=1766400000&p=12
//
// r the links (always), v the view (s Simular, c Comparar), and for a run m its method, o and d
// its pair (the three together), s the hop counter, t the clock of method 4's draws, p the pass.

#include <cstdint>
#include <string>
#include <string_view>

#include "network/edicion.h"

// The longest link, base and fragment together, that is made or read.
constexpr std::size_t ENLACE_MAXIMO = 512;
// The latest pass a link holds: far beyond any run the page keeps.
constexpr std::int64_t PASADA_MAXIMA = 99999999;

enum class Vista : char { Simular = 's', Comparar = 'c' };

struct Estado {
    Enlaces red{};
    Vista vista = Vista::Simular;
    int metodo = 0; // 0: no run; then the pair and the rest are not in the link
    int origen = -1;
    int destino = -1;
    int saltos = -1;         // -1: not given
    std::int64_t reloj = -1; // -1: not given
    int pasada = -1;         // -1: not given

    bool operator==(const Estado&) const = default;
};

// The fragment of `estado`, without its "#".
std::string fragmento_de(const Estado& estado);

// `base` with the fragment of `estado`; false with the reason in `error` when the base has a
// fragment of its own, the network links a node to itself (no link of the 380) or the link
// would pass ENLACE_MAXIMO characters.
bool enlace_de(std::string_view base, const Estado& estado, std::string* enlace,
               std::string* error);

// The state of a fragment (the text after "#"); false with the reason in `error` when it is too
// long, of another version, damaged or truncated, names a node out of range or a key unknown.
bool leer_fragmento(std::string_view fragmento, Estado* estado, std::string* error);
