#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Quillmont developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a temporary prefix and checks what a desktop reads from it: the
# .desktop file validates, the MIME type of mortgage files is recognised by name and by
# content with the program as its handler, the icons have their sizes, the AppStream metadata
# validates, the man pages format and list every command and exit status, and the copyright
# file and changelog a Debian package needs are there.
#   desktop_integration_test.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

cmake --install "$build" --prefix "$work/usr" >/dev/null
share=$work/usr/share

desktop=$share/applications/quillmont.desktop
# Hints count too: a file that only draws hints still shows up in the wrong menu.
validation=$(desktop-file-validate "$desktop" 2>&1) || true
[ -z "$validation" ] || fail "desktop-file-validate: $validation"
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
[ -x "$work/usr/bin/$exec_name" ] || fail "Exec names $exec_name, which is not installed"
type=$(sed -n 's/^MimeType=\([^;]*\);$/\1/p' "$desktop")
[ "$type" = application/x-quillmont-mortgage ] || fail "MimeType is '$type'"

mime_errors=$(update-mime-database -V "$share/mime" 2>&1 >/dev/null | grep -iE 'warn|error' || true)
[ -z "$mime_errors" ] || fail "update-mime-database: $mime_errors"
update-desktop-database "$share/applications"

# xdg-mime as on a desktop without a desktop-specific tool: it asks the shared database.
query() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u DESKTOP_SESSION -u KDE_FULL_SESSION -u GNOME_DESKTOP_SESSION_ID \
    -u MATE_DESKTOP_SESSION_ID XDG_CURRENT_DESKTOP=X-Generic XDG_DATA_DIRS="$share" \
    XDG_DATA_HOME="$work/home/data" XDG_CONFIG_HOME="$work/home/config" XDG_CONFIG_DIRS="$work/home/etc" \
    HOME="$work/home" xdg-mime query "$@"
}
mkdir -p "$work/files" "$work/home"
general=$'[GENERAL]\r\nPrincipal=$80,000.00\r\n'
printf '%s' "$general" >"$work/files/LOAN.MOR"
printf '%s' "$general" >"$work/files/loan.mor"
printf '%s' "$general" >"$work/files/loan-without-extension"
printf '\xef\xbb\xbf%s' "$general" >"$work/files/bom-without-extension"
printf 'just some text\n' >"$work/files/notes"
while read -r name expected; do
  got=$(query filetype "$work/files/$name")
  [ "$got" = "$expected" ] || fail "xdg-mime gives '$got' for $name, expected $expected"
done <<'CASES'
LOAN.MOR application/x-quillmont-mortgage
loan.mor application/x-quillmont-mortgage
loan-without-extension application/x-quillmont-mortgage
bom-without-extension application/x-quillmont-mortgage
notes text/plain
CASES
handler=$(query default application/x-quillmont-mortgage)
[ "$handler" = quillmont.desktop ] || fail "the handler of mortgage files is '$handler'"

icon=$(sed -n 's/^Icon=//p' "$desktop")
[ -f "$share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no scalable icon $icon.svg"
for size in 16 22 24 32 48 64 128 256; do
  png=$share/icons/hicolor/${size}x${size}/apps/$icon.png
  if [ ! -f "$png" ]; then
    fail "no icon $png"
    continue
  fi
  # Width and height are the big-endian words at bytes 16 and 20 of a PNG's header.
  read -r w h < <(od -An -tu1 -j16 -N8 "$png" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
  [ "$w" = "$size" ] && [ "$h" = "$size" ] || fail "$png is $w x $h"
done

for page in quillmont quillmont-cli; do
  file=$share/man/man1/$page.1.gz
  if [ ! -f "$file" ]; then
    fail "no man page $file"
    continue
  fi
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$file" 2>&1 >/dev/null || true)
  [ -z "$warnings" ] || fail "man $page: $warnings"
  LC_ALL=C.UTF-8 man -l "$file" 2>/dev/null | grep -q "^NAME" || fail "man $page does not format"
done

# The man pages say what the programs do: every command quillmont-cli --help lists has an
# entry, and every exit status is there, exit 1 for output that could not be written too.
man_source() { zcat "$share/man/man1/$1.1.gz"; }
entries=$(man_source quillmont-cli | sed -n 's/^\.BR "\{0,1\}\([a-z][a-z -]*\).*/\1/p')
commands=$("$work/usr/bin/quillmont-cli" --help | sed -n '/^commands:/,/^[^ ]/p' |
  sed -n 's/^  \([a-z][a-z-]*\)\( \([a-z|-]*\)\)\{0,1\}.*/\1 \3/p')
[ -n "$commands" ] || fail "quillmont-cli --help lists no commands"
while read -r command kinds; do
  if [ "$command" = report ]; then
    for kind in ${kinds//|/ }; do
      grep -qx "report $kind" <<<"$entries" || fail "man quillmont-cli has no entry for report $kind"
    done
  else
    grep -q "^$command\b" <<<"$entries" || fail "man quillmont-cli has no entry for $command"
  fi
done <<<"$commands"
exit_statuses() { man_source "$1" | sed -n '/^\.SH EXIT STATUS/,/^\.SH /s/^\.B \([0-9]\)$/\1/p' | tr '\n' ' '; }
[ "$(exit_statuses quillmont-cli)" = "0 1 2 " ] || fail "man quillmont-cli gives exit statuses '$(exit_statuses quillmont-cli)'"
man_source quillmont-cli | grep -q "could not be written" || fail "man quillmont-cli: no exit 1 for lost output"
[ "$(exit_statuses quillmont)" = "0 1 " ] || fail "man quillmont gives exit statuses '$(exit_statuses quillmont)'"
for file in QM.INI What-Ifs.Log Export.TXT; do
  man_source quillmont | sed -n '/^\.SH FILES/,/^\.SH /p' | grep -qxF ".I $file" || fail "man quillmont: $file not under FILES"
done

# Software centres: the metadata validates and launches the installed .desktop file.
metainfo=$(find "$share/metainfo" -name '*.metainfo.xml' 2>/dev/null | head -n 1)
if [ -z "$metainfo" ]; then
  fail "no AppStream metadata in $share/metainfo"
else
  validation=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "appstreamcli validate: $validation"
  id=$(sed -n 's:.*<id>\(.*\)</id>.*:\1:p' "$metainfo")
  [ "$(basename "$metainfo")" = "$id.metainfo.xml" ] || fail "$metainfo is not named after its id $id"
  grep -qF '<launchable type="desktop-id">quillmont.desktop</launchable>' "$metainfo" || fail "$metainfo launches no quillmont.desktop"
  grep -qF '<project_license>GPL-3.0-or-later</project_license>' "$metainfo" || fail "$metainfo: licence"
  # What a software centre shows and finds: who makes it, what it does now, its releases,
  # its rating and what it provides.
  grep -qE '<developer_name>[^<]+</developer_name>' "$metainfo" || fail "$metainfo names no developer"
  for capability in "Extra payments" "Refinance cost" "Statement matching" "stay in the file" "changed in another window"; do
    grep -qF "$capability" "$metainfo" || fail "$metainfo does not tell of: $capability"
  done
  grep -qE '<release version="[^"]+" date="[0-9]{4}-[0-9]{2}-[0-9]{2}"' "$metainfo" || fail "$metainfo: no dated release"
  grep -qF '<content_rating type="oars-1.1"' "$metainfo" || fail "$metainfo: no content rating"
  for provided in '<binary>quillmont</binary>' '<binary>quillmont-cli</binary>' \
    '<mediatype>application/x-quillmont-mortgage</mediatype>'; do
    grep -qF "$provided" "$metainfo" || fail "$metainfo does not provide $provided"
  done
fi

# What a Debian package carries beside the programs.
doc=$share/doc/quillmont
head -n 1 "$doc/copyright" 2>/dev/null | grep -qF "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ||
  fail "no machine-readable $doc/copyright"
grep -qx "License: GPL-3+" "$doc/copyright" 2>/dev/null || fail "$doc/copyright names no GPL-3+ licence"
version=$("$work/usr/bin/quillmont-cli" --version | sed 's/^quillmont-cli //')
zcat "$doc/changelog.gz" 2>/dev/null | head -n 1 | grep -qF "quillmont ($version)" || fail "$doc/changelog.gz does not start with $version"

if [ "$failures" -gt 0 ]; then
  echo "$failures failed"
  exit 1
fi
echo "desktop integration: all checks passed"
