#!/usr/bin/env bash
# The desktop package from outside: CPack packs this build, dpkg -x unpacks it into a scratch root
# (nothing is installed on the machine), its files stand where they belong, and the installed
# nightwall-headless plays a run and draws a screenshot there on its own content, not the build's.
#   installs_and_plays.sh BUILD_DIR SCRATCH_DIR
set -euo pipefail
build=$1
scratch=$2
fail() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$scratch"
mkdir -p "$scratch"
if ! cpack --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1; then
  tail -n 40 "$scratch/cpack.log"
  fail "cpack could not make the package"
fi
debs=("$scratch"/out/nightwall_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one nightwall_*.deb in $scratch/out"
deb=${debs[0]}
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"
dpkg-deb --field "$deb" Package Version Architecture Depends

root=$scratch/root
dpkg -x "$deb" "$root"
for f in usr/bin/nightwall usr/bin/nightwall-headless \
         usr/share/nightwall/assets/maps usr/share/nightwall/assets/templates \
         usr/share/nightwall/assets/locales/en.json usr/share/nightwall/assets/audio/sounds.json \
         usr/share/nightwall/art/atlas.json usr/share/nightwall/art/atlas_0.png \
         usr/share/nightwall/fonts/Comfortaa-Bold.ttf usr/share/nightwall/fonts/OpenSans-Regular.ttf \
         usr/share/doc/nightwall/Comfortaa-LICENSE.txt usr/share/doc/nightwall/OpenSans-LICENSE.txt \
         usr/share/applications/nightwall.desktop usr/share/icons/hicolor/scalable/apps/nightwall.svg; do
  [ -e "$root/$f" ] || fail "the package lacks $f"
done
[ -x "$root/usr/bin/nightwall" ] && [ -x "$root/usr/bin/nightwall-headless" ] || fail "the executables are not executable"
[ ! -e "$root/usr/share/nightwall/assets/art" ] || fail "the art's sources went into the package"
grep -qx 'Exec=nightwall' "$root/usr/share/applications/nightwall.desktop" || fail "the desktop entry does not start nightwall"
grep -qx 'Icon=nightwall' "$root/usr/share/applications/nightwall.desktop" || fail "the desktop entry names no icon"
# Each icon is a PNG of its folder's size (the width and height of its IHDR chunk).
for size in 48 64 128 192 256 512; do
  png=$root/usr/share/icons/hicolor/${size}x${size}/apps/nightwall.png
  [ -f "$png" ] || fail "no ${size} px icon"
  got=$(python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print("%dx%d" % struct.unpack(">II", d[16:24]) if d[:8]==b"\x89PNG\r\n\x1a\n" else "none")' "$png")
  [ "$got" = "${size}x${size}" ] || fail "the ${size} px icon is $got"
done

# The installed game on its own: no variable points it at the build's content.
installed=(env -u NIGHTWALL_ASSETS -u NIGHTWALL_ART -u NIGHTWALL_FONTS "$root/usr/bin/nightwall-headless")
"${installed[@]}" --data-dir "$scratch/data" --seed 1 --bot --runs 1 >"$scratch/bot.out" 2>"$scratch/bot.err" ||
  { cat "$scratch/bot.err"; fail "the installed nightwall-headless --bot --runs 1 failed"; }
grep -q '"run":' "$scratch/bot.out" || fail "the bot played no run: $(cat "$scratch/bot.out")"
grep -q '"runs":1' "$scratch/bot.out" || fail "no summary of one run: $(cat "$scratch/bot.out")"
echo "bot: $(tail -n 1 "$scratch/bot.out")"
printf 'boot\nscreenshot %s\n' "$scratch/menu.png" >"$scratch/shot.txt"
"${installed[@]}" --data-dir "$scratch/data2" --script "$scratch/shot.txt" >"$scratch/shot.out" 2>"$scratch/shot.err" ||
  { cat "$scratch/shot.err"; fail "the installed driver could not draw"; }
grep -q '"missing_sprites":0' "$scratch/shot.out" || fail "the installed art is incomplete: $(cat "$scratch/shot.out")"
[ ! -s "$scratch/shot.err" ] || fail "drawing warned: $(cat "$scratch/shot.err")"

# What it played on was the package's content: without it the game refuses to start, it does not
# fall back on the build folder's.
mv "$root/usr/share/nightwall/assets" "$root/usr/share/nightwall/assets.away"
if "${installed[@]}" --data-dir "$scratch/data3" --seed 1 --bot --runs 1 >/dev/null 2>"$scratch/away.err"; then
  fail "the installed game played without its own content (it read the build's)"
fi
grep -q "broken content" "$scratch/away.err" || fail "no word of the missing content: $(cat "$scratch/away.err")"
echo "ok: the package installs into $root and plays from there"
