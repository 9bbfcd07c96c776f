# kanji_duel_layer(<target> <dir>): the library <target> holds the sources of
# <dir>/, and a target that links it can include "<dir>/..." headers and
# those of the layers <target> itself links, and nothing else of the source
# tree. Each layer's include directory is a directory of its own in the
# build tree holding one link, <dir>, to the source directory, so that the
# build, not a convention, keeps the layers apart: an include of a layer a
# target does not link is a missing file.
function(kanji_duel_layer target dir)
  set(root ${PROJECT_BINARY_DIR}/layers/${dir})
  file(MAKE_DIRECTORY ${root})
  # A system without symbolic links gets a copy, which goes stale when a
  # header changes until the next configure.
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${dir} ${root}/${dir} SYMBOLIC COPY_ON_ERROR)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()
