#!/usr/bin/env bash
# Builds the Debian package from a finished build directory and checks what
# it holds: the program, its documents, the desktop entry that starts it in
# the documents' folder, the icon, the metainfo, the copyright, changelog and
# manual pages, and the dependencies; then lintian must report no error and
# no missing manual page.
set -euo pipefail
build=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
(cd "$build" && cpack -G DEB -B "$out" >/dev/null)
deb=$(ls "$out"/*.deb)
contents=$(dpkg-deb -c "$deb")
fail() { echo "FAIL: $*"; exit 1; }
for f in bin/OrvelProject bin/orvel-grade share/orvelproject/HTMLText1.html "share/orvelproject/Теория.doc" \
         "share/orvelproject/Быстрое ТЧП.doc" share/orvelproject/HTMLText1.en.html \
         share/orvelproject/Theory.doc "share/orvelproject/Fast NTT.doc" \
         share/applications/org.orvel.OrvelProject.desktop \
         share/metainfo/org.orvel.OrvelProject.metainfo.xml \
         share/icons/hicolor/32x32/apps/org.orvel.OrvelProject.png \
         share/doc/orvelproject/copyright share/doc/orvelproject/changelog.gz \
         share/man/man1/OrvelProject.1.gz share/man/ru/man1/OrvelProject.1.gz \
         share/man/man1/orvel-grade.1.gz share/man/ru/man1/orvel-grade.1.gz; do
    grep -qF "$f" <<<"$contents" || fail "package lacks $f"
done
depends=$(dpkg-deb -f "$deb" Depends)
grep -q 'fonts-liberation' <<<"$depends" || fail "Depends lacks fonts-liberation: $depends"
grep -q 'libqt6widgets6' <<<"$depends" || fail "Depends lacks the Qt libraries: $depends"
recommends=$(dpkg-deb -f "$deb" Recommends)
grep -qw 'wv' <<<"$recommends" || fail "Recommends lacks wv: $recommends"
maintainer=$(dpkg-deb -f "$deb" Maintainer)
if grep -q localhost <<<"$maintainer"; then fail "maintainer address is a local one: $maintainer"; fi
mkdir "$out/x"
dpkg-deb -x "$deb" "$out/x"
desktop=$(find "$out/x" -name org.orvel.OrvelProject.desktop)
docs_dir=$(sed -n 's/^Path=//p' "$desktop")
[[ -f "$out/x$docs_dir/HTMLText1.html" ]] || fail "desktop Path=$docs_dir does not hold the documents"
grep -qx 'Categories=Education;Math;' "$desktop" || fail "desktop categories"
grep -qx 'Name=Number-theoretic transforms' "$desktop" || fail "desktop name: $(grep '^Name=' "$desktop")"

command -v lintian >/dev/null || fail "lintian is not installed (scripts/install-deps.sh installs it)"
report=$(lintian --fail-on none --no-tag-display-limit "$deb" 2>&1 || true)
if grep -E '^E: ' <<<"$report"; then fail "lintian reports errors"; fi
if grep -E 'no-manual-page|binary-without-manpage' <<<"$report"; then fail "lintian misses a manual page"; fi
[[ -z "$report" ]] || echo "$report"
echo "package ok: $(basename "$deb")"
