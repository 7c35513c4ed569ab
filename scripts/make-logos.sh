#!/usr/bin/env bash
# Draws the two compiled-in images with ImageMagick and writes them as XPM
# sources. Run it again after changing a drawing; the results are committed.
set -euo pipefail
cd "$(dirname "$0")/../Wendlow/images"
font=DejaVu-Sans-Bold
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Program logo, 168 x 82: a chip with its pins and a probe lead, and the name.
convert -size 82x168 gradient:'#0b2f5b'-'#1b7a8c' -rotate 90 \
  -fill '#2b2b2b' -stroke '#9aa3ad' -strokewidth 1 -draw 'roundrectangle 12,18 50,56 4,4' \
  -stroke '#c9ced4' -strokewidth 2 \
  -draw 'line 18,12 18,18' -draw 'line 26,12 26,18' -draw 'line 34,12 34,18' -draw 'line 42,12 42,18' \
  -draw 'line 18,56 18,62' -draw 'line 26,56 26,62' -draw 'line 34,56 34,62' -draw 'line 42,56 42,62' \
  -draw 'line 6,24 12,24' -draw 'line 6,32 12,32' -draw 'line 6,40 12,40' -draw 'line 6,48 12,48' \
  -draw 'line 50,24 56,24' -draw 'line 50,32 56,32' -draw 'line 50,40 56,40' -draw 'line 50,48 56,48' \
  -fill none -stroke '#f2a900' -strokewidth 3 -draw 'bezier 56,37 62,37 60,72 70,72' \
  -stroke none -fill '#f2a900' -draw 'circle 31,37 31,31' \
  -fill white -font "$font" -pointsize 19 -annotate +63+38 'Wendlow' \
  -fill '#bfe6ee' -font DejaVu-Sans -pointsize 10 -annotate +72+58 'J-Link ARM tool' \
  -colors 84 "$tmp/logo.xpm"

# Institution logo, 116 x 64: a shield with the initial and the name.
convert -size 116x64 xc:white \
  -fill '#c8102e' -draw 'roundrectangle 4,6 40,58 6,6' \
  -fill white -font "$font" -pointsize 30 -annotate +10+44 'B' \
  -fill '#1d1d1b' -font "$font" -pointsize 15 -annotate +44+30 'Brennik' \
  -fill '#c8102e' -font DejaVu-Sans -pointsize 11 -annotate +45+48 'ESE' \
  -colors 92 "$tmp/brennik.xpm"

sed -e '1,/^static/s/^static const char \*[a-z_]*\[\]/static const char* const logo_xpm[]/' \
  "$tmp/logo.xpm" > logo.xpm
sed -e '1,/^static/s/^static const char \*[a-z_]*\[\]/static const char* const brennikLogo_xpm[]/' \
  "$tmp/brennik.xpm" > brennikLogo.xpm
head -3 logo.xpm brennikLogo.xpm
