#!/usr/bin/env bash
# Installs the build into two prefixes and takes it back with the uninstall target: nothing the
# install put there may be left, files or folders, and nothing that was there before may go.
#
#     tests/install_test.sh BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
work=$(mktemp -d)
# What an install from this tree recorded is set aside meanwhile, and put back.
for kept in install_manifest.txt install_folders.txt; do
  [ ! -e "$build/$kept" ] || mv "$build/$kept" "$work/$kept"
done
restore()
{
  for kept in install_manifest.txt install_folders.txt; do
    rm -f "$build/$kept"
    [ ! -e "$work/$kept" ] || mv "$work/$kept" "$build/$kept"
  done
  rm -rf "$work"
}
trap restore EXIT

failures=0
# install_and_take_back PREFIX: installs there, uninstalls, and compares the tree above PREFIX
# with what it was.
install_and_take_back()
{
  local prefix=$1 before after
  before=$(cd "$work/root" && find . | sort)
  cmake --install "$build" --prefix "$prefix" >/dev/null
  [ -x "$prefix/bin/triangle_area" ] || { echo "not installed: $prefix/bin/triangle_area"; failures=$((failures + 1)); }
  cmake --build "$build" --target uninstall >/dev/null
  after=$(cd "$work/root" && find . | sort)
  if [[ $before != "$after" ]]; then
    echo "after an install into $prefix and its uninstall:"
    diff <(printf '%s\n' "$before") <(printf '%s\n' "$after") || true
    failures=$((failures + 1))
  fi
}

# A home with no ~/.local: the whole tree goes again.
mkdir -p "$work/root/home/user"
install_and_take_back "$work/root/home/user/.local"
# /usr/local as Debian makes it, its folders there and empty: they stay.
mkdir -p "$work/root/usr/local/bin" "$work/root/usr/local/share/man"
install_and_take_back "$work/root/usr/local"

exit $((failures > 0))
