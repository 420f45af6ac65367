# Writes the page's folder around the linked game (cmake -DSITE=... -DPAGE_DIR=... -P, at every
# build): the page and its storage script, the web app's icons (the game's own tower, drawn by
# rsvg-convert on the loading scene's blue) and manifest, nightwall-files.json (each download's
# size for the progress bar, and the build's id), the offline worker sw.js naming every file
# under a cache of that id, and a .gz beside each large file for hosts that serve them.
# Rule: every address is relative, so the folder plays from any static host at any path; a file
# is rewritten only when its content changes.

function(copy_if_different from to)
  execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different ${from} ${to})
endfunction()

copy_if_different(${PAGE_DIR}/index.html ${SITE}/index.html)
copy_if_different(${PAGE_DIR}/page_store.js ${SITE}/page_store.js)

# The icons: the tower three quarters of the square's height, centred, so a round mask keeps it.
foreach(size 192 512)
  set(icon ${SITE}/icon-${size}.png)
  if(EXISTS ${icon} AND ${icon} IS_NEWER_THAN ${ICON_SVG})
    continue()
  endif()
  if(NOT RSVG_CONVERT OR NOT EXISTS ${ICON_SVG})
    message(FATAL_ERROR "The web app's icon needs rsvg-convert and ${ICON_SVG} (the native build's art)")
  endif()
  math(EXPR height "${size} * 3 / 4")
  math(EXPR width "${height} * 150 / 320")
  math(EXPR left "(${size} - ${width}) / 2")
  math(EXPR top "(${size} - ${height}) / 2")
  execute_process(COMMAND ${RSVG_CONVERT} --format=png --height=${height} --width=${width}
                          --page-width=${size} --page-height=${size} --left=${left} --top=${top}
                          "--background-color=#1c264d" --output=${icon} ${ICON_SVG}
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "rsvg-convert could not draw ${icon}")
  endif()
endforeach()

# Colours of the loading scene: its night sky behind, its bar's gold as the theme.
file(CONFIGURE OUTPUT ${SITE}/manifest.webmanifest CONTENT [=[{
  "name": "Nightwall",
  "short_name": "Nightwall",
  "description": "Merge resources by day, defend the castle from dragons by night.",
  "start_url": "./",
  "scope": "./",
  "display": "standalone",
  "orientation": "portrait",
  "background_color": "#1c264d",
  "theme_color": "#1c264d",
  "icons": [
    {"src": "icon-192.png", "sizes": "192x192", "type": "image/png", "purpose": "any maskable"},
    {"src": "icon-512.png", "sizes": "512x512", "type": "image/png", "purpose": "any maskable"}
  ]
}
]=])

# The build's id: the hash of every file it serves, so any change makes a new offline copy.
set(files index.html page_store.js nightwall.js nightwall.wasm nightwall.data manifest.webmanifest
          icon-192.png icon-512.png)
set(hashes "")
foreach(name IN LISTS files)
  file(SHA256 ${SITE}/${name} hash)
  string(APPEND hashes "${name} ${hash}\n")
endforeach()
string(SHA256 build "${hashes}")
string(SUBSTRING ${build} 0 16 build)

set(entries "\"build\": \"${build}\"")
foreach(name nightwall.wasm nightwall.data nightwall.js)
  file(SIZE ${SITE}/${name} size)
  string(APPEND entries ", \"${name}\": ${size}")
endforeach()
file(CONFIGURE OUTPUT ${SITE}/nightwall-files.json CONTENT "{${entries}}\n")
list(APPEND files nightwall-files.json)

list(TRANSFORM files PREPEND "\"" OUTPUT_VARIABLE quoted)
list(TRANSFORM quoted APPEND "\"")
list(JOIN quoted ", " NIGHTWALL_FILES)
set(NIGHTWALL_BUILD ${build})
configure_file(${PAGE_DIR}/sw.js ${SITE}/sw.js @ONLY)

# Precompressed copies of what gzip makes smaller by a tenth or more; a stale one goes.
foreach(name IN LISTS files ITEMS sw.js)
  set(gz ${SITE}/${name}.gz)
  if(EXISTS ${gz} AND ${gz} IS_NEWER_THAN ${SITE}/${name})
    continue()
  endif()
  file(REMOVE ${gz})
  file(SIZE ${SITE}/${name} size)
  if(size LESS 1024)
    continue()
  endif()
  file(ARCHIVE_CREATE OUTPUT ${gz} PATHS ${SITE}/${name} FORMAT raw COMPRESSION GZip COMPRESSION_LEVEL 9)
  file(SIZE ${gz} gz_size)
  math(EXPR gz_tenths "${gz_size} * 10")
  math(EXPR most_tenths "${size} * 9")
  if(gz_tenths GREATER most_tenths)
    file(REMOVE ${gz})
  endif()
endforeach()
