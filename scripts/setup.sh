#!/usr/bin/env bash
# Installs the Debian packages the project needs. Safe to run again: it only
# calls apt-get when something is missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config python3
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-pdf-dev libqt6opengl6-dev qt6-connectivity-dev
  qcoro-qt6-dev nlohmann-json3-dev libsqlite3-dev sqlite3 libcrypt-dev libssl-dev
  libcups2-dev cups cups-client cups-bsd printer-driver-cups-pdf
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  fonts-open-sans fonts-urw-base35 fonts-dejavu-core fontconfig poppler-utils
  # The emoji of the messages, on screen.
  fonts-noto-color-emoji
  libxcb1-dev tzdata ca-certificates
  # Qt's own texts (file dialogs, standard buttons) in Spanish.
  qt6-translations-l10n
  xvfb xauth imagemagick
  # ss tells the test print server's port is its own.
  iproute2
  # The desktop suite: a window manager, real input and the accessibility bus.
  openbox xdotool x11-utils dbus dbus-x11 at-spi2-core python3-pyatspi python3-dogtail
  clang-format-14 clang-14 libclang-rt-14-dev llvm-14
  # The linker of the normal build.
  lld
  # The benchmarks' instruction counts (bench/instructions.sh, callgrind's client requests).
  valgrind
)
# npm fetches the icon set; a machine whose Node.js brings its own npm keeps it.
command -v npm >/dev/null || PACKAGES+=(npm)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  echo "setup: installing ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# The compiler cache holds the normal, the checked and the fuzz builds at once.
ccache --max-size=16G >/dev/null

# The icon set comes from npm into a cache folder; the build packs it.
scripts_dir=$(cd "$(dirname "$0")" && pwd)
"$scripts_dir/fetch_icons.sh" >/dev/null
