#!/usr/bin/env bash
# Builds the Debian package build/paquete/grafo_<version>_<arch>.deb: the `paquete` workflow
# preset (configure for /usr, build with every core, CPack), then prints the package's path.
# Needs the build packages of scripts/paquetes-debian.txt (scripts/preparar.sh installs them).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

# The package's folders get the modes of the staging tree, which a tight umask would narrow.
umask 022
rm -f build/paquete/grafo_*.deb
CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)} cmake --workflow --preset paquete
paquetes=(build/paquete/grafo_*.deb)
[[ -f ${paquetes[0]} ]] || {
    echo "paquete: CPack no dejó ningún build/paquete/grafo_*.deb" >&2
    exit 1
}
echo "paquete: $(realpath "${paquetes[0]}")"
