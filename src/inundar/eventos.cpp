/*
 * Turns the events of a run into text, either as JSON Lines or as the lines of a told run. For
 * JSON, the keys common to the run are built once, and each event then joins its type, those keys
 * and its own fields in a fixed buffer, which the listener uses again for the next. The listeners
 * keep the FILE they are given without closing it, so it must stay open while they are in use.
 */
#include "eventos.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "flooding/inundacion.h"
#include "network/red.h"

namespace {

// One line of text built in place: a run may have millions of them.
struct Linea {
    // The longest line, a reenvio on every link, takes some 130 characters.
    char texto[256];
    // Bytes of `texto` in use; no terminating null is kept, so readers go by this length.
    std::size_t largo = 0;

    void poner(std::string_view trozo) {
        std::copy(trozo.begin(), trozo.end(), texto + largo);
        largo += trozo.size();
    }
    void numero(std::int64_t n) {
        largo = static_cast<std::size_t>(std::to_chars(texto + largo, texto + sizeof texto, n).ptr -
                                         texto);
    }
    void campo(std::string_view clave_con_comillas, std::int64_t n) {
        poner(clave_con_comillas);
        numero(n);
    }
};

// The nodes of bits set in `hacia`, in ascending order: [2,5,8].
void lista_de_nodos(Linea& linea, std::uint32_t hacia) {
    linea.poner(",\"hacia\":[");
    std::string_view separador;
    for (int nodo = 0; nodo < NODOS; ++nodo) {
        if ((hacia >> nodo & 1u) != 0) {
            linea.poner(separador);
            linea.numero(nodo);
            // Empty before the first node, a comma from then on: bits 1 and 4, a `hacia` of 18,
            // give [1,4].
            separador = ",";
        }
    }
    linea.poner("]");
}

void campos_propios(Linea& linea, const Suceso& s, bool con_contador) {
    linea.campo(",\"pasada\":", s.pasada);
    const bool envio = s.tipo == TipoSuceso::Envio;
    // `nodo` is the sender in an envio but the receiver in a llegada, so the two swap keys with
    // `otro`.
    linea.campo(envio ? ",\"desde\":" : ",\"nodo\":", s.nodo);
    switch (s.tipo) {
    case TipoSuceso::Envio:
    case TipoSuceso::Llegada:
        linea.campo(envio ? ",\"hacia\":" : ",\"desde\":", s.otro);
        if (con_contador) {
            linea.campo(",\"saltos\":", s.saltos);
        }
        if (!envio) {
            linea.poner(s.primera ? ",\"primera\":true" : ",\"primera\":false");
        }
        return;
    case TipoSuceso::Reenvio:
        lista_de_nodos(linea, s.hacia);
        return;
    case TipoSuceso::Descarte:
        linea.poner(",\"motivo\":\"");
        linea.poner(nombre_motivo(s.motivo));
        linea.poner("\"");
        return;
    case TipoSuceso::Entrega:
        linea.campo(",\"desde\":", s.otro);
        // Written whatever `con_contador` says, unlike in envio and llegada.
        linea.campo(",\"saltos\":", s.saltos);
        return;
    }
}

// The keys every event of the run shares, after its type.
std::string campos_de_la_ejecucion(int metodo, int origen, int destino) {
    Linea campos;
    campos.campo(",\"metodo\":", metodo);
    campos.campo(",\"origen\":", origen);
    campos.campo(",\"destino\":", destino);
    return std::string(campos.texto, campos.largo);
}

void escribir_linea(Linea& linea, const Suceso& s, std::string_view de_la_ejecucion,
                    bool con_contador) {
    // The listener uses one Linea for all its events, so what the last one left is dropped first.
    linea.largo = 0;
    linea.poner("{\"tipo\":\"");
    linea.poner(nombre_suceso(s.tipo));
    linea.poner("\"");
    linea.poner(de_la_ejecucion);
    campos_propios(linea, s, con_contador);
    linea.poner("}\n");
}

bool con_contador(int metodo) {
    const Metodo* m = metodo_numero(metodo);
    // A number with no method counts as one without a hop counter.
    return m != nullptr && m->con_contador;
}

} // namespace

std::string linea_de_suceso(const Suceso& s, int metodo, int origen, int destino) {
    Linea linea;
    escribir_linea(linea, s, campos_de_la_ejecucion(metodo, origen, destino), con_contador(metodo));
    return std::string(linea.texto, linea.largo);
}

OyenteSucesos escritor_de_sucesos(std::FILE* f, int metodo, int origen, int destino) {
    // The closure owns its keys and buffer, and is mutable because each event rewrites that
    // buffer.
    return [f, de_la_ejecucion = campos_de_la_ejecucion(metodo, origen, destino),
            contador = con_contador(metodo), linea = Linea()](const Suceso& s) mutable {
        escribir_linea(linea, s, de_la_ejecucion, contador);
        std::fwrite(linea.texto, 1, linea.largo, f);
    };
}

Relato relato_en_fichero(std::FILE* f, int metodo, int origen, int destino) {
    return {{con_contador(metodo), origen, destino}, [f](int /*nodo*/, std::string_view linea) {
                std::fwrite(linea.data(), 1, linea.size(), f);
                std::fputc('\n', f);
            }};
}
