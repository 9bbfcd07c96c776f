# How the game links. Loading and relocating the shared C++ runtime takes
# longer than writing the whole rules screen, so Release-type builds on
# Linux link libstdc++ and libgcc into the game and leave only the C library
# shared, as a distribution's package wants it. Builds with sanitizers (by
# the options here or by flags in CMAKE_CXX_FLAGS) link as usual, and so do
# other systems; KANJI_DUEL_FULLY_STATIC_GAME links the game fully statically.
# Sets KANJI_DUEL_GAME_LINK_OPTIONS, the game's own link options, for
# app/CMakeLists.txt and the benchmarks.
set(kanji_duel_flags "${CMAKE_CXX_FLAGS} ${CMAKE_EXE_LINKER_FLAGS}")
if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$"
   AND CMAKE_CXX_COMPILER_ID MATCHES "^(GNU|Clang)$"
   AND NOT KANJI_DUEL_SANITIZE AND NOT KANJI_DUEL_BUILD_FUZZER AND NOT kanji_duel_flags MATCHES "-fsanitize")
  include(CheckCXXSourceCompiles)
  set(CMAKE_REQUIRED_LINK_OPTIONS -static-libstdc++ -static-libgcc)
  check_cxx_source_compiles("#include <string>\nint main(int argc, char**) { return static_cast<int>(std::string(argc, 'x').size()); }"
    kanji_duel_links_cxx_runtime_statically)
  unset(CMAKE_REQUIRED_LINK_OPTIONS)
  set(kanji_duel_static_cxx_runtime_default ${kanji_duel_links_cxx_runtime_statically})
else()
  set(kanji_duel_static_cxx_runtime_default OFF)
endif()
option(KANJI_DUEL_STATIC_CXX_RUNTIME "Link libstdc++ and libgcc into the game, the C library shared"
  ${kanji_duel_static_cxx_runtime_default})
option(KANJI_DUEL_FULLY_STATIC_GAME "Link the game executable fully statically" OFF)
# The game's own link options, for app/CMakeLists.txt and the benchmarks.
set(KANJI_DUEL_GAME_LINK_OPTIONS)
if(KANJI_DUEL_FULLY_STATIC_GAME AND NOT KANJI_DUEL_STATIC_RUNTIME)
  set(KANJI_DUEL_GAME_LINK_OPTIONS -static)
elseif(KANJI_DUEL_STATIC_CXX_RUNTIME AND NOT KANJI_DUEL_STATIC_RUNTIME)
  # --as-needed drops libm, which only the C++ runtime's unused parts name.
  set(KANJI_DUEL_GAME_LINK_OPTIONS -static-libstdc++ -static-libgcc -Wl,--as-needed -Wl,--gc-sections)
endif()
