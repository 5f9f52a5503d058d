#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quillmont developers
# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/check-packages against a made-up machine: dpkg and apt-cache are stand-ins that
# answer from tables, the files CMake "found" live in a scratch directory. When the build's
# own cache and the real dpkg are there, a set-up list without libqt6opengl6-dev must fail too.
#   check_packages_test.sh CHECK_SCRIPT [BUILD_DIR]
set -uo pipefail
check=$1
build=${2:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

mkdir -p "$work/bin" "$work/sys/cmake/Foo" "$work/sys/cmake/Qt6OpenGL" "$work/sys/include" "$work/sys/lib"
touch "$work/sys/cmake/Foo/FooConfig.cmake" "$work/sys/cmake/Qt6OpenGL/Qt6OpenGLConfig.cmake" \
  "$work/sys/lib/libbar.so.1" "$work/sys/lib/libstray.so"
ln -s libbar.so.1 "$work/sys/lib/libbar.so"

# dpkg -S PATH: the owners of PATH from the table, as dpkg prints them.
cat >"$work/bin/dpkg" <<'STUB'
#!/usr/bin/env bash
[ "$1" = -S ] || exit 2
owners=$(awk -F'\t' -v p="$2" '$1 == p { print $2 }' "$FAKE/owners")
if [ -z "$owners" ]; then
  echo "dpkg-query: no path found matching pattern $2" >&2
  exit 1
fi
echo "diversion by nobody from: $2"
echo "$owners: $2"
STUB
# apt-cache depends --recurse --important: the same graph whatever is asked.
cat >"$work/bin/apt-cache" <<'STUB'
#!/usr/bin/env bash
cat "$FAKE/depends"
STUB
chmod +x "$work/bin/dpkg" "$work/bin/apt-cache"

s=$work/sys
printf '%s\t%s\n' \
  "$s/cmake/Foo/FooConfig.cmake" "libfoo-dev:amd64" \
  "$s/cmake/Qt6OpenGL/Qt6OpenGLConfig.cmake" "libqt6opengl6-dev:amd64" \
  "$s/include" "libc6-dev:amd64, libqt6opengl6-dev:amd64" \
  "$s/lib/libbar.so" "libbar-dev:amd64" \
  "$s/lib/libbar.so.1" "libbar1:amd64" >"$work/owners"
cat >"$work/depends" <<'DEPS'
qt6-charts-dev
  Depends: libqt6charts6
  Depends: <libbar-dev-virtual>
    libbar-dev
 |Depends: libbar1:amd64
  Depends: libc6-dev
libqt6charts6
  Depends: libc6
DEPS

# run NAME "LIST" "CACHE ENTRIES" EXPECTED_STATUS EXPECTED_TEXT
run() {
  local name=$1 list=$2 entries=$3 want=$4 text=$5
  mkdir -p "$work/$name"
  printf '%s\n' "# CMake cache" "CMAKE_INSTALL_PREFIX:PATH=/usr/local" "$entries" >"$work/$name/CMakeCache.txt"
  local out status
  out=$(PATH="$work/bin:$PATH" FAKE=$work QM_CHECK_PACKAGES=$list "$check" "$work/$name" 2>&1)
  status=$?
  if [ "$status" != "$want" ] || [[ $out != *"$text"* ]]; then
    echo "FAIL $name: status $status (want $want), output:"
    echo "$out" | sed 's/^/    /'
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}

run listed "libfoo-dev" "Foo_DIR:PATH=$s/cmake/Foo" 0 "installs all 1 files"
run "through-dependencies" "qt6-charts-dev" \
  "Bar_LIBRARY:FILEPATH=$s/lib/libbar.so
Bar_INCLUDE_DIR:PATH=$s/include" 0 "installs all 2 files"
run missing "qt6-charts-dev" "Qt6OpenGL_DIR:PATH=$s/cmake/Qt6OpenGL
Foo_DIR:PATH=$s/cmake/Foo" 1 "libqt6opengl6-dev is not installed by scripts/setup.sh"
run "missing-names-each" "qt6-charts-dev" "Qt6OpenGL_DIR:PATH=$s/cmake/Qt6OpenGL
Foo_DIR:PATH=$s/cmake/Foo" 1 "libfoo-dev is not installed"
run "no-package" "qt6-charts-dev" "Stray_LIBRARY:FILEPATH=$s/lib/libstray.so" 1 "belongs to no Debian package"
run "not-found-entries-ignored" "" "Gone_LIBRARY:FILEPATH=Gone_LIBRARY-NOTFOUND
Away_DIR:PATH=$s/nowhere" 0 "installs all 0 files"

# The machine itself: the set-up's list less libqt6opengl6-dev must name it.
if [ -n "$build" ] && [ -f "$build/CMakeCache.txt" ] && grep -q '^Qt6OpenGL_DIR:PATH=/' "$build/CMakeCache.txt" &&
  command -v dpkg >/dev/null 2>&1 && dpkg -S "$(grep '^Qt6OpenGL_DIR:PATH=' "$build/CMakeCache.txt" | cut -d= -f2)" >/dev/null 2>&1; then
  list=$(bash -c 'source "$1" && printf "%s\n" "${qm_packages[@]}"' _ "$(dirname "$check")/setup.sh" | grep -vx libqt6opengl6-dev | tr '\n' ' ')
  out=$(QM_CHECK_PACKAGES=$list "$check" "$build" 2>&1)
  if [ $? = 1 ] && [[ $out == *"libqt6opengl6-dev is not installed"* ]]; then
    echo "ok   this machine: a list without libqt6opengl6-dev fails"
  else
    echo "FAIL this machine: a list without libqt6opengl6-dev did not fail naming it:"
    echo "$out" | sed 's/^/    /'
    failures=$((failures + 1))
  fi
fi
exit $((failures > 0))
