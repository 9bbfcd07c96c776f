# Install rules and CPack settings: the game, its manual page, a .deb or a .zip.
include(GNUInstallDirs)

# Debian and the FHS keep games in <prefix>/games; Windows packages are a
# folder to unpack, with the .exe at its top.
if(WIN32)
  set(kanji_duel_gamesdir_default .)
elseif(APPLE)
  set(kanji_duel_gamesdir_default ${CMAKE_INSTALL_BINDIR})
else()
  set(kanji_duel_gamesdir_default games)
endif()
set(KANJI_DUEL_INSTALL_GAMESDIR ${kanji_duel_gamesdir_default} CACHE STRING
  "Directory for the game, relative to CMAKE_INSTALL_PREFIX")

install(TARGETS kanji-duel RUNTIME DESTINATION ${KANJI_DUEL_INSTALL_GAMESDIR})
if(WIN32)
  install(FILES README.md DESTINATION ${KANJI_DUEL_INSTALL_GAMESDIR})
else()
  install(FILES man/kanji-duel.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endif()

set(KANJI_DUEL_PACKAGE_CONTACT "kanji-duel developers" CACHE STRING
  "Maintainer named in the packages")

set(CPACK_PACKAGE_NAME kanji-duel)
set(CPACK_PACKAGE_VENDOR "kanji-duel developers")
set(CPACK_PACKAGE_CONTACT ${KANJI_DUEL_PACKAGE_CONTACT})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "two-player console game of drawing kanji on a grid of dots")
# Debian shows the description as it stands, so its lines are kept short.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Two players at one keyboard take turns drawing unit strokes between the\n"
  "dots of a 5 x 5 grid. Whoever completes the kanji for mountain or for\n"
  "below, in any of its four orientations, wins. The rules screen is in\n"
  "Japanese, in code page 932 (Shift_JIS).")
set(CPACK_STRIP_FILES ON)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
elseif(APPLE)
  set(CPACK_GENERATOR TGZ)
else()
  set(CPACK_GENERATOR DEB)
endif()

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Depends is worked out from the binary by dpkg-shlibdeps (package dpkg-dev).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

include(CPack)
