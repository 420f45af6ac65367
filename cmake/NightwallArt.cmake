# The art build: every sprite is an SVG (hand-written under assets/art/, or written by the Python
# drawing scripts there, which run at configure time and rewrite only the files that change),
# rasterised one by one by rsvg-convert at 1 reference px a pixel, so only changed SVGs render
# again, then checked against the sprites the content names and packed into
# ${CMAKE_BINARY_DIR}/art/ (atlas_N.png + atlas.json). Without rsvg-convert the game still builds,
# with no atlas.
set(NIGHTWALL_ART_DIR ${CMAKE_BINARY_DIR}/art)
find_program(NIGHTWALL_RSVG_CONVERT rsvg-convert)
find_package(Python3 COMPONENTS Interpreter)

if(CMAKE_CROSSCOMPILING)
  # The packer must run on the build machine: a cross build (the web) takes a host build's atlases.
  message(STATUS "Art: cross-compiling, the atlases come from a host build")
  set(NIGHTWALL_ART_ENABLED OFF)
  return()
endif()
if(NOT NIGHTWALL_RSVG_CONVERT OR NOT Python3_Interpreter_FOUND)
  message(STATUS "Art: rsvg-convert or python3 missing, the atlases are not built")
  set(NIGHTWALL_ART_ENABLED OFF)
  return()
endif()
set(NIGHTWALL_ART_ENABLED ON)

set(_art_src ${CMAKE_SOURCE_DIR}/assets/art)
set(_art_svg_dir ${CMAKE_BINARY_DIR}/art_svg)
set(_art_png_dir ${CMAKE_BINARY_DIR}/art_png)
file(MAKE_DIRECTORY ${_art_png_dir} ${NIGHTWALL_ART_DIR})

# The drawing scripts: a change to any of them re-runs this step.
file(GLOB_RECURSE _art_scripts CONFIGURE_DEPENDS ${_art_src}/*.py)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_art_scripts})
execute_process(
  COMMAND ${Python3_EXECUTABLE} -B ${_art_src}/generate.py ${_art_svg_dir}
  RESULT_VARIABLE _art_rc ERROR_VARIABLE _art_err)
if(NOT _art_rc EQUAL 0)
  message(FATAL_ERROR "Art: the drawing scripts failed:\n${_art_err}")
endif()

file(GLOB_RECURSE _art_generated ${_art_svg_dir}/*.svg)
file(GLOB_RECURSE _art_hand CONFIGURE_DEPENDS ${_art_src}/*.svg)
set(_art_manifest_text "")
set(_art_pngs "")
set(_art_names "")
foreach(_svg IN LISTS _art_hand _art_generated)
  get_filename_component(_name ${_svg} NAME_WE)
  if(_name IN_LIST _art_names)
    message(FATAL_ERROR "Art: two SVGs draw the sprite \"${_name}\" (one is ${_svg})")
  endif()
  list(APPEND _art_names ${_name})
  set(_png ${_art_png_dir}/${_name}.png)
  add_custom_command(
    OUTPUT ${_png}
    COMMAND ${NIGHTWALL_RSVG_CONVERT} --format=png --output=${_png} ${_svg}
    DEPENDS ${_svg}
    COMMENT "Rendering sprite ${_name}"
    VERBATIM)
  list(APPEND _art_pngs ${_png})
  string(APPEND _art_manifest_text "${_name}\t${_png}\t${_svg}\n")
endforeach()
set(_art_manifest ${CMAKE_BINARY_DIR}/art_manifest.txt)
file(CONFIGURE OUTPUT ${_art_manifest} CONTENT "${_art_manifest_text}")

# The content that names sprites: a sprite used there with no SVG fails the art build.
file(GLOB_RECURSE _art_users CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*.json)
add_custom_command(
  OUTPUT ${NIGHTWALL_ART_DIR}/atlas.json
  COMMAND atlas_packer --assets ${CMAKE_SOURCE_DIR}/assets --manifest ${_art_manifest}
          --out ${NIGHTWALL_ART_DIR}
  DEPENDS atlas_packer ${_art_pngs} ${_art_manifest} ${_art_users} ${_art_hand} ${_art_generated}
  COMMENT "Packing the sprite atlases"
  VERBATIM)
add_custom_target(nightwall_art ALL DEPENDS ${NIGHTWALL_ART_DIR}/atlas.json)

# Where the renderer finds the atlases (it also takes a folder at run time); every layer sees it.
target_compile_definitions(nightwall_platform PUBLIC NIGHTWALL_ART_DIR="${NIGHTWALL_ART_DIR}")
