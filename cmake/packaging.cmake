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
  install(FILES README.md LICENSE DESTINATION ${KANJI_DUEL_INSTALL_GAMESDIR})
else()
  # The page and the changelog go compressed, as Debian keeps them; gzip -n
  # leaves the file's name and time out, so the same sources give the same
  # bytes.
  find_program(KANJI_DUEL_GZIP gzip REQUIRED)
  file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/packaging)
  set(kanji_duel_page ${PROJECT_BINARY_DIR}/packaging/kanji-duel.6.gz)
  set(kanji_duel_changelog ${PROJECT_BINARY_DIR}/packaging/changelog.gz)
  add_custom_command(OUTPUT ${kanji_duel_page}
    COMMAND ${KANJI_DUEL_GZIP} -9n -c ${PROJECT_SOURCE_DIR}/man/kanji-duel.6 > ${kanji_duel_page}
    DEPENDS ${PROJECT_SOURCE_DIR}/man/kanji-duel.6 VERBATIM)
  add_custom_command(OUTPUT ${kanji_duel_changelog}
    COMMAND ${KANJI_DUEL_GZIP} -9n -c ${PROJECT_SOURCE_DIR}/packaging/changelog > ${kanji_duel_changelog}
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog VERBATIM)
  add_custom_target(kanji_duel_compressed_docs ALL DEPENDS ${kanji_duel_page} ${kanji_duel_changelog})
  install(FILES ${kanji_duel_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
  # The licence in Debian's machine-readable copyright format, and the
  # changelog, where Debian looks for them: <prefix>/share/doc/kanji-duel.
  install(FILES packaging/copyright ${kanji_duel_changelog} DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()

# The changelog's newest entry names the version being built.
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/changelog kanji_duel_changelog_head LIMIT_COUNT 1)
if(NOT kanji_duel_changelog_head MATCHES "^kanji-duel \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog begins '${kanji_duel_changelog_head}', not version ${PROJECT_VERSION}")
endif()

set(KANJI_DUEL_PACKAGE_CONTACT "The kanji-duel authors <maintainers@kanji-duel.example>" CACHE STRING
  "Maintainer named in the packages, with an address")

set(CPACK_PACKAGE_NAME kanji-duel)
set(CPACK_PACKAGE_VENDOR "The kanji-duel authors")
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
