#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The browser edition: installs what building and serving need, builds the
# page into build-web/page/ (core and classes in WebAssembly, plus the HTML,
# CSS, JavaScript, manifest, icons and service worker) and serves it on
# http://127.0.0.1:8000/ (PORT picks another).
# Usage: tools/web.sh [--build-only | --bundle [DIR]]
#   --build-only   stops after the build
#   --bundle DIR   writes DIR/skillcalc-web-VERSION.tar.gz (DIR defaults to
#                  dist/) holding the page's static files under
#                  skillcalc-web-VERSION/, and prints its path
# SKILLCALC_WEB_BUILD_DIR builds elsewhere than build-web/.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=serve bundle_dir=dist
case "${1:-}" in
    "") ;;
    --build-only) mode=build ;;
    --bundle) mode=bundle; bundle_dir="${2:-dist}" ;;
    *) echo "usage: tools/web.sh [--build-only | --bundle [DIR]]" >&2; exit 2 ;;
esac
tools/install-deps.sh web
build="${SKILLCALC_WEB_BUILD_DIR:-build-web}"

# Debian's emscripten runs its JavaScript tools under node, which must find
# Debian's node packages (acorn) even when node itself came from elsewhere.
node_packages="$(dirname "$(dpkg -L node-acorn | grep -m1 '/acorn/package.json$')")/.."
export NODE_PATH="$(cd "$node_packages" && pwd)${NODE_PATH:+:$NODE_PATH}"

# The host's compiler flags are not the page's: a packager's CFLAGS, CXXFLAGS,
# LDFLAGS and CPPFLAGS (dpkg-buildflags: stack protector, fortify, relro)
# name host libraries and options that the WebAssembly linker lacks
# (__stack_chk_guard). The nested build starts from none of them, and its
# own flags are set here and in the project's EMSCRIPTEN branch.
unset CFLAGS CXXFLAGS LDFLAGS CPPFLAGS
emcmake cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=MinSizeRel \
    -DCMAKE_CXX_FLAGS= -DCMAKE_EXE_LINKER_FLAGS= >/dev/null
cmake --build "$build" -j "${SKILLCALC_JOBS:-$(nproc)}" >&2
case "$mode" in
    build) exit 0 ;;
    bundle)
        version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
        name="skillcalc-web-$version"
        mkdir -p "$bundle_dir"
        archive="$(cd "$bundle_dir" && pwd)/$name.tar.gz"
        # The same files always make the same archive: names sorted, no
        # owners, one fixed time, and modes that do not follow the umask of
        # the build (folders 0755, files 0644: the page holds no program).
        find "$build/page" -type d -exec chmod 0755 {} + -o -type f -exec chmod 0644 {} +
        tar -C "$build/page" --transform "s,^\.,$name," --sort=name --owner=0 --group=0 --numeric-owner \
            --mtime=@"${SOURCE_DATE_EPOCH:-0}" -cf - . | gzip -9n >"$archive"
        echo "$archive"
        exit 0 ;;
esac

port="${PORT:-8000}"
exec python3 - "$port" "$build/page" <<'PY'
import functools, http.server, sys
port, folder = int(sys.argv[1]), sys.argv[2]
handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=folder)
handler.func.extensions_map.update({'.wasm': 'application/wasm', '.js': 'text/javascript',
                                    '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml'})
try:
    server = http.server.ThreadingHTTPServer(('127.0.0.1', port), handler)
except OSError as error:
    print(f'tools/web.sh: cannot serve on 127.0.0.1:{port}: {error.strerror} (PORT=8080 tools/web.sh picks another port)',
          file=sys.stderr)
    sys.exit(1)
print(f'skillcalc in the browser: http://127.0.0.1:{port}/ (Ctrl+C stops the server)', flush=True)
try:
    server.serve_forever()
except KeyboardInterrupt:
    pass
PY
