# Writes the example networks as a script of the page: EJEMPLOS maps each file name to its text.
#   cmake -DSALIDA=ejemplos.js -DEJEMPLOS=a.txt;b.txt -P ejemplos.cmake

set(contenido "// Made at build time from the examples folder.\nvar EJEMPLOS = {\n")
foreach(ruta IN LISTS EJEMPLOS)
  get_filename_component(nombre "${ruta}" NAME)
  file(READ "${ruta}" texto)
  string(REPLACE "\\" "\\\\" texto "${texto}")
  string(REPLACE "\"" "\\\"" texto "${texto}")
  string(REPLACE "\r" "\\r" texto "${texto}")
  string(REPLACE "\n" "\\n" texto "${texto}")
  string(REPLACE "\t" "\\t" texto "${texto}")
  string(APPEND contenido "  \"${nombre}\": \"${texto}\",\n")
endforeach()
string(APPEND contenido "};\n")
file(WRITE "${SALIDA}" "${contenido}")
