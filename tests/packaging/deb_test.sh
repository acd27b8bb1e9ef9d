#!/usr/bin/env bash
# Builds the Debian package, checks it as a software centre and Debian would, then unpacks it and
# plays from / with nothing pointing the game at the source tree.
# Usage: deb_test.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/out/vantora_*.deb)
echo "package: $(basename "$deb")"

fail=0
expect() {  # a path the package must hold
  if ! dpkg-deb -c "$deb" | awk '{print $6}' | grep -qx "./$1"; then
    echo "missing from the package: $1"
    fail=1
  fi
}
for f in usr/bin/vantora usr/share/vantora/scene.json usr/share/applications/vantora.desktop \
  usr/share/icons/hicolor/scalable/apps/vantora.svg usr/share/icons/hicolor/48x48/apps/vantora.png \
  usr/share/icons/hicolor/128x128/apps/vantora.png usr/share/icons/hicolor/256x256/apps/vantora.png \
  usr/share/metainfo/com.vantora.Vantora.metainfo.xml usr/share/man/man6/vantora.6.gz \
  usr/share/doc/vantora/copyright usr/share/doc/vantora/changelog.gz; do
  expect "$f"
done

depends=$(dpkg-deb -f "$deb" Depends)
echo "depends: $depends"
for lib in libsdl2 libsdl2-mixer libsqlite3 libepoxy libbullet; do
  if ! grep -q "$lib" <<<"$depends"; then
    echo "the dependencies miss $lib"
    fail=1
  fi
done

dpkg-deb -x "$deb" "$work/root"
appstreamcli validate --no-net "$work/root/usr/share/metainfo/com.vantora.Vantora.metainfo.xml" || fail=1
if ! zcat "$work/root/usr/share/man/man6/vantora.6.gz" | grep -q 'headless'; then
  echo "the man page does not list the command line"
  fail=1
fi

lintian --no-tag-display-limit "$deb" >"$work/lintian.log" 2>&1 || true
cat "$work/lintian.log"
if grep -q '^E:' "$work/lintian.log"; then
  echo "lintian reports errors"
  fail=1
fi

mkdir -p "$work/xdg"
if ! (cd / && env -u VANTORA_SCENE_DATA XDG_DATA_HOME="$work/xdg" "$work/root/usr/bin/vantora" --headless --frames 120); then
  echo "the unpacked game did not run"
  fail=1
fi
exit $fail
