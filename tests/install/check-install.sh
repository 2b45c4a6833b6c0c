#!/bin/sh
# Installs the built program into a temporary prefix, checks what lands there
# (every file, the icon sizes, the desktop entry as desktop-file-validate
# reads it), then uninstalls and checks that nothing of it is left.
#   check-install.sh BUILD_DIR INSTALL_CMAKE FILE...
# FILE... are the installed files relative to the prefix, as cmake/Install.cmake lists them.
set -u
build=$1 script=$2
shift 2

# A build folder that holds only the tests (the sanitizer build) has nothing to install.
if [ ! -x "$build/pellicor" ] || [ ! -d "$build/icons" ]; then
  echo "SKIP: the program and its icons are not built in $build"
  exit 77
fi

prefix=$(mktemp -d "${TMPDIR:-/tmp}/pellicor-install.XXXXXX") || exit 1
trap 'rm -rf "$prefix"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The manifest of a real install in this build folder is kept as it was.
manifest=$build/install_manifest.txt
saved=
if [ -f "$manifest" ]; then saved=$prefix.manifest; cp "$manifest" "$saved"; fi
cmake --install "$build" --prefix "$prefix" >/dev/null
status=$?
if [ -n "$saved" ]; then mv "$saved" "$manifest"; else rm -f "$manifest"; fi
[ $status -eq 0 ] || { echo "FAIL: cmake --install exited with $status"; exit 1; }

for f in "$@"; do
  [ -s "$prefix/$f" ] || fail "$f is not installed"
done
[ -x "$prefix/bin/pellicor" ] || fail "bin/pellicor is not executable"

# Nothing is installed that the uninstall list does not know of.
( cd "$prefix" && find . -type f | sed 's|^\./||' | sort ) >"$prefix.found"
printf '%s\n' "$@" | sort >"$prefix.listed"
extra=$(comm -23 "$prefix.found" "$prefix.listed")
rm -f "$prefix.found" "$prefix.listed"
[ -z "$extra" ] || fail "installed but unknown to uninstall: $extra"

# Each PNG is a PNG of its folder's size (width and height from the IHDR chunk).
for f in "$@"; do
  case $f in
    share/icons/hicolor/*x*/apps/*.png)
      [ -f "$prefix/$f" ] || continue
      size=${f#share/icons/hicolor/}; size=${size%%x*}
      magic=$(od -An -tx1 -N8 "$prefix/$f" | tr -d ' \n')
      [ "$magic" = 89504e470d0a1a0a ] || { fail "$f is not a PNG"; continue; }
      dims=$(od -An -tu1 -j16 -N8 "$prefix/$f" | awk '{ print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8 }')
      [ "$dims" = "${size}x${size}" ] || fail "$f is $dims, not ${size}x${size}"
      ;;
  esac
done

entry=$prefix/share/applications/pellicor.desktop
if [ -f "$entry" ]; then
  if command -v desktop-file-validate >/dev/null 2>&1; then
    out=$(desktop-file-validate "$entry" 2>&1)
    [ $? -eq 0 ] || fail "desktop-file-validate rejects the entry: $out"
    # Hints are advice; errors and warnings are not accepted.
    echo "$out" | grep -Eq '(error|warning):' && fail "desktop-file-validate: $out"
  else
    fail "desktop-file-validate is missing (package desktop-file-utils)"
  fi
  grep -qx 'Exec=pellicor %f' "$entry" || fail "the entry does not start pellicor with the file opened"
  grep -qx 'MimeType=application/x-pellicor-show;' "$entry" || fail "the entry does not open show files"
  icon=$(sed -n 's/^Icon=//p' "$entry")
  [ -f "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "the entry's icon '$icon' is not installed"
  grep -q '^Categories=.*Graphics;' "$entry" || fail "the entry is not in Graphics"
fi

# The show type, as the file manager's database reads it: built from the
# installed file in a folder of its own, so that the uninstall check below
# sees only what the install put there.
types=$prefix/share/mime/packages/pellicor.xml
if [ -f "$types" ]; then
  if command -v update-mime-database >/dev/null 2>&1; then
    data=$(mktemp -d "${TMPDIR:-/tmp}/pellicor-mime.XXXXXX") database=$data/mime
    mkdir -p "$database/packages" && cp "$types" "$database/packages/"
    # Searched there, the folder needs no note; any other output is a complaint.
    out=$(XDG_DATA_DIRS=$data XDG_DATA_HOME=$data update-mime-database "$database" 2>&1)
    [ $? -eq 0 ] && [ -z "$out" ] || fail "update-mime-database rejects the show type: $out"
    grep -qx '[0-9]*:application/x-pellicor-show:\*\.shw' "$database/globs2" 2>/dev/null \
      || fail "*.shw is not the show type's pattern"
    grep -q '<comment>Diaporama Pellicor</comment>' "$database/application/x-pellicor-show.xml" 2>/dev/null \
      || fail "the show type is not named Diaporama Pellicor"
    rm -rf "$data"
  else
    fail "update-mime-database is missing (package shared-mime-info)"
  fi
fi

cmake -DPREFIX="$prefix" -P "$script" >/dev/null || fail "uninstall failed"
for f in "$@"; do
  [ ! -e "$prefix/$f" ] || fail "$f is left after uninstall"
done

[ $failures -eq 0 ] && echo "install: $# files checked"
[ $failures -eq 0 ]
