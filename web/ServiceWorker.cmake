# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the page's service worker from its template once the page is built:
# the cache is named after the project version and a digest of every file
# it holds, so any change to the page is a new cache.
# cmake -DTEMPLATE=... -DOUTPUT=... -DPAGE_DIR=... -DVERSION=... -DFILES="a;b" -P ServiceWorker.cmake
set(digests "")
set(listed "")
foreach(name IN LISTS FILES)
    file(SHA256 ${PAGE_DIR}/${name} digest)
    string(APPEND digests "${name}:${digest};")
    list(APPEND listed "'${name}'")
endforeach()
string(SHA256 digest "${digests}")
string(SUBSTRING ${digest} 0 12 digest)
set(BUILD_NAME "${VERSION}-${digest}")
list(JOIN listed ", " PAGE_FILES)
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
