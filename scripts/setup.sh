#!/usr/bin/env bash
# Installs what the build needs and is missing (Debian, as root or with sudo).
set -euo pipefail
# fonts-ipafont-gothic: IPAGothic, the monospaced Japanese font the report viewer sets and
# embeds the report in, and IPAPGothic, the manuals' font; both are loaded from this package's
# files, so the build and the viewer need exactly it. poppler-utils: pdftotext, with which the viewer's tests read the numbers
# back out of the PDF it writes (and pdftoppm for the pictures). qt6-translations-l10n: Qt's own
# Japanese texts (qtbase_ja.qm), so the standard buttons and the file and print dialogs read
# はい / いいえ / 開く in both windows.
packages=(g++ cmake ninja-build pkg-config qt6-base-dev libgl-dev googletest libgtest-dev libgmock-dev
          fonts-noto-cjk fonts-ipafont-gothic poppler-utils qt6-translations-l10n)
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
