#!/usr/bin/env bash
# Installs every package the build, the tests and the demo run need. Idempotent:
# packages already present are skipped, so a second run costs a few dpkg queries.
set -euo pipefail

as_root() { if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi; }

need=()
have() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }

# wine32 is an i386 package; the package lists are refreshed below whenever anything is missing.
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  as_root dpkg --add-architecture i386
fi

# Both mingw-w64 targets: the 32-bit product everywhere, the 64-bit tree where 32-bit programs cannot run.
for p in mingw-w64 g++-mingw-w64-i686 gcc-mingw-w64-i686 binutils-mingw-w64-i686 \
         g++-mingw-w64-x86-64 gcc-mingw-w64-x86-64 binutils-mingw-w64-x86-64 \
         wine wine32:i386 wine64 xvfb xauth imagemagick fonts-nanum fonts-nanum-coding \
         googletest zlib1g-dev libz-mingw-w64-dev clang libclang-rt-14-dev xdotool \
         cmake ca-certificates locales clang-format nsis openbox x11-utils; do
  have "$p" || need+=("$p")
done

# npm may come from outside Debian (it then conflicts with Debian's nodejs).
command -v npm >/dev/null 2>&1 || need+=(npm)

if [ ${#need[@]} -gt 0 ]; then
  echo "setup: installing ${need[*]}"
  export DEBIAN_FRONTEND=noninteractive
  as_root apt-get update -q
  as_root apt-get install -y -q --no-install-recommends "${need[@]}"
fi
