#!/usr/bin/env bash
# CI: the page. Builds it with the web preset (Debian's Emscripten), tests
# the module's entry points under node, serves the page unpacked from its zip
# on 127.0.0.1 and tests it as a person meets it, in Debian's Chromium driven
# by playwright-core (installed from web/package-lock.json by npm ci with
# esbuild, which bundles the page, their install scripts not run). The screenshots stay in build-web/screenshots/.
set -euo pipefail
source .ci/lib.sh

ensure_packages cmake make python3 emscripten chromium fonts-ipafont-gothic clang-tidy
command -v npm >/dev/null || ensure_packages nodejs npm

# esbuild, which the build bundles the page with, and playwright-core.
(cd web && npm ci --ignore-scripts --no-audit --no-fund)
cmake --preset web
cmake --build --preset web

# clang-tidy (.clang-tidy's checks) on the module's own sources, compiled for
# WebAssembly against Emscripten's headers as the build compiles them.
mapfile -t web_sources < <(git ls-files 'web/*.cpp' ':!web/bench/*')
clang-tidy -p build-web --quiet --header-filter='/web/' --extra-arg=--target=wasm32-unknown-emscripten \
  --extra-arg=--sysroot=/usr/share/emscripten/cache/sysroot "${web_sources[@]}" 2> >(grep -v 'warnings generated' >&2)
echo "clang-tidy: ${#web_sources[@]} sources of web/ clean"

# The page's JavaScript, CSS and HTML as prettier formats them (web/.prettierrc.json).
(cd web && npm run --silent format:check)
node --no-experimental-fetch --test web/tests/module/

# The page is served as a static host would serve the zip: unpacked.
rm -rf build-web/unzipped
python3 -m zipfile -e build-web/kanji-duel-web-1.0.0.zip build-web/unzipped
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server --bind 127.0.0.1 --directory build-web/unzipped "$port" >build-web/http-server.log 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
url="http://127.0.0.1:$port/"
for _ in $(seq 50); do
  python3 -c 'import sys, urllib.request; urllib.request.urlopen(sys.argv[1], timeout=1)' "$url" 2>/dev/null && break
  sleep 0.2
done

rm -rf build-web/screenshots
KANJI_DUEL_WEB_URL="$url" KANJI_DUEL_SCREENSHOTS="$PWD/build-web/screenshots" node --test web/tests/page/
echo "screenshots:"
ls -1 "$PWD"/build-web/screenshots/*.png
