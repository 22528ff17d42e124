#!/usr/bin/env bash
# Makes the program's pictures ("fotos e iconos") and help documents (ayuda/lopd.pdf,
# ayuda/ayuda.pdf) from the sources in this folder. The program itself only loads the
# resulting PNG and PDF files; the tools below are needed only to make them again.
#
#     scripts/pictures/make.sh [--sheet DIR]    (--sheet: also write contact sheets to DIR)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)

packages=(librsvg2-bin fonts-dejavu-core imagemagick qt6-base-dev g++ pkg-config)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}"
fi

python3 "$here/make_pictures.py" --out "$repo/fotos e iconos" "$@"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck disable=SC2046
g++ -std=c++17 -fPIC -O1 -o "$work/htmltopdf" "$here/htmltopdf.cpp" $(pkg-config --cflags --libs Qt6Gui)
export QT_QPA_PLATFORM=offscreen
"$work/htmltopdf" "$here/lopd.html" "$repo/ayuda/lopd.pdf"
"$work/htmltopdf" "$repo/ayuda/ayuda.html" "$repo/ayuda/ayuda.pdf"
echo "ayuda/lopd.pdf and ayuda/ayuda.pdf written"
