#!/usr/bin/env bash
# Installs the build into a scratch DESTDIR with prefix /usr, as the package
# does, and checks that what the desktop entry and the metainfo name is
# there, and that the freedesktop and AppStream validators accept them.
#
# usage: install_test.sh BUILD_DIR WORK_DIR SOURCE_DIR APP_ID VERSION "ICON_SIZES"
set -uo pipefail
build=$1 work=$2 source=$3 app_id=$4 version=$5 icon_sizes=$6

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
need() {
  command -v "$1" >/dev/null || { echo "FAIL: $1 is missing (Debian package $2; run scripts/install-deps)"; exit 1; }
}
need desktop-file-validate desktop-file-utils
need appstreamcli appstream
need file file

root=$work/root
rm -rf "$work"
mkdir -p "$work"
if ! DESTDIR=$root cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1; then
  cat "$work/install.log"
  echo "FAIL: cmake --install failed"
  exit 1
fi
usr=$root/usr

# Each program with its manual page; a tool's page names every option its
# --help lists.
for program in quorvane quorvane-dartfmt quorvane-dartgen; do
  [ -x "$usr/bin/$program" ] || { fail "usr/bin/$program is not installed or not executable"; continue; }
  page=$usr/share/man/man1/$program.1.gz
  [ -f "$page" ] || { fail "no manual page for $program at ${page#"$root"/}"; continue; }
  [ "$program" = quorvane ] && continue
  text=$(gzip -dc "$page" | sed 's/\\-/-/g')
  for option in $("$usr/bin/$program" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
    grep -q -- "$option" <<<"$text" || fail "$program --help lists $option, its manual page does not"
  done
done

# The API playground module, where the app looks for it (../lib/quorvane/modules).
[ -f "$usr/lib/quorvane/modules/libquorvane_playground.so" ] ||
  fail "the playground module is not at usr/lib/quorvane/modules/libquorvane_playground.so"

# The desktop entry: its programs and icon resolve to installed files.
desktop=$usr/share/applications/$app_id.desktop
[ -f "$desktop" ] || { echo "FAIL: no desktop entry at usr/share/applications/$app_id.desktop"; exit 1; }
key() { sed -n "s/^$1=//p" "$desktop" | head -n 1; }
for field in Exec TryExec; do
  program=$(key "$field" | cut -d' ' -f1)
  [ -n "$program" ] || { fail "the desktop entry has no $field"; continue; }
  [ -x "$usr/bin/$program" ] || fail "$field=$program is not an installed program in usr/bin"
done
icon=$(key Icon)
[ "$icon" = "$app_id" ] || fail "Icon=$icon, expected the app id $app_id"
for size in $icon_sizes; do
  png=$usr/share/icons/hicolor/${size}x${size}/apps/$icon.png
  if [ ! -f "$png" ]; then
    fail "no ${size}x${size} icon at ${png#"$root"/}"
  elif ! file -b "$png" | grep -q "PNG image data, $size x $size,"; then
    fail "${png#"$root"/} is not a $size x $size PNG: $(file -b "$png")"
  fi
done
[ -n "$(key StartupWMClass)" ] || fail "the desktop entry has no StartupWMClass"

# The metainfo: its id, launchable, programs and release.
metainfo=$usr/share/metainfo/$app_id.metainfo.xml
[ -f "$metainfo" ] || { echo "FAIL: no metainfo at usr/share/metainfo/$app_id.metainfo.xml"; exit 1; }
grep -q "<id>$app_id</id>" "$metainfo" || fail "the metainfo's id is not $app_id"
launchable=$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$metainfo")
[ -f "$usr/share/applications/$launchable" ] ||
  fail "the metainfo's launchable '$launchable' is not an installed desktop entry"
for program in $(sed -n 's:.*<binary>\(.*\)</binary>.*:\1:p' "$metainfo"); do
  [ -x "$usr/bin/$program" ] || fail "the metainfo provides $program, which is not installed"
done
grep -q "<release version=\"$version\"" "$metainfo" ||
  fail "the metainfo has no release $version (the project's version): add one to its releases"
# Screenshots are served from the repository: each named file must be in it.
for image in $(sed -n 's:.*<image>\(.*\)</image>.*:\1:p' "$metainfo"); do
  [ -f "$source/packaging/screenshots/$(basename "$image")" ] ||
    fail "screenshot $image is not in packaging/screenshots/"
done
[ -f "$usr/share/doc/quorvane/copyright" ] || fail "no usr/share/doc/quorvane/copyright"

echo "== desktop-file-validate"
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the desktop entry"
echo "== appstreamcli validate --no-net"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects the metainfo"
echo "== appstreamcli validate-tree --no-net"
appstreamcli validate-tree --no-net "$root" || fail "appstreamcli rejects the installed tree"

if [ "$failures" -ne 0 ]; then
  echo "install: $failures problem(s)"
  exit 1
fi
echo "install: every check passed"
