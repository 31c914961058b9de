# The example networks, as examples/ejemplos.json lists them in the order of the page's list:
# each its file in examples/, its title and, for a worked example, the pair it is worked on.
# The page's list, the install rules and the tests all take them from here.
#
# leer_ejemplos(MANIFIESTO) sets, one entry for each example:
#   EJEMPLOS_FICHEROS  the file names
#   EJEMPLOS_TITULOS   the titles as the page lists them, "<titulo> (de <origen> a <destino>)"
#                      for a worked example
#   EJEMPLOS_ORIGENES, EJEMPLOS_DESTINOS  the pair's nodes, -1 for an example without one
function(leer_ejemplos manifiesto)
  file(READ "${manifiesto}" texto)
  string(JSON cuantos LENGTH "${texto}")
  set(ficheros)
  set(titulos)
  set(origenes)
  set(destinos)
  math(EXPR ultimo "${cuantos} - 1")
  foreach(i RANGE ${ultimo})
    string(JSON fichero GET "${texto}" ${i} fichero)
    string(JSON titulo GET "${texto}" ${i} titulo)
    string(JSON origen ERROR_VARIABLE sin_origen GET "${texto}" ${i} origen)
    string(JSON destino ERROR_VARIABLE sin_destino GET "${texto}" ${i} destino)
    # A name that a list, a shell and a URL all take as it is.
    if(NOT fichero MATCHES "^[a-z0-9_]+\\.txt$")
      message(FATAL_ERROR "${manifiesto}: \"${fichero}\" is not a network file's name (a-z, 0-9, _ and .txt)")
    endif()
    if(fichero IN_LIST ficheros)
      message(FATAL_ERROR "${manifiesto}: ${fichero} is listed twice")
    endif()
    get_filename_component(carpeta "${manifiesto}" DIRECTORY)
    if(NOT EXISTS "${carpeta}/${fichero}")
      message(FATAL_ERROR "${manifiesto}: ${fichero} is not in ${carpeta}")
    endif()
    if(titulo STREQUAL "" OR titulo MATCHES "[;\\\\]")
      message(FATAL_ERROR "${manifiesto}: the title of ${fichero} is empty or has ; or \\")
    endif()
    if(sin_origen AND sin_destino)
      set(origen -1)
      set(destino -1)
    elseif(sin_origen OR sin_destino OR NOT origen MATCHES "^[0-9]+$" OR
           NOT destino MATCHES "^[0-9]+$")
      message(FATAL_ERROR "${manifiesto}: ${fichero} names a pair: both its nodes, as numbers")
    else()
      string(APPEND titulo " (de ${origen} a ${destino})")
    endif()
    list(APPEND ficheros "${fichero}")
    list(APPEND titulos "${titulo}")
    list(APPEND origenes ${origen})
    list(APPEND destinos ${destino})
  endforeach()
  set(EJEMPLOS_FICHEROS "${ficheros}" PARENT_SCOPE)
  set(EJEMPLOS_TITULOS "${titulos}" PARENT_SCOPE)
  set(EJEMPLOS_ORIGENES "${origenes}" PARENT_SCOPE)
  set(EJEMPLOS_DESTINOS "${destinos}" PARENT_SCOPE)
endfunction()
