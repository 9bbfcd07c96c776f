#!/usr/bin/env bash
# CI: the build works with flags it did not choose. A Release build with a
# distribution's flags (dpkg-buildflags, every hardening feature on) and a
# Release build with sanitizers in CMAKE_CXX_FLAGS each configure, build and
# pass the whole test suite.
set -euo pipefail
source .ci/lib.sh
ensure_packages g++ cmake make libgtest-dev python3 tmux dpkg-dev libncurses-dev locales

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
echo "distribution flags: CXXFLAGS=$cxxflags LDFLAGS=$ldflags"
cmake -S . -B build-distflags -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags"
cmake --build build-distflags -j2
KANJI_DUEL_REQUIRE_TMUX=1 ctest --test-dir build-distflags --output-on-failure

cmake -S . -B build-sanflags -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined"
cmake --build build-sanflags -j2
KANJI_DUEL_REQUIRE_TMUX=1 ctest --test-dir build-sanflags --output-on-failure
