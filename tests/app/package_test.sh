#!/usr/bin/env bash
# Builds the .deb from a finished build folder, unpacks it into a scratch root and checks
# it as a desktop would see it: every file in its place under /usr, the desktop entry,
# metainfo and MIME type valid and naming each other, the Debian changelog, copyright file
# and manual pages, lintian's verdict, the dependencies Qt needs at run time, and the
# packaged program answering --version with no display.
# Usage: package_test.sh BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
app=org.corvane.editor
mimetype=application/x-corvane-attack-out

fail() { echo "FAIL: $*"; exit 1; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

(cd "$scratch" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >cpack.log 2>&1) ||
    fail "cpack failed: $(cat "$scratch/cpack.log")"
debs=("$scratch"/out/*.deb)
[ ${#debs[@]} = 1 ] && [ -f "${debs[0]}" ] || fail "expected one .deb, found: ${debs[*]}"
deb=${debs[0]}
echo "package: $(basename "$deb")"

# Everything lies under /usr, where the package's prefix puts it.
outside=$(dpkg-deb -c "$deb" | awk '{print $6}' | grep -v -e '^\./$' -e '^\./usr/' || true)
[ -z "$outside" ] || fail "files outside /usr: $outside"

root="$scratch/root"
dpkg-deb -x "$deb" "$root"
share="$root/usr/share"
desktop="$share/applications/$app.desktop"
icon="$share/icons/hicolor/scalable/apps/$app.svg"
metainfo="$share/metainfo/$app.metainfo.xml"
mime="$share/mime/packages/$app.xml"
[ -x "$root/usr/bin/Corvane" ] || fail "usr/bin/Corvane is missing or not executable"
for file in "$desktop" "$icon" "$metainfo" "$mime"; do
    [ -f "$file" ] || fail "${file#"$root"/} is missing"
done
# The tables tool installs beside the editor whenever the build made it.
if [ -x "$build/tool/corvane-tables" ]; then
    [ -x "$root/usr/bin/corvane-tables" ] || fail "usr/bin/corvane-tables is missing"
fi
# The Debian files and a manual page for each program, made from its --help.
doc="$root/usr/share/doc/corvane-editor"
[ -f "$doc/copyright" ] || fail "usr/share/doc/corvane-editor/copyright is missing"
zcat "$doc/changelog.gz" | head -1 | grep -q "^corvane-editor (" ||
    fail "usr/share/doc/corvane-editor/changelog.gz is missing or not a Debian changelog"
for program in Corvane corvane-tables; do
    [ -x "$root/usr/bin/$program" ] || continue
    page="$root/usr/share/man/man1/$program.1.gz"
    [ -f "$page" ] || fail "no manual page for $program (the build needs help2man)"
    shown=$(MANPATH="$root/usr/share/man" MANWIDTH=80 man "$program" 2>&1) ||
        fail "man $program: $shown"
    grep -q -- "--help" <<<"$shown" || fail "man $program does not show its --help: $shown"
done
echo "files: $(dpkg-deb -c "$deb" | awk '$6 !~ /\/$/ {print $6}' | tr '\n' ' ')"

# Debian's own checker finds no error and no warning.
lintian --fail-on error,warning --tag-display-limit 0 "$deb" >"$scratch/lintian.log" 2>&1 ||
    fail "lintian: $(grep -v 'running with root privileges' "$scratch/lintian.log")"
echo "lintian: no error, no warning"

desktop-file-validate "$desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$metainfo" >"$scratch/appstream.log" 2>&1 ||
    fail "appstreamcli validate: $(cat "$scratch/appstream.log")"
xmllint --noout "$icon" "$mime" || fail "the icon or the MIME type is not well-formed XML"

# The MIME type compiles into a database and matches the data file by name.
mkdir -p "$scratch/mime"
cp -r "$share/mime/packages" "$scratch/mime/"
XDG_DATA_DIRS="$scratch" update-mime-database "$scratch/mime" >/dev/null 2>"$scratch/mime.log"
[ ! -s "$scratch/mime.log" ] || fail "update-mime-database: $(cat "$scratch/mime.log")"
grep -qx "50:$mimetype:attack.out" "$scratch/mime/globs2" ||
    fail "no glob for ATTACK.OUT in: $(cat "$scratch/mime/globs2")"

# The files name each other: the entry starts the installed program and shows the
# installed icon for the MIME type installed; the metainfo launches that entry.
key() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(key Exec)" = "Corvane %f" ] || fail "Exec is '$(key Exec)'"
[ "$(key Icon)" = "$app" ] || fail "Icon is '$(key Icon)'"
[ "$(key MimeType)" = "$mimetype;" ] || fail "MimeType is '$(key MimeType)'"
grep -q "<mime-type type=\"$mimetype\">" "$mime" || fail "the MIME file does not define $mimetype"
grep -q "<launchable type=\"desktop-id\">$app.desktop</launchable>" "$metainfo" ||
    fail "the metainfo does not launch $app.desktop"
grep -q "<binary>Corvane</binary>" "$metainfo" || fail "the metainfo does not provide Corvane"

# Qt opens the window and draws the icon through plugins that dpkg-shlibdeps cannot see.
depends=$(dpkg-deb -f "$deb" Depends)
names=$(echo "$depends" | tr ',|' '\n\n' | sed 's/(.*//; s/ //g')
for package in libqt6widgets6 qt6-qpa-plugins libqt6svg6; do
    grep -qx "$package" <<<"$names" || fail "Depends lacks $package: $depends"
done
echo "depends: $depends"

# The packaged program runs from its new place; its version is the metainfo's release.
version=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/bin/Corvane" --version) ||
    fail "the packaged Corvane --version failed"
[ "$version" = "Corvane Editor 1.02" ] || fail "the packaged Corvane says '$version'"
grep -q "<release version=\"${version##* }\"" "$metainfo" ||
    fail "the metainfo has no release ${version##* }"
[ "$(dpkg-deb -f "$deb" Version)" = "${version##* }" ] ||
    fail "the package's version is $(dpkg-deb -f "$deb" Version)"
echo "package test passed"
