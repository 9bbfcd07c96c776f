#!/usr/bin/env bash
# CI: install the game with cmake --install, build the .deb with CPack, and
# check the .deb with lintian and unpacked into a temporary root
# (tests/install/check_deb.sh).
set -euo pipefail
source .ci/lib.sh

# dpkg-dev: dpkg-shlibdeps works out the package's Depends; groff-base: the
# manual page check; lintian: Debian's package checks; binutils: readelf.
ensure_packages cmake make g++ python3 dpkg-dev groff-base lintian binutils gzip libncurses-dev

build=build-deb
staging=$(mktemp -d)
trap 'rm -rf "$staging"' EXIT

cmake -S . -B "$build" -DKANJI_DUEL_BUILD_TESTS=OFF
cmake --build "$build" -j2

# cmake --install puts the game where games go and the page in section 6.
DESTDIR=$staging cmake --install "$build" --prefix /usr/local
for file in usr/local/games/kanji-duel usr/local/share/man/man6/kanji-duel.6.gz \
  usr/local/share/doc/kanji-duel/copyright usr/local/share/doc/kanji-duel/changelog.gz; do
  [[ -f $staging/$file ]] || { echo "FAIL: cmake --install did not write /$file" >&2; exit 1; }
done

(cd "$build" && cpack -G DEB)
bash tests/install/check_deb.sh "$build"/kanji-duel_*.deb
