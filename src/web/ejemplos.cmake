# Puts the example networks of the manifest into the page: EJEMPLOS, in ejemplos.js, maps each
# file name to its text, and the page's list of networks is written into index.html where its
# line @OPCIONES_EJEMPLOS@ stands.
#   cmake -DMANIFIESTO=examples/ejemplos.json -DPLANTILLA=index.html -DSALIDA_HTML=... \
#         -DSALIDA_JS=... -P ejemplos.cmake

cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/ejemplos.cmake")
leer_ejemplos("${MANIFIESTO}")
get_filename_component(carpeta "${MANIFIESTO}" DIRECTORY)

function(html_de texto salida)
  string(REPLACE "&" "&amp;" texto "${texto}")
  string(REPLACE "<" "&lt;" texto "${texto}")
  string(REPLACE ">" "&gt;" texto "${texto}")
  string(REPLACE "\"" "&quot;" texto "${texto}")
  set(${salida} "${texto}" PARENT_SCOPE)
endfunction()

set(contenido "// Made at build time from the examples folder.\nvar EJEMPLOS = {\n")
set(opciones)
foreach(nombre titulo origen destino IN ZIP_LISTS EJEMPLOS_FICHEROS EJEMPLOS_TITULOS
        EJEMPLOS_ORIGENES EJEMPLOS_DESTINOS)
  file(READ "${carpeta}/${nombre}" texto)
  string(REPLACE "\\" "\\\\" texto "${texto}")
  string(REPLACE "\"" "\\\"" texto "${texto}")
  string(REPLACE "\r" "\\r" texto "${texto}")
  string(REPLACE "\n" "\\n" texto "${texto}")
  string(REPLACE "\t" "\\t" texto "${texto}")
  string(APPEND contenido "  \"${nombre}\": \"${texto}\",\n")
  html_de("${titulo}" titulo)
  # A worked example's pair, for Comparar, whatever the language its title is shown in.
  set(par)
  if(origen GREATER_EQUAL 0)
    set(par " data-par=\"${origen} ${destino}\"")
  endif()
  list(APPEND opciones "<option value=\"${nombre}\"${par}>${titulo}</option>")
endforeach()
string(APPEND contenido "};\n")
file(WRITE "${SALIDA_JS}" "${contenido}")

# The options stand where the marker stands, each on a line of its indent.
file(READ "${PLANTILLA}" pagina)
string(REGEX MATCH "\n([ ]*)@OPCIONES_EJEMPLOS@\n" linea "${pagina}")
if(NOT linea)
  message(FATAL_ERROR "${PLANTILLA} has no line @OPCIONES_EJEMPLOS@")
endif()
string(JOIN "\n${CMAKE_MATCH_1}" opciones ${opciones})
string(REPLACE "@OPCIONES_EJEMPLOS@" "${opciones}" pagina "${pagina}")
file(WRITE "${SALIDA_HTML}" "${pagina}")
