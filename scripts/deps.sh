#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing.
set -euo pipefail
packages=(g++ make cmake pkg-config qt6-base-dev qt6-serialport-dev qt6-svg-dev libqt6svg6 libqt6sql6-sqlite libqt6sql6-odbc
          unixodbc-dev unixodbc libsqliteodbc postgresql odbc-postgresql fonts-dejavu-core poppler-utils
          libgtest-dev libgmock-dev libbenchmark-dev clang-format qt6-translations-l10n
          desktop-file-utils appstream dpkg-dev lintian python3 locales
          clang-tidy universal-ctags wngerman wamerican)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installiere fehlende Pakete: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
