# Toolchain for a 64-bit Windows build on Debian with mingw-w64, run under wine.
#
#   cmake -S . -B build-mingw -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
#
# The -posix compilers are named in full: the unsuffixed names may point to the
# win32 thread model, which lacks the std::thread and std::mutex that
# GoogleTest needs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(kanji_duel_mingw_prefix x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${kanji_duel_mingw_prefix}-gcc-posix)
set(CMAKE_CXX_COMPILER ${kanji_duel_mingw_prefix}-g++-posix)
set(CMAKE_RC_COMPILER ${kanji_duel_mingw_prefix}-windres)

# Headers, libraries and CMake packages come from the mingw tree only, so the
# host's Linux GoogleTest is never picked up; programs (python3, wine) come
# from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${kanji_duel_mingw_prefix})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Tests, and the test discovery of GoogleTest, run the .exe files through wine.
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  find_program(kanji_duel_wine wine)
  if(kanji_duel_wine)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${kanji_duel_wine} CACHE FILEPATH
      "Runs the Windows programs of this build")
  endif()
endif()

# GoogleTest lists the tests of each test program when ctest starts rather
# than right after linking, so that building needs no wine.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)

# Link the C and C++ runtimes and winpthreads into every .exe, so that it
# runs without any DLL beside it.
set(KANJI_DUEL_STATIC_RUNTIME ON CACHE BOOL "Link the C and C++ runtimes statically")
