#!/bin/sh
# Screenshot of a program's window under a private X server.
#
#   tools/captura.sh SALIDA.png PROGRAMA [ARGUMENTOS...]
#
# Starts Xvfb on a free display, runs the program there, waits
# $CAPTURA_ESPERA seconds (default 4), grabs the whole screen into SALIDA.png
# and stops the program and the server it started. Needs xvfb, x11-apps (xwd)
# and imagemagick (convert). $CAPTURA_TAMANO sets the screen (default 1280x900x24);
# $CAPTURA_PANTALLA the first display number tried (default 90).
set -eu

if [ $# -lt 2 ]; then
    echo "uso: $0 SALIDA.png PROGRAMA [ARGUMENTOS...]" >&2
    exit 2
fi
salida=$1
shift
espera=${CAPTURA_ESPERA:-4}
tamano=${CAPTURA_TAMANO:-1280x900x24}

n=${CAPTURA_PANTALLA:-90}
while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do
    n=$((n + 1))
done

Xvfb ":$n" -screen 0 "$tamano" -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
programa=
limpia() {
    [ -n "$programa" ] && kill "$programa" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
}
trap limpia EXIT INT TERM

i=0
while [ ! -e "/tmp/.X11-unix/X$n" ] && [ $i -lt 50 ]; do
    sleep 0.1
    i=$((i + 1))
done

DISPLAY=":$n" QT_QPA_PLATFORM=xcb "$@" &
programa=$!
sleep "$espera"
DISPLAY=":$n" xwd -root -silent | convert xwd:- "$salida"
echo "$salida"
