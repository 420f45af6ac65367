# The browser build's art and fonts, made small for the wire at build time (included from app/):
# - the atlas pages as palette PNGs (pngquant: a fifth of the bytes, drawn within a small
#   difference of the full-colour pages; stb_image reads them as any PNG), except the pages the
#   packer gave to the sprites drawn stretched across the screen (atlas.json's "stretched_pages",
#   from their SVGs' data-stretched): a smooth gradient, magnified, shows a palette's bands (or its
#   dithering as streaks), so those stay full colour, only recompressed without loss (optipng);
# - the two fonts cut to the glyphs the game's three languages use (fonttools' pyftsubset): Latin-1,
#   the typographic quotes and dashes, and every character of the locale files.
# Without a tool the page ships the originals and says so. Sets NIGHTWALL_WEB_SMALL_ART,
# NIGHTWALL_WEB_SMALL_FONTS, NIGHTWALL_WEB_ART_PAGES, NIGHTWALL_WEB_ASSET_OUTPUTS and the
# target nightwall_web_assets.
find_program(NIGHTWALL_PNGQUANT pngquant)
find_program(NIGHTWALL_OPTIPNG optipng)
find_program(NIGHTWALL_PYFTSUBSET pyftsubset)
find_program(NIGHTWALL_RSVG_CONVERT_WEB rsvg-convert)
set(NIGHTWALL_WEB_SMALL_ART ${CMAKE_BINARY_DIR}/web-art)
set(NIGHTWALL_WEB_SMALL_FONTS ${CMAKE_BINARY_DIR}/web-fonts)
set(NIGHTWALL_WEB_ICON_SVG ${NIGHTWALL_WEB_ART}/../art_svg/castle/castle_tower_4.svg)
file(MAKE_DIRECTORY ${NIGHTWALL_WEB_SMALL_ART} ${NIGHTWALL_WEB_SMALL_FONTS})
set(NIGHTWALL_WEB_ASSET_OUTPUTS "")

# The pages are the ones atlas.json lists (a folder's glob could find a page a larger packing left).
set(NIGHTWALL_WEB_ART_PAGES "")
set(full_colour_pages "")
if(EXISTS ${NIGHTWALL_WEB_ART}/atlas.json)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${NIGHTWALL_WEB_ART}/atlas.json)
  file(READ ${NIGHTWALL_WEB_ART}/atlas.json atlas_text)
  string(JSON page_count ERROR_VARIABLE broken LENGTH "${atlas_text}" pages)
  if(broken)
    message(WARNING "${NIGHTWALL_WEB_ART}/atlas.json lists no pages: ${broken}")
    set(page_count 0)
  endif()
  if(page_count GREATER 0)
    math(EXPR last "${page_count} - 1")
    foreach(i RANGE ${last})
      string(JSON name GET "${atlas_text}" pages ${i})
      list(APPEND NIGHTWALL_WEB_ART_PAGES ${NIGHTWALL_WEB_ART}/${name})
    endforeach()
  endif()
  string(JSON stretched_count ERROR_VARIABLE missing LENGTH "${atlas_text}" stretched_pages)
  if(missing)
    message(WARNING "${NIGHTWALL_WEB_ART}/atlas.json has no stretched_pages (packed by an older "
                    "packer?): every page becomes a palette PNG")
  elseif(stretched_count GREATER 0)
    math(EXPR last "${stretched_count} - 1")
    foreach(i RANGE ${last})
      string(JSON index GET "${atlas_text}" stretched_pages ${i})
      string(JSON name GET "${atlas_text}" pages ${index})
      list(APPEND full_colour_pages ${name})
    endforeach()
  endif()
endif()
if(NIGHTWALL_WEB_ART_PAGES)
  add_custom_command(OUTPUT ${NIGHTWALL_WEB_SMALL_ART}/atlas.json
    COMMAND ${CMAKE_COMMAND} -E copy ${NIGHTWALL_WEB_ART}/atlas.json ${NIGHTWALL_WEB_SMALL_ART}/atlas.json
    DEPENDS ${NIGHTWALL_WEB_ART}/atlas.json VERBATIM)
  list(APPEND NIGHTWALL_WEB_ASSET_OUTPUTS ${NIGHTWALL_WEB_SMALL_ART}/atlas.json)
  if(NOT NIGHTWALL_PNGQUANT)
    message(WARNING "pngquant is missing: the page ships the full-colour atlas pages")
  endif()
  # The folder is packed whole into the page's data: what the art no longer has goes.
  set(wanted atlas.json)
  foreach(page IN LISTS NIGHTWALL_WEB_ART_PAGES)
    get_filename_component(name ${page} NAME)
    list(APPEND wanted ${name})
  endforeach()
  file(GLOB present RELATIVE ${NIGHTWALL_WEB_SMALL_ART} ${NIGHTWALL_WEB_SMALL_ART}/*)
  foreach(name IN LISTS present)
    if(NOT name IN_LIST wanted)
      file(REMOVE ${NIGHTWALL_WEB_SMALL_ART}/${name})
    endif()
  endforeach()
  foreach(page IN LISTS NIGHTWALL_WEB_ART_PAGES)
    get_filename_component(name ${page} NAME)
    set(out ${NIGHTWALL_WEB_SMALL_ART}/${name})
    if(name IN_LIST full_colour_pages)
      if(NIGHTWALL_OPTIPNG)
        # optipng keeps a .bak of an output it replaces, which would ride along in the page's data.
        add_custom_command(OUTPUT ${out}
          COMMAND ${CMAKE_COMMAND} -E rm -f ${out} ${out}.bak
          COMMAND ${NIGHTWALL_OPTIPNG} -o2 -quiet -out ${out} ${page}
          DEPENDS ${page} COMMENT "Recompressing ${name} without loss" VERBATIM)
      else()
        add_custom_command(OUTPUT ${out} COMMAND ${CMAKE_COMMAND} -E copy ${page} ${out} DEPENDS ${page} VERBATIM)
      endif()
    elseif(NIGHTWALL_PNGQUANT)
      # Quality 80-100 keeps every page near its original (pngquant refuses a page it cannot hold
      # there, and the copy below stands in); speed 1 is its most careful search.
      add_custom_command(OUTPUT ${out}
        COMMAND ${NIGHTWALL_PNGQUANT} --quality=80-100 --speed=1 --strip --force --output ${out} ${page}
                || ${CMAKE_COMMAND} -E copy ${page} ${out}
        DEPENDS ${page} COMMENT "Making ${name} a palette PNG")
    else()
      add_custom_command(OUTPUT ${out} COMMAND ${CMAKE_COMMAND} -E copy ${page} ${out} DEPENDS ${page} VERBATIM)
    endif()
    list(APPEND NIGHTWALL_WEB_ASSET_OUTPUTS ${out})
  endforeach()
endif()

# Every character the locale files hold, for pyftsubset (rewritten when a locale file changes).
file(GLOB locale_files ${PROJECT_SOURCE_DIR}/assets/locales/*.json)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${locale_files})
set(locale_text "")
foreach(f IN LISTS locale_files)
  file(READ ${f} text)
  string(APPEND locale_text "${text}")
endforeach()
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/web-fonts-text.txt CONTENT "${locale_text}" @ONLY)
if(NOT NIGHTWALL_PYFTSUBSET)
  message(WARNING "pyftsubset (python3-fonttools) is missing: the page ships the whole fonts")
endif()
foreach(font Comfortaa-Bold OpenSans-Regular)
  set(in ${NIGHTWALL_FONTS_DIR_SOURCE}/${font}.ttf)
  set(out ${NIGHTWALL_WEB_SMALL_FONTS}/${font}.ttf)
  if(NIGHTWALL_PYFTSUBSET)
    add_custom_command(OUTPUT ${out}
      COMMAND ${NIGHTWALL_PYFTSUBSET} ${in} --output-file=${out} --layout-features=*
              --unicodes=U+0020-007E,U+00A0-00FF,U+2013-2014,U+2018-201E,U+2022,U+2026,U+20AC
              --text-file=${CMAKE_BINARY_DIR}/web-fonts-text.txt
      DEPENDS ${in} ${CMAKE_BINARY_DIR}/web-fonts-text.txt COMMENT "Cutting ${font} to the game's glyphs" VERBATIM)
  else()
    add_custom_command(OUTPUT ${out} COMMAND ${CMAKE_COMMAND} -E copy ${in} ${out} DEPENDS ${in} VERBATIM)
  endif()
  list(APPEND NIGHTWALL_WEB_ASSET_OUTPUTS ${out})
endforeach()
foreach(licence Comfortaa-LICENSE.txt OpenSans-LICENSE.txt)
  add_custom_command(OUTPUT ${NIGHTWALL_WEB_SMALL_FONTS}/${licence}
    COMMAND ${CMAKE_COMMAND} -E copy ${NIGHTWALL_FONTS_DIR_SOURCE}/${licence} ${NIGHTWALL_WEB_SMALL_FONTS}/${licence}
    DEPENDS ${NIGHTWALL_FONTS_DIR_SOURCE}/${licence} VERBATIM)
  list(APPEND NIGHTWALL_WEB_ASSET_OUTPUTS ${NIGHTWALL_WEB_SMALL_FONTS}/${licence})
endforeach()
add_custom_target(nightwall_web_assets DEPENDS ${NIGHTWALL_WEB_ASSET_OUTPUTS})
