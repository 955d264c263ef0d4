# Generated assets: the font copied from Debian's package, sprites rasterised
# from the SVG sources and packed into atlases, and sounds synthesised by our
# generator. Everything lands in ${PAWHOUSE_GENERATED_DIR}; nothing binary is
# kept in the source tree.

# The Chinese font has no Latin letters or digits; those come from the Latin font.
set(PAWHOUSE_FONT_SOURCE "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf"
    CACHE FILEPATH "A TrueType font that covers Chinese")
set(PAWHOUSE_LATIN_FONT_SOURCE "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
    CACHE FILEPATH "A TrueType font that covers Latin")
if(NOT EXISTS "${PAWHOUSE_FONT_SOURCE}")
  message(FATAL_ERROR "Font ${PAWHOUSE_FONT_SOURCE} is missing: run scripts/deps.sh (fonts-droid-fallback)")
endif()
if(NOT EXISTS "${PAWHOUSE_LATIN_FONT_SOURCE}")
  message(FATAL_ERROR "Font ${PAWHOUSE_LATIN_FONT_SOURCE} is missing: run scripts/deps.sh (fonts-dejavu-core)")
endif()
find_program(RSVG_CONVERT rsvg-convert)
if(NOT RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert is missing: run scripts/deps.sh (librsvg2-bin)")
endif()

set(GENERATED_FONT "${PAWHOUSE_GENERATED_DIR}/fonts/DroidSansFallbackFull.ttf")
set(GENERATED_LATIN_FONT "${PAWHOUSE_GENERATED_DIR}/fonts/DejaVuSans.ttf")
add_custom_command(
  OUTPUT "${GENERATED_FONT}" "${GENERATED_LATIN_FONT}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${PAWHOUSE_GENERATED_DIR}/fonts"
  COMMAND ${CMAKE_COMMAND} -E copy_if_different "${PAWHOUSE_FONT_SOURCE}" "${GENERATED_FONT}"
  COMMAND ${CMAKE_COMMAND} -E copy_if_different "${PAWHOUSE_LATIN_FONT_SOURCE}" "${GENERATED_LATIN_FONT}"
  DEPENDS "${PAWHOUSE_FONT_SOURCE}" "${PAWHOUSE_LATIN_FONT_SOURCE}"
  COMMENT "Copying the fonts")

# Host tools, built with the project's compiler and warnings.
add_executable(pawhouse_sprite_pack ${CMAKE_SOURCE_DIR}/tools/sprite_pack.cpp)
add_executable(pawhouse_sound_gen ${CMAKE_SOURCE_DIR}/tools/sound_gen.cpp)
target_compile_features(pawhouse_sprite_pack PRIVATE cxx_std_20)
target_compile_features(pawhouse_sound_gen PRIVATE cxx_std_20)
pkg_check_modules(ZLIB REQUIRED IMPORTED_TARGET zlib)
target_link_libraries(pawhouse_sprite_pack PRIVATE PkgConfig::ZLIB)
pkg_check_modules(FLAC REQUIRED IMPORTED_TARGET flac)
target_link_libraries(pawhouse_sound_gen PRIVATE PkgConfig::FLAC)

file(GLOB_RECURSE SPRITE_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/sprites/*.svg")
set(SPRITE_DIR "${PAWHOUSE_GENERATED_DIR}/sprites")
add_custom_command(
  OUTPUT "${SPRITE_DIR}/atlas.txt"
  COMMAND ${CMAKE_COMMAND} -E env RSVG_CONVERT=${RSVG_CONVERT}
          bash "${CMAKE_SOURCE_DIR}/tools/build_sprites.sh" "${CMAKE_SOURCE_DIR}/assets/sprites" "${SPRITE_DIR}"
          "$<TARGET_FILE:pawhouse_sprite_pack>"
  DEPENDS ${SPRITE_SOURCES} pawhouse_sprite_pack "${CMAKE_SOURCE_DIR}/tools/build_sprites.sh"
  COMMENT "Rasterising and packing sprites")

set(SOUND_DIR "${PAWHOUSE_GENERATED_DIR}/sounds")
add_custom_command(
  OUTPUT "${SOUND_DIR}/sounds.txt"
  COMMAND pawhouse_sound_gen "${SOUND_DIR}"
  DEPENDS pawhouse_sound_gen
  COMMENT "Synthesising sounds")

add_custom_target(pawhouse_assets ALL DEPENDS "${GENERATED_FONT}" "${SPRITE_DIR}/atlas.txt" "${SOUND_DIR}/sounds.txt")
add_dependencies(pawhouse_engine pawhouse_assets)
