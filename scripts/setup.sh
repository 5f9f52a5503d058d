# SPDX-FileCopyrightText: 2026 The Quillmont developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by ./run and ./test: install what is missing on a Debian machine, then configure and
# build with Ninja. Sourced, not run; expects QM_ROOT and QM_PRESET.

# Everything the build finds must come from here or from what these depend on:
# scripts/check-packages (run by .ci/run) fails naming any package that does not. libegl-dev and
# libglu1-mesa-dev are what the OpenGL look-up under Qt finds; they are listed so that every
# machine configures alike. xclip is the other program whose paste the GUI benchmarks time.
qm_packages=(
  cmake ninja-build g++ pkg-config locales
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-base-dev-tools qt6-charts-dev libfontconfig-dev libqt6opengl6-dev libgl-dev libegl-dev libglu1-mesa-dev
  xvfb xauth xclip
  dpkg-dev file desktop-file-utils shared-mime-info xdg-utils libfile-mimeinfo-perl man-db poppler-utils appstream
)

# What the tests need beyond the build: the programs that read Export to Accounts' files back
# (hledger, ledger, Beancount, and Finance::QIF as a QIF reader of its own). ./test and .ci/run
# install them; ./run never does.
qm_test_packages=(hledger ledger beancount libfinance-qif-perl)

# What .ci/run's further gates need beyond the build and the tests: lintian for the package
# check, clang for the build with its undefined-behaviour checks, libFuzzer's runtime for the fuzz
# targets, and clang-format for the formatting check.
# A user's ./run and ./test never install these.
qm_ci_packages=(clang clang-format libclang-rt-14-dev lintian)

# Prints the packages of the lists named (qm_packages by default) that are not installed.
qm_missing_packages() {
  local missing=() lists=("$@") p
  [ ${#lists[@]} -gt 0 ] || lists=(qm_packages)
  local -n list
  for list in "${lists[@]}"; do
    for p in "${list[@]}"; do
      dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
  done
  echo "${missing[@]}"
}

# Runs a command as root: directly when we are root, through sudo when that works without a
# password prompt we cannot answer; otherwise prints the command and fails.
qm_as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
    sudo "$@"
  elif command -v sudo >/dev/null 2>&1 && [ -t 0 ]; then
    sudo "$@"
  else
    echo "quillmont: this step needs root. Run it yourself, then start again:" >&2
    echo "  $*" >&2
    return 1
  fi
}

# Installs what the build needs; with --test, also what the tests need; with --ci, that and what
# .ci/run's further gates need.
qm_install_dependencies() {
  local lists=(qm_packages)
  [ "${1:-}" = "--test" ] && lists+=(qm_test_packages)
  [ "${1:-}" = "--ci" ] && lists+=(qm_test_packages qm_ci_packages)
  if ! command -v dpkg-query >/dev/null 2>&1; then
    echo "quillmont: not a Debian system; install CMake, Ninja, g++, GoogleTest, Google Benchmark and Qt 6 (Widgets, Charts, PrintSupport) yourself." >&2
    return 0
  fi
  local missing
  missing=$(qm_missing_packages "${lists[@]}")
  if [ -n "$missing" ]; then
    echo "quillmont: installing $missing"
    qm_as_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq || return 1
    # shellcheck disable=SC2086
    qm_as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing || return 1
  fi
  # The locale tests run under a comma-decimal locale.
  if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    echo "quillmont: generating the de_DE.UTF-8 locale for the tests"
    if [ "$(id -u)" -eq 0 ] || { command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; }; then
      qm_as_root sh -c "sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen && grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' >> /etc/locale.gen; locale-gen >/dev/null" || return 1
    else
      qm_as_root localedef -i de_DE -f UTF-8 de_DE.UTF-8 || return 1
    fi
  fi
}

qm_build() {
  cmake --preset "$QM_PRESET" -S "$QM_ROOT" >/dev/null || return 1
  cmake --build --preset "$QM_PRESET" || return 1
}
