#!/usr/bin/env bash
# Installs the Debian packages of scripts/paquetes-debian.txt that are missing, then configures
# and builds the dev preset.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

mapfile -t paquetes < <(sed -e 's/#.*//' -e 's/[[:space:]]//g' scripts/paquetes-debian.txt | grep -v '^$')
if command -v dpkg-query >/dev/null; then
    # A name that an installed package provides counts as installed: a nodejs package from
    # elsewhere may bring npm, and then Debian's npm cannot go in beside it.
    mapfile -t provistos < <(dpkg-query -W -f='${db:Status-Abbrev} ${Provides}\n' 2>/dev/null |
        sed -n 's/^ii *//p' | tr ',' '\n' | sed -e 's/(.*)//' -e 's/[[:space:]]//g' | grep -v '^$')
    faltan=()
    for paquete in "${paquetes[@]}"; do
        if ! dpkg-query -W -f='${Status}\n' "$paquete" 2>/dev/null | grep -q ' installed$' &&
            ! printf '%s\n' "${provistos[@]}" | grep -qxF "$paquete"; then
            faltan+=("$paquete")
        fi
    done
    if ((${#faltan[@]} > 0)); then
        echo "preparar: instalando ${faltan[*]}"
        como_root=()
        if [[ $(id -u) -ne 0 ]]; then
            como_root=(sudo)
        fi
        "${como_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
        "${como_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${faltan[@]}"
    fi
else
    echo "preparar: sin dpkg; instale a mano los paquetes de scripts/paquetes-debian.txt" >&2
fi

cmake --preset dev
cmake --build --preset dev -j "$(nproc)"
