# Writes the site's service worker, SITE/sw.js from TEMPLATE, once every other
# file of the site is in place: its cache name holds the version and a digest
# of the site's content, so that every new build is a new worker, which
# replaces the files that the browser keeps for offline use.
# First the page's address of its style sheet gets a digest of the sheet
# (style.css?v=…): a browser may keep a style sheet it has seen without
# asking the worker or the server again (Firefox does), but not one at a new
# address.
# Usage: cmake -DTEMPLATE=sw.js.in -DSITE=DIR -DVERSION=X.Y -P service_worker.cmake
file(SHA256 ${SITE}/style.css STYLE_DIGEST)
string(SUBSTRING ${STYLE_DIGEST} 0 16 STYLE_DIGEST)
file(READ ${SITE}/index.html page)
string(REGEX REPLACE "href=\"style\\.css[^\"]*\"" "href=\"style.css?v=${STYLE_DIGEST}\"" page
       "${page}")
file(WRITE ${SITE}/index.html "${page}")

file(GLOB files RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM files sw.js)
list(SORT files)
set(digests "")
foreach(file IN LISTS files)
    file(SHA256 ${SITE}/${file} digest)
    string(APPEND digests "${digest}  ${file}\n")
endforeach()
string(SHA256 SITE_DIGEST "${digests}")
string(SUBSTRING ${SITE_DIGEST} 0 16 SITE_DIGEST)
set(PROJECT_VERSION ${VERSION})
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
