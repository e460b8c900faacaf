#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that the named groups need, but only those
# that are missing; through sudo when not run as root.
# Usage: tools/install-deps.sh GROUP...   (groups: build test sanitize libcxx screenshots package web npm)
set -euo pipefail

declare -A groups
# Building and running the program and the plan tool.
groups[build]="build-essential cmake pkg-config qt6-base-dev libgl-dev libcli11-dev nlohmann-json3-dev fonts-liberation"
# Rendering the icon from its SVG at build time.
groups[build]+=" qt6-svg-dev"
# The test suites and benchmarks.
groups[test]="libgtest-dev libgmock-dev libbenchmark-dev"
# The browser to drive in the page tests and the speed script.
groups[test]+=" chromium"
# Window-manager checks under a virtual X server.
groups[test]+=" xvfb xauth openbox xdotool wmctrl x11-utils"
# The same checks under a second window manager.
groups[test]+=" metacity"
# The platform choice on Wayland: weston's headless compositor, with and
# without XWayland, and Qt's Wayland platform.
groups[test]+=" weston xwayland qt6-wayland"
# The accessibility-bus check: a session bus, the accessibility bus and its Python client.
groups[test]+=" dbus-daemon at-spi2-core python3-pyatspi"
# The screen-reader check: Orca itself, listened to through its debug log.
groups[test]+=" orca"
# Checks of the installed desktop entry, metainfo and manuals.
groups[test]+=" desktop-file-utils appstream groff-base"
# The plan tool's bash completion, run through bash-completion's functions.
groups[test]+=" bash-completion"
# The same completion for zsh and fish, run by each shell.
groups[test]+=" zsh fish"
# The sanitizer build, the fuzz targets (clang and its runtimes) and readable
# sanitizer stacks (llvm-symbolizer).
groups[sanitize]="clang-14 libclang-rt-14-dev llvm-14"
# The core compiled against LLVM's own C++ library.
groups[libcxx]="clang-14 libc++-14-dev libc++abi-14-dev"
# The screenshot script.
groups[screenshots]="xvfb xauth openbox xdotool x11-utils imagemagick"
# Building the Debian package (dpkg-shlibdeps, file), checking it with
# Debian's checker and checking it installed.
groups[package]="dpkg-dev file lintian hicolor-icon-theme desktop-file-utils man-db"
# The source package (debhelper's dh), the archive-like build (a network
# namespace with its loopback up: ip; the build as user nobody: setpriv),
# and what tells where two builds differ.
groups[package]+=" debhelper iproute2 util-linux diffoscope-minimal"
# Building and serving the browser edition: the WebAssembly compiler (its
# tools need Debian's acorn), the JSON headers, and a static file server.
groups[web]="emscripten node-acorn nlohmann-json3-dev cmake python3"
# npm, for the browser driver, where node came without it.
groups[npm]="npm"

[ $# -gt 0 ] || set -- build test
packages=()
for group in "$@"; do
    [ -n "${groups[$group]+set}" ] || { echo "install-deps.sh: unknown group '$group' (groups: ${!groups[*]})" >&2; exit 2; }
    read -r -a listed <<<"${groups[$group]}"
    packages+=("${listed[@]}")
done

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
mapfile -t missing < <(printf '%s\n' "${missing[@]}" | sort -u)

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
