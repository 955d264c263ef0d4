# What a player's copy holds (preset "install", which sets PAWHOUSE_INSTALL):
#   bin/pawhouse                          stripped by `cmake --install ... --strip`
#   share/pawhouse/assets/                the documents (the SVG sources are left out)
#   share/pawhouse/generated/sprites/     atlas pages and their index
#   share/pawhouse/generated/sounds/      the clips and their list
#   share/pawhouse/generated/fonts/       links to Debian's font files
# A build without PAWHOUSE_INSTALL reads its data from the source and build
# trees and has no install rules.
if(NOT PAWHOUSE_INSTALL)
  return()
endif()

install(TARGETS pawhouse RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(DIRECTORY "${CMAKE_SOURCE_DIR}/assets/" DESTINATION "${PAWHOUSE_DATA_DIR}/assets"
        REGEX "/assets/sprites$" EXCLUDE)
install(DIRECTORY "${PAWHOUSE_GENERATED_DIR}/sprites/" DESTINATION "${PAWHOUSE_DATA_DIR}/generated/sprites"
        FILES_MATCHING PATTERN "atlas*.png" PATTERN "atlas.txt" PATTERN "raster" EXCLUDE)
install(DIRECTORY "${PAWHOUSE_GENERATED_DIR}/sounds/" DESTINATION "${PAWHOUSE_DATA_DIR}/generated/sounds"
        FILES_MATCHING PATTERN "*.flac" PATTERN "sounds.txt")
# The fonts belong to Debian's packages (a dependency of the game): link, do not copy.
install(DIRECTORY DESTINATION "${PAWHOUSE_DATA_DIR}/generated/fonts")
foreach(_font "${PAWHOUSE_FONT_SOURCE}" "${PAWHOUSE_LATIN_FONT_SOURCE}")
  get_filename_component(_name "${_font}" NAME)
  install(CODE "file(CREATE_LINK \"${_font}\"
    \"\$ENV{DESTDIR}${CMAKE_INSTALL_FULL_DATADIR}/pawhouse/generated/fonts/${_name}\" SYMBOLIC)")
endforeach()
