#!/bin/sh
# The kill -9 test of the upkeep utilities and of a book's creation at full
# size: a book of 20,000 QSOs (CI runs the same test, tst_muertes, on
# 2,000). Prints the table of kills per utility and what was found.
#
#   tools/prueba-muertes.sh [QSOS]     (after `make build`; BUILD=build by default)
set -eu

build=${BUILD:-build}
raiz=$(cd "$(dirname "$0")/.." && pwd)
prueba="$build/ownstation/tst_muertes"
if [ ! -x "$prueba" ]; then
    echo "$prueba no existe: ejecute antes make build" >&2
    exit 2
fi
KZ40_MUERTES_QSOS=${1:-20000} QT_QPA_PLATFORM=offscreen KZ40_PLANTILLAS="$build/plantillas" KZ40_FUENTES="$raiz" \
    exec "$prueba"
