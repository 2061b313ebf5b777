#!/bin/sh
# Installs the Debian packages listed in the given file that are not installed yet.
# Without root rights it only lists what is missing.
set -e
lista="$1"
faltan=""
for p in $(grep -v '^#' "$lista"); do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || faltan="$faltan $p"
done
[ -z "$faltan" ] && exit 0
if [ "$(id -u)" = 0 ]; then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $faltan
elif command -v sudo >/dev/null 2>&1; then
  sudo apt-get update -qq
  sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $faltan
else
  echo "Faltan paquetes de Debian:$faltan" >&2
  echo "Instálelos con: apt-get install$faltan" >&2
  exit 1
fi
