#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Quillmont developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command as a screen reader's session would see it: under a virtual X server, with a
# session bus of its own and at-spi2-core's accessibility bus started from it, and Qt's bridge
# to that bus switched on. Exits 77 (skipped) naming what is missing when a part is not there.
#
#   on_accessibility_bus.sh COMMAND [ARG...]
set -u
missing=
command -v Xvfb >/dev/null 2>&1 || missing="$missing Xvfb (xvfb)"
command -v dbus-run-session >/dev/null 2>&1 || missing="$missing dbus-run-session (dbus-daemon)"
[ -x /usr/libexec/at-spi-bus-launcher ] || missing="$missing at-spi-bus-launcher (at-spi2-core)"
/usr/bin/python3 -c 'import pyatspi' >/dev/null 2>&1 || missing="$missing pyatspi (python3-pyatspi)"
if [ -n "$missing" ]; then
  echo "SKIP: the accessibility bus cannot be started here; missing:$missing" >&2
  exit 77
fi

# A display number of the server's own choosing.
fifo=$(mktemp -u) && mkfifo "$fifo" || exit 1
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
xvfb=$!
read -r display <"$fifo"
rm -f "$fifo"
trap 'kill $xvfb 2>/dev/null' EXIT INT TERM
if [ -z "$display" ]; then
  echo "on_accessibility_bus: Xvfb did not start" >&2
  exit 1
fi

export DISPLAY=":$display" QT_QPA_PLATFORM=xcb QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
unset AT_SPI_BUS_ADDRESS WAYLAND_DISPLAY
# The session bus starts the accessibility bus (and its registry) when the bridge asks for it.
dbus-run-session -- "$@"
