#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package builds, holds the program folder in /opt/quillory, the /usr/bin link and
# the desktop's pieces and the manual page under /usr/share, depends on the libraries the program
# links, and lintian finds neither errors nor warnings in it. The package is left in OUT for the
# install test.
set -euo pipefail
build=$1
out=$2
fail() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$out"
mkdir -p "$out"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >"$out/cpack.log" 2>&1 ||
    fail "cpack failed: $(tail -n 20 "$out/cpack.log")"
debs=("$out"/*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
    fail "expected one package in $out, saw ${debs[*]}"
fi
deb=${debs[0]}

# Path, then the link's target for a link.
listing=$(dpkg-deb --contents "$deb" | awk '{ sub(/^\.\//, "/", $6); print $6, $8 }')
expected=(
    "/opt/quillory/quillory "
    "/opt/quillory/help.html "
    "/opt/quillory/wav/rmdmsg.wav "
    "/opt/quillory/modules/libquillory_sound.so "
    "/opt/quillory/modules/libquillory_sync.so "
    "/opt/quillory/modules/libquillory_print.so "
    "/opt/quillory/system/phonedata.mdb "
    "/usr/bin/quillory /opt/quillory/quillory"
    "/usr/share/applications/quillory.desktop "
    "/usr/share/metainfo/io.github.quillory.Quillory.metainfo.xml "
    "/usr/share/icons/hicolor/scalable/apps/quillory.svg "
    "/usr/share/doc/quillory/copyright "
    "/usr/share/doc/quillory/changelog.gz "
    "/usr/share/man/man1/quillory.1.gz "
)
for size in 16 22 24 32 48 64 128 256; do
    expected+=("/usr/share/icons/hicolor/${size}x$size/apps/quillory.png ")
done
for line in "${expected[@]}"; do
    grep -qxF "$line" <<<"$listing" || fail "expected \"$line\" in the package; it holds:
$listing"
done
if grep -v -e '^/opt/quillory/' -e '^/usr/' <<<"$listing" | grep -v '^/opt/ $' | grep -v '^/ $'; then
    fail "the package puts files outside /opt/quillory and /usr"
fi

depends=$(dpkg-deb --field "$deb" Depends)
for library in libc6 libqt6widgets6 libqt6multimedia6 libqt6svg6 libsqlite3-0; do
    grep -q "\b$library\b" <<<"$depends" || fail "expected a dependency on $library, saw: $depends"
done

# The book shipped is the empty one.
dpkg-deb --extract "$deb" "$out/tree"
[ "$(sqlite3 "$out/tree/opt/quillory/system/phonedata.mdb" 'SELECT count(*) FROM pdata')" = 0 ] ||
    fail "the shipped book is not empty"
rm -rf "$out/tree"

# No error and no warning; of the hints, none that a build option or the package can mend.
lintian --fail-on error,warning --display-info --tag-display-limit 0 "$deb" \
    >"$out/lintian.log" 2>&1 ||
    fail "lintian reports errors or warnings: $(cat "$out/lintian.log")"
mendable='hardening-no-bindnow|hardening-no-fortify-functions|binary-has-unneeded-section'
mendable+='|no-manual-page|copyright-without-copyright-notice|unknown-copyright-format'
mendable+='|package-contains-documentation-outside-usr-share-doc'
if grep -E "$mendable" "$out/lintian.log"; then
    fail "lintian hints at what the package should mend (above)"
fi
sed 's/^/  lintian: /' "$out/lintian.log"
echo "package $(basename "$deb"): ok"
