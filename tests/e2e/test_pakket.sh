# The Debian package: built by CPack, accepted by lintian, with its
# AppStream file, man pages, completion, and a command line that runs from it.
source "$(dirname "$0")/lib.sh"
command -v lintian >/dev/null || faal "lintian is needed for this test"
command -v mandoc >/dev/null || faal "mandoc is needed for this test"
cmake --build "$BUILD" --target package >"$WERK/cpack.txt" 2>&1 || { cat "$WERK/cpack.txt" >&2; faal "cpack failed"; }
VERSIE=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$BUILD/CMakeCache.txt")
DEB=$BUILD/wendlow_${VERSIE}_$(dpkg --print-architecture).deb
[ -f "$DEB" ] || faal "no package $DEB"

dpkg-deb -c "$DEB" | awk '{print $6}' >"$WERK/inhoud.txt"
for pad in ./usr/bin/Wendlow ./usr/bin/wendlow-cli ./usr/bin/wendlow-demo \
           ./usr/share/metainfo/nl.brennik.Wendlow.metainfo.xml \
           ./usr/share/applications/nl.brennik.Wendlow.desktop \
           ./usr/share/man/man1/Wendlow.1.gz ./usr/share/man/man1/wendlow-cli.1.gz \
           ./usr/share/bash-completion/completions/wendlow-cli \
           ./usr/share/doc/wendlow/copyright ./usr/lib/wendlow/sim/libjlinksim.so; do
  grep -qxF "$pad" "$WERK/inhoud.txt" || faal "the package lacks $pad"
done
dpkg-deb -f "$DEB" Depends | grep -q 'binutils-arm-none-eabi' || faal "no dependency on binutils-arm-none-eabi"
dpkg-deb -f "$DEB" Depends | grep -q 'libwxgtk3.2' || faal "the shared libraries gave no dependency"
dpkg-deb -f "$DEB" Recommends | grep -q 'gdb-multiarch, ddd' || faal "gdb-multiarch and ddd not recommended"

WORTEL=$WERK/wortel
dpkg-deb -x "$DEB" "$WORTEL"
appstreamcli validate --no-net "$WORTEL/usr/share/metainfo/nl.brennik.Wendlow.metainfo.xml" ||
  faal "the AppStream file is not valid"
for man in Wendlow wendlow-cli wendlow-demo; do
  waarschuwingen=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 \
                   -l "$WORTEL/usr/share/man/man1/$man.1.gz" 2>&1 >/dev/null)
  [ -z "$waarschuwingen" ] || faal "man page $man: $waarschuwingen"
  waarschuwingen=$(mandoc -Tlint -W warning "$WORTEL/usr/share/man/man1/$man.1.gz" 2>&1) ||
    faal "mandoc on man page $man: $waarschuwingen"
done
bash -c "source '$WORTEL/usr/share/bash-completion/completions/wendlow-cli' && complete -p wendlow-cli" \
  >/dev/null || faal "the completion does not load"
aangevuld=$(bash -c "source '$WORTEL/usr/share/bash-completion/completions/wendlow-cli'
  COMP_WORDS=(wendlow-cli swo capture --r); COMP_CWORD=3; _wendlow_cli; echo \"\${COMPREPLY[*]}\"
  COMP_WORDS=(wendlow-cli info --if ''); COMP_CWORD=3; _wendlow_cli; echo \"\${COMPREPLY[*]}\"")
[ "$aangevuld" = $'--raw\nswd jtag' ] || faal "the completion offers: $aangevuld"
"$WORTEL/usr/bin/wendlow-cli" --version | grep -qx "wendlow-cli $VERSIE" || faal "wendlow-cli from the package does not run"
# The installed demo finds its simulator, and a shell set up by --env reaches it.
(eval "$("$WORTEL/usr/bin/wendlow-demo" --env "$WERK/demo")" &&
  "$WORTEL/usr/bin/wendlow-cli" info --config "$WERK/demo/home/.Wendlow" >"$WERK/info.txt" 2>&1) ||
  faal "wendlow-cli against the installed demo: $(cat "$WERK/info.txt" 2>/dev/null)"

lintian -I --tag-display-limit 0 "$DEB" >"$WERK/lintian.txt" 2>&1 || true
grep -q '^E:' "$WERK/lintian.txt" && { cat "$WERK/lintian.txt" >&2; faal "lintian reports errors"; }
# Built with the protections Debian's own packages have, and no maintainer
# scripts that only call ldconfig for a library nobody links against.
grep -E 'hardening-|maintscript-calls-ldconfig' "$WERK/lintian.txt" >&2 &&
  faal "lintian: hardening or ldconfig tags"
echo "ok"
