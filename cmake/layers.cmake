# The game and the runner never include the engine's libraries (SDL2, GL and
# libepoxy, SQLite, libsodium, pugixml). Linking them privately into the engine
# keeps most of their folders off the others' include path, but GL/gl.h,
# epoxy/gl.h, sqlite3.h or SDL2/SDL.h sit in /usr/include, which every compile
# sees. So the guarded targets search first a folder of stand-ins, one per
# header of those libraries, each an #error that says what to do instead.
set(PAWHOUSE_LAYER_GUARD_DIR ${CMAKE_BINARY_DIR}/layer_guard)

function(pawhouse_stand_ins dir prefix library)
  file(GLOB headers RELATIVE ${dir} ${dir}/*.h ${dir}/*.hpp)
  foreach(header ${headers})
    file(CONFIGURE OUTPUT ${PAWHOUSE_LAYER_GUARD_DIR}/${prefix}${header} CONTENT
      "#error \"${prefix}${header} is ${library}, which only the engine (src/platform) includes: ask the engine's headers for what you need\"\n")
  endforeach()
endfunction()

get_target_property(_sdl_dirs SDL2::SDL2 INTERFACE_INCLUDE_DIRECTORIES)
foreach(_dir ${_sdl_dirs} ${SDL2_TTF_INCLUDE_DIRS} ${SDL2_MIXER_INCLUDE_DIRS})
  if(EXISTS ${_dir}/SDL.h)
    pawhouse_stand_ins(${_dir} "" "SDL2")
    pawhouse_stand_ins(${_dir} "SDL2/" "SDL2")
  endif()
endforeach()
find_path(_system_include GL/gl.h)
foreach(_pair GL:OpenGL GLES2:OpenGL GLES3:OpenGL EGL:EGL KHR:EGL epoxy:libepoxy sodium:libsodium)
  string(REPLACE ":" ";" _pair ${_pair})
  list(GET _pair 0 _sub)
  list(GET _pair 1 _library)
  if(IS_DIRECTORY ${_system_include}/${_sub})
    pawhouse_stand_ins(${_system_include}/${_sub} "${_sub}/" ${_library})
  endif()
endforeach()
foreach(_header sqlite3.h sqlite3ext.h sodium.h pugixml.hpp pugiconfig.hpp)
  find_path(_found_${_header} ${_header})
  if(_found_${_header})
    file(CONFIGURE OUTPUT ${PAWHOUSE_LAYER_GUARD_DIR}/${_header} CONTENT
      "#error \"${_header} is a library that only the engine (src/platform) includes: ask the engine's headers for what you need\"\n")
  endif()
endforeach()

function(pawhouse_guard_layer target)
  target_include_directories(${target} BEFORE PRIVATE ${PAWHOUSE_LAYER_GUARD_DIR})
endfunction()
