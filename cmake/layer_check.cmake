# The layer check: a folder of src/ includes only the folders below it (see CONVENTIONS.md,
# "Layout"). Run as a script at build time for one layer:
#   cmake -DLAYER=board -DLAYERS="platform;core;..." -DSOURCE_DIR=<repo> -DSTAMP=<file> -P layer_check.cmake
# or include()d by the top CMakeLists, which calls nightwall_check_layer at configure time.
# Rule: an include of a folder above fails, naming the file and the line; includes of the
# standard library, of third-party headers and of the folder itself pass.
if(CMAKE_SCRIPT_MODE_FILE)
  cmake_minimum_required(VERSION 3.20)
endif()

function(nightwall_check_layer layer layers source_dir out_errors)
  list(FIND layers "${layer}" rank)
  if(rank LESS 0)
    message(FATAL_ERROR "layer check: ${layer} is not a layer (${layers})")
  endif()
  list(SUBLIST layers ${rank} -1 above)
  list(REMOVE_AT above 0)
  set(errors "")
  file(GLOB_RECURSE files "${source_dir}/src/${layer}/*.h" "${source_dir}/src/${layer}/*.cpp")
  foreach(file IN LISTS files)
    file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][A-Za-z_0-9]+/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([A-Za-z_0-9]+)/.*$" "\\1" folder "${line}")
      if(folder IN_LIST above)
        file(RELATIVE_PATH shown "${source_dir}" "${file}")
        string(STRIP "${line}" line)
        string(APPEND errors "  ${shown}: ${line}  (${layer} is below ${folder})\n")
      endif()
    endforeach()
  endforeach()
  set(${out_errors} "${errors}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND DEFINED LAYER)
  nightwall_check_layer("${LAYER}" "${LAYERS}" "${SOURCE_DIR}" errors)
  if(errors)
    message(FATAL_ERROR "Upward includes (a folder includes only the folders below it):\n${errors}")
  endif()
  file(WRITE "${STAMP}" "")
endif()
