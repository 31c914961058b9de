#!/usr/bin/env bash
# The Debian package from end to end: scripts/paquete.sh builds it (under a tight umask, which
# must not leak into it), its control fields and modes are checked and lintian finds no error;
# then, as root, it is installed on this machine with dpkg -i, the installed inundar gives the
# figures of a known run on an installed example, the desktop entry's command opens grafo on the
# installed grid under a virtual X screen until the menu shows, pixel for pixel, and dpkg
# --purge leaves nothing of the package on disk. The machine is left as it was found; without
# root, or with a grafo package already installed, installing is skipped (status 77).
#
#   prueba_paquete.sh CARPETA_DE_FUENTES PANTALLA_GUION VERSION
set -euo pipefail

if [[ $# -ne 3 ]]; then
    echo "uso: $0 CARPETA_DE_FUENTES PANTALLA_GUION VERSION" >&2
    exit 2
fi
fuentes=$(realpath "$1")
pantalla_guion=$(realpath "$2")
version=$3
carpeta_ventana=$fuentes/tests/ventana
# shellcheck source=../../scripts/requerir.sh
source "$fuentes/scripts/requerir.sh"
requerir cmake dpkg-deb dpkg-shlibdeps dpkg-parsechangelog file lintian Xvfb xdotool import compare python3

LIMITE=60 # seconds for each thing waited for; generous, for a busy machine
ESCALA=2  # the window starts doubled on comun.sh's 1920 x 1080 screen

# shellcheck source-path=SCRIPTDIR source=../ventana/comun.sh
source "$carpeta_ventana/comun.sh"
instalado_aqui=false
# Whatever happens, the package installed here goes away again, before comun.sh's clean-up.
restaurar() {
    if $instalado_aqui; then
        dpkg --purge grafo >"$trabajo/purga.log" 2>&1 || cat "$trabajo/purga.log" >&2
    fi
    limpiar
}
trap restaurar EXIT

fallo() {
    echo "FALLO: $*" >&2
    exit 1
}

# --- Building and looking at the package, with or without root ----------------------------

(umask 077 && "$fuentes/scripts/paquete.sh") >"$trabajo/paquete.log" 2>&1 || {
    tail -30 "$trabajo/paquete.log" >&2
    fallo "scripts/paquete.sh"
}
arquitectura=$(dpkg --print-architecture)
deb=$fuentes/build/paquete/grafo_${version}_${arquitectura}.deb
[[ -f $deb ]] || fallo "no hay $deb; scripts/paquete.sh dice: $(tail -1 "$trabajo/paquete.log")"

campo() { dpkg-deb -f "$deb" "$1"; }
[[ $(campo Package) == grafo && $(campo Version) == "$version" ]] || fallo "nombre o versión"
[[ $(campo Section) == education ]] || fallo "sección \"$(campo Section)\""
[[ $(campo Maintainer) =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || fallo "mantenedor \"$(campo Maintainer)\""
# Computed from the programs by dpkg-shlibdeps: the libraries they link, with versions.
for biblioteca in libc6 libstdc++6 libsdl2-2.0-0 libpng16-16; do
    [[ ", $(campo Depends)" == *", $biblioteca (>= "* ]] || fallo "Depends sin $biblioteca: $(campo Depends)"
done
# The GIFs are the programs' own: giflib only reads them back in the tests.
[[ $(campo Depends) != *libgif* ]] || fallo "Depends con giflib: $(campo Depends)"
descripcion=$(campo Description)
[[ $descripcion == *"in a window"* && $descripcion == *"en una ventana"* ]] ||
    fallo "la descripción no está en inglés y en español"
ultima=$(dpkg-parsechangelog -l "$fuentes/packaging/changelog" -S Version)
[[ $ultima == "$version" ]] || fallo "packaging/changelog empieza por $ultima, no por $version"

# Folders and programs 755, every other file 644, all root's.
dpkg-deb -c "$deb" | awk '{print $1, $2, $6}' >"$trabajo/contenido"
while read -r modo dueno ruta; do
    case $ruta in
    */) esperado=drwxr-xr-x ;;
    ./usr/bin/* | ./usr/libexec/grafo/*) esperado=-rwxr-xr-x ;;
    *) esperado=-rw-r--r-- ;;
    esac
    [[ $modo == "$esperado" && $dueno == root/root ]] || fallo "$ruta es $modo $dueno, no $esperado root/root"
done <"$trabajo/contenido"

lintian --fail-on error --tag-display-limit 0 "$deb" >"$trabajo/lintian.log" 2>&1 || {
    cat "$trabajo/lintian.log" >&2
    fallo "lintian halla errores"
}
avisos_lintian=$(grep -c '^W: ' "$trabajo/lintian.log" || true)

if [[ $(id -u) -ne 0 ]]; then
    echo "paquete: $(basename "$deb") construido, lintian sin errores; sin root no se instala (dpkg -i), así que esa parte se salta"
    exit 77
fi
if dpkg-query -W -f='${Status}' grafo 2>/dev/null | grep -q 'installed$'; then
    echo "paquete: ya hay un paquete grafo instalado en esta máquina, que esta prueba no toca; la instalación se salta"
    exit 77
fi

# --- Installed on this machine --------------------------------------------------------------

# What of the package was not on disk before: all that must be gone after the purge.
awk '{print $3}' "$trabajo/contenido" | sed 's|^\.||; s|/$||' | while read -r ruta; do
    [[ -e $ruta ]] || echo "$ruta"
done >"$trabajo/nuevos"
instalado_aqui=true
dpkg -i "$deb" >"$trabajo/dpkg.log" 2>&1 || {
    cat "$trabajo/dpkg.log" >&2
    fallo "dpkg -i"
}

[[ $(/usr/bin/inundar --version) == "inundar $version" ]] || fallo "inundar --version"
[[ $(/usr/bin/grafo --version) == "grafo $version" ]] || fallo "grafo --version"
# The English catalogue where gettext looks for it, found under the C locale too.
[[ $(LC_ALL=C LANGUAGE=en /usr/bin/grafo a b) == "Error. Too many parameters." ]] ||
    fallo "grafo en inglés"
[[ $(LC_ALL=C /usr/bin/grafo a b) == "Error. Demasiados parametros." ]] || fallo "grafo en español"
# Unless dpkg is told to leave manual pages out (as in slim container images).
if ! grep -qs '^path-exclude=*/usr/share/man' /etc/dpkg/dpkg.cfg /etc/dpkg/dpkg.cfg.d/*; then
    [[ $(man -w grafo) == /usr/share/man/man1/grafo.1.gz ]] || fallo "man no encuentra grafo(1)"
    man grafo 2>/dev/null | grep -q "grafo $version" || fallo "man grafo no dice la versión"
    for pagina in grafo inundar; do
        [[ $(LANGUAGE=en man -w $pagina) == /usr/share/man/en/man1/$pagina.1.gz ]] ||
            fallo "LANGUAGE=en man no encuentra el $pagina(1) inglés"
    done
fi
ejemplos=/usr/share/grafo/ejemplos
# Every method from node 0 to 19 on the full grid, the clock fixed for method 4's draws.
cat >"$trabajo/cifras_esperadas" <<'FIN'
{"metodo":1,"origen":0,"destino":19,"reloj":0,"paquetes_transmitidos":528,"paquetes_enviados":529,"entregas":35,"primera_entrega_s":8.40,"primera_entrega_enlaces":7,"max_en_vuelo":295,"pasadas":70,"duracion_s":8.52,"fin":"fin"}
{"metodo":2,"origen":0,"destino":19,"reloj":0,"paquetes_transmitidos":41,"paquetes_enviados":42,"entregas":2,"primera_entrega_s":8.40,"primera_entrega_enlaces":7,"max_en_vuelo":11,"pasadas":70,"duracion_s":8.52,"fin":"fin"}
{"metodo":3,"origen":0,"destino":19,"reloj":0,"paquetes_transmitidos":28,"paquetes_enviados":29,"entregas":5,"primera_entrega_s":8.40,"primera_entrega_enlaces":7,"max_en_vuelo":5,"pasadas":70,"duracion_s":8.52,"fin":"fin"}
{"metodo":4,"origen":0,"destino":19,"reloj":0,"paquetes_transmitidos":7,"paquetes_enviados":7,"entregas":1,"primera_entrega_s":8.40,"primera_entrega_enlaces":7,"max_en_vuelo":1,"pasadas":70,"duracion_s":8.52,"fin":"fin"}
FIN
/usr/bin/inundar -o 0 -d 19 --reloj 0 --json "$ejemplos/malla.txt" >"$trabajo/cifras" ||
    fallo "el inundar instalado falla"
diff -u "$trabajo/cifras_esperadas" "$trabajo/cifras" >&2 || fallo "las cifras del inundar instalado"

# The desktop entry's command, with no file, as a menu starts it.
orden=$(sed -n 's/^Exec=\(.*\) %f$/\1/p' /usr/share/applications/grafo.desktop)
[[ -x $orden ]] || fallo "la orden de la entrada de escritorio \"$orden\" no es un programa"
arrancar_xvfb
# SDL meets the connections a busy Xvfb drops like any X client, and then finds no screen: only
# that failure is worth another try.
ventana=
ventana_o_fin() {
    kill -0 "$pid_grafo" 2>/dev/null || return 0
    ventana=$(cliente_x xdotool search --onlyvisible --pid "$pid_grafo" | head -n1) || true
    [[ -n $ventana ]]
}
for intento in 1 2 3; do
    (cd "$trabajo" && exec "$orden") >"$trabajo/salida" 2>&1 &
    pid_grafo=$!
    esperar_a ventana_o_fin || fallo "la ventana no apareció en ${LIMITE} s"
    [[ -z $ventana ]] || break
    wait "$pid_grafo" || true
    pid_grafo=
    grep -q "^Error grafico: no hay pantalla disponible" "$trabajo/salida" ||
        fallo "grafo terminó sin abrir la ventana: $(cat "$trabajo/salida")"
done
[[ -n $ventana ]] || fallo "grafo no encontró la pantalla $intento veces"
"$pantalla_guion" --escala "$ESCALA" "$ejemplos/malla.txt" '' "$trabajo/esperada.ppm" ||
    fallo "pantalla_guion no hizo la pantalla del menú"
distintos=
se_ve_el_menu() {
    cliente_x import -window "$ventana" -depth 8 "$trabajo/captura.ppm" 2>/dev/null || return 1
    distintos=$(compare -metric AE "$trabajo/captura.ppm" "$trabajo/esperada.ppm" null: 2>&1) || true
    [[ $distintos == 0 ]]
}
esperar_a se_ve_el_menu || fallo "la ventana no muestra el menú sobre la rejilla ($distintos píxeles distintos)"
menu=$("$pantalla_guion" --leer 23 2 22 "$trabajo/captura.ppm")
[[ $menu == "1-. Inundación simple." ]] || fallo "el menú dice \"$menu\""
cerrar_ventana "$ventana"
termina_bien "cerrar la ventana"

# --- Purged ---------------------------------------------------------------------------------

dpkg --purge grafo >"$trabajo/purga.log" 2>&1 || {
    cat "$trabajo/purga.log" >&2
    fallo "dpkg --purge"
}
instalado_aqui=false
estado_dpkg=$(dpkg-query -W -f='${Status}' grafo 2>/dev/null) || true
[[ -z $estado_dpkg || $estado_dpkg == *" not-installed" ]] || fallo "dpkg dice de grafo: $estado_dpkg"
# A folder the package brought may keep the cache that another package's trigger wrote into it
# (update-desktop-database's, say), which also keeps dpkg from removing the folders above it:
# the cache is the system's, not the package's, but none of them was there before, so they go.
# Deepest first, so a folder's folders are gone before it is looked at.
cache_de_disparador() {
    local dentro
    dentro=$(find "$1" -mindepth 1 -maxdepth 1 -printf '%f\n')
    [[ -z $dentro || $dentro == mimeinfo.cache || $dentro == icon-theme.cache ]]
}
quedan=()
while read -r ruta; do
    if [[ -d $ruta ]] && cache_de_disparador "$ruta"; then
        echo "paquete: $ruta quedó vacía o con la caché de un disparador; se quita" >&2
        rm -f "$ruta/mimeinfo.cache" "$ruta/icon-theme.cache"
        rmdir "$ruta"
    fi
    [[ ! -e $ruta ]] || quedan+=("$ruta")
done < <(tac "$trabajo/nuevos")
compgen -G "/var/lib/dpkg/info/grafo.*" >/dev/null && quedan+=(/var/lib/dpkg/info/grafo.*)
((${#quedan[@]} == 0)) || fallo "tras dpkg --purge quedan: ${quedan[*]}"

echo "paquete: $(basename "$deb") ($avisos_lintian avisos de lintian, ningún error) instalado, probado y purgado sin dejar nada ($(wc -l <"$trabajo/nuevos") rutas)"
