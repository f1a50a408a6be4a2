#!/usr/bin/env bash
# Builds the Debian package from the build with CPack and checks it: its
# Depends cover every shared library its programs load and Qt's platform
# plugins, it holds the installed files, lintian finds no error in it, and
# the programs unpacked from it run.
#
# usage: package_test.sh BUILD_DIR WORK_DIR APP_ID VERSION
set -uo pipefail
build=$1 work=$2 app_id=$3 version=$4

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
for tool in cpack: dpkg-deb:dpkg dpkg-shlibdeps:dpkg-dev lintian:lintian objdump:binutils file:file; do
  command -v "${tool%%:*}" >/dev/null ||
    { echo "FAIL: ${tool%%:*} is missing (Debian package ${tool#*:}; run scripts/install-deps)"; exit 1; }
done

rm -rf "$work"
mkdir -p "$work"
if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  echo "FAIL: cpack could not build the package"
  exit 1
fi
deb=$work/quorvane_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { ls "$work"; echo "FAIL: cpack wrote no $(basename "$deb")"; exit 1; }

echo "== dpkg-deb --info"
dpkg-deb --info "$deb"
depends=$(dpkg-deb --field "$deb" Depends)
# "a (>= 1), b | c" -> one package name a line
depends_names=$(tr ',|' '\n\n' <<<"$depends" | sed 's/(.*)//; s/ //g' | sed '/^$/d')
has_depend() { grep -qx "$1" <<<"$depends_names"; }
for package in qt6-qpa-plugins libqt6widgets6 libsqlite3-0; do
  has_depend "$package" || fail "Depends lacks $package"
done

# Every shared library the packaged programs link comes from a package the
# .deb depends on: the package that owns it on this system.
owner_of() {
  local path=$1 candidate
  # With merged /usr a library may be listed under /lib or /usr/lib.
  for candidate in "$path" "$(readlink -f "$path")" "${path#/usr}" "/usr$path"; do
    dpkg -S "$candidate" 2>/dev/null | head -n 1 | cut -d: -f1 | grep . && return
  done
}
root=$work/root
dpkg-deb -x "$deb" "$root"
for program in quorvane quorvane-dartfmt quorvane-dartgen; do
  binary=$root/usr/bin/$program
  [ -x "$binary" ] || { fail "the package has no usr/bin/$program"; continue; }
  file -b "$binary" | grep -q ", stripped" || fail "usr/bin/$program is not stripped: $(file -b "$binary")"
  resolved=$(ldd "$binary")
  for soname in $(objdump -p "$binary" | awk '$1 == "NEEDED" {print $2}'); do
    path=$(awk -v soname="$soname" '$1 == soname && $2 == "=>" {print $3}' <<<"$resolved")
    [ -n "$path" ] || { fail "$program needs $soname, which this system does not have"; continue; }
    owner=$(owner_of "$path")
    [ -n "$owner" ] || { fail "no installed package owns $path ($soname)"; continue; }
    has_depend "$owner" || fail "$program needs $soname from $owner, which Depends lacks"
  done
done

echo "== dpkg-deb --contents"
contents=$(dpkg-deb --contents "$deb" | awk '{print $NF}')
echo "$contents"
for path in usr/bin/quorvane usr/bin/quorvane-dartfmt usr/bin/quorvane-dartgen \
  usr/lib/quorvane/modules/libquorvane_playground.so \
  "usr/share/applications/$app_id.desktop" "usr/share/metainfo/$app_id.metainfo.xml" \
  "usr/share/icons/hicolor/48x48/apps/$app_id.png" "usr/share/icons/hicolor/512x512/apps/$app_id.png" \
  usr/share/man/man1/quorvane.1.gz usr/share/doc/quorvane/copyright usr/share/doc/quorvane/changelog.gz; do
  grep -qx "./$path" <<<"$contents" || fail "the package lacks $path"
done

echo "== lintian"
lintian --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1
cat "$work/lintian.log"
if grep -q "^E: " "$work/lintian.log"; then
  fail "lintian reports errors (the E: lines above)"
fi

# The unpacked programs run: the tools on a small input, the app on the
# offscreen platform, where it stays up until it is stopped.
echo "== the unpacked programs"
formatted=$(printf 'void main(){print(1);}' | "$root/usr/bin/quorvane-dartfmt" 2>&1)
grep -q "print(1);" <<<"$formatted" || fail "quorvane-dartfmt did not format its input: $formatted"
generated=$(printf '{"id": 1}' | "$root/usr/bin/quorvane-dartgen" --class Item 2>&1)
grep -q "class Item" <<<"$generated" || fail "quorvane-dartgen did not generate a class: $generated"
mkdir -p "$work/home"
chmod 700 "$work/home"
HOME=$work/home XDG_CONFIG_HOME=$work/home/config XDG_DATA_HOME=$work/home/data \
  XDG_RUNTIME_DIR=$work/home DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-bus \
  QT_QPA_PLATFORM=offscreen timeout 3 "$root/usr/bin/quorvane" >"$work/app.log" 2>&1
status=$?
if [ "$status" -ne 124 ]; then
  cat "$work/app.log"
  fail "the unpacked app exited with status $status within 3 s instead of running"
fi

if [ "$failures" -ne 0 ]; then
  echo "package: $failures problem(s)"
  exit 1
fi
echo "package: every check passed"
