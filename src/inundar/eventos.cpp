#include "eventos.h"

#include <charconv>

#include "flooding/inundacion.h"
#include "network/red.h"

namespace {

void numero(std::string& linea, std::int64_t n) {
    char cifras[24];
    linea.append(cifras, std::to_chars(cifras, cifras + sizeof cifras, n).ptr);
}

void campo(std::string& linea, const char* clave, std::int64_t n) {
    linea += ",\"";
    linea += clave;
    linea += "\":";
    numero(linea, n);
}

// The nodes of bits set in `hacia`, in ascending order: [2,5,8].
void lista_de_nodos(std::string& linea, std::uint32_t hacia) {
    linea += ",\"hacia\":[";
    const char* separador = "";
    for (int nodo = 0; nodo < NODOS; ++nodo) {
        if ((hacia >> nodo & 1u) != 0) {
            linea += separador;
            numero(linea, nodo);
            separador = ",";
        }
    }
    linea += ']';
}

void campos_propios(std::string& linea, const Suceso& s, bool con_contador) {
    campo(linea, "pasada", s.pasada);
    const bool envio = s.tipo == TipoSuceso::Envio;
    campo(linea, envio ? "desde" : "nodo", s.nodo);
    switch (s.tipo) {
    case TipoSuceso::Envio:
    case TipoSuceso::Llegada:
        campo(linea, envio ? "hacia" : "desde", s.otro);
        if (con_contador) {
            campo(linea, "saltos", s.saltos);
        }
        if (!envio) {
            linea += s.primera ? ",\"primera\":true" : ",\"primera\":false";
        }
        return;
    case TipoSuceso::Reenvio:
        lista_de_nodos(linea, s.hacia);
        return;
    case TipoSuceso::Descarte:
        linea += ",\"motivo\":\"";
        linea += nombre_motivo(s.motivo);
        linea += '"';
        return;
    case TipoSuceso::Entrega:
        campo(linea, "desde", s.otro);
        campo(linea, "saltos", s.saltos);
        return;
    }
}

// The keys every event of the run shares, after its type.
std::string campos_de_la_ejecucion(int metodo, int origen, int destino) {
    std::string campos;
    campo(campos, "metodo", metodo);
    campo(campos, "origen", origen);
    campo(campos, "destino", destino);
    return campos;
}

void anadir_linea(std::string& linea, const Suceso& s, const std::string& de_la_ejecucion,
                  bool con_contador) {
    linea += "{\"tipo\":\"";
    linea += nombre_suceso(s.tipo);
    linea += '"';
    linea += de_la_ejecucion;
    campos_propios(linea, s, con_contador);
    linea += "}\n";
}

bool con_contador(int metodo) {
    const Metodo* m = metodo_numero(metodo);
    return m != nullptr && m->con_contador;
}

} // namespace

std::string linea_de_suceso(const Suceso& s, int metodo, int origen, int destino) {
    std::string linea;
    anadir_linea(linea, s, campos_de_la_ejecucion(metodo, origen, destino), con_contador(metodo));
    return linea;
}

OyenteSucesos escritor_de_sucesos(std::FILE* f, int metodo, int origen, int destino) {
    // One line's text reused for every event: a run may have millions.
    return [f, de_la_ejecucion = campos_de_la_ejecucion(metodo, origen, destino),
            contador = con_contador(metodo), linea = std::string()](const Suceso& s) mutable {
        linea.clear();
        anadir_linea(linea, s, de_la_ejecucion, contador);
        std::fwrite(linea.data(), 1, linea.size(), f);
    };
}
