# Writes SITE/nightwall-files.json: the byte size of each file the page downloads, so its progress
# bar knows the whole before the first byte arrives. Run as cmake -DSITE=... -P after each link.
set(entries "")
foreach(name nightwall.wasm nightwall.data nightwall.js)
  if(EXISTS ${SITE}/${name})
    file(SIZE ${SITE}/${name} size)
    list(APPEND entries "\"${name}\": ${size}")
  endif()
endforeach()
list(JOIN entries ", " body)
file(WRITE ${SITE}/nightwall-files.json "{${body}}\n")
