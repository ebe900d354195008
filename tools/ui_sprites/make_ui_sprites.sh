#!/bin/bash
# Draws the game screen's button pictures into assets/ui/ with ImageMagick (192 x 192, a dark translucent disc
# with a white icon; the "off" pictures greyed and struck through in red). Run from the repository's root after
# changing a picture; the PNGs are committed, so building never needs ImageMagick.
set -euo pipefail
out=assets/ui
mkdir -p "$out"
disc=(-draw "fill rgba(13,15,26,0.72) stroke rgba(255,255,255,0.9) stroke-width 6 circle 96,96 96,8")
slash=(-draw "stroke rgb(235,60,50) stroke-width 16 stroke-linecap round line 44,148 148,44")
grey='rgb(150,155,165)'

speaker() { # $1: the icon's colour
  icon=(-draw "fill $1 stroke none polygon 44,76 72,76 106,46 106,146 72,116 44,116"
        -draw "fill none stroke $1 stroke-width 10 stroke-linecap round stroke-linejoin round polyline 119,78 122,81 125,84 127,88 128,92 128,96 128,100 127,104 125,108 122,111 119,114"
        -draw "fill none stroke $1 stroke-width 10 stroke-linecap round stroke-linejoin round polyline 134,61 139,66 144,73 147,80 149,88 150,96 149,104 147,112 144,119 139,126 134,131")
}
phone() {
  icon=(-draw "fill none stroke $1 stroke-width 10 roundrectangle 72,40 120,152 10,10"
        -draw "fill $1 stroke none circle 96,136 96,130"
        -draw "fill none stroke $1 stroke-width 8 stroke-linejoin round polyline 52,70 40,82 52,94 40,106 52,118"
        -draw "fill none stroke $1 stroke-width 8 stroke-linejoin round polyline 140,70 152,82 140,94 152,106 140,118")
}
gear() {
  icon=()
  for a in 0 45 90 135; do
    icon+=(-draw "translate 96,96 rotate $a fill $1 stroke none rectangle -13,-66 13,66")
  done
  icon+=(-draw "fill $1 stroke none circle 96,96 96,46" -draw "fill rgb(13,15,26) stroke none circle 96,96 96,78")
}

gear white; convert -size 192x192 xc:none "${disc[@]}" "${icon[@]}" -depth 8 "PNG32:$out/settings.png"
speaker white; convert -size 192x192 xc:none "${disc[@]}" "${icon[@]}" -depth 8 "PNG32:$out/sound_on.png"
speaker "$grey"; convert -size 192x192 xc:none "${disc[@]}" "${icon[@]}" "${slash[@]}" -depth 8 "PNG32:$out/sound_off.png"
phone white; convert -size 192x192 xc:none "${disc[@]}" "${icon[@]}" -depth 8 "PNG32:$out/vibration_on.png"
phone "$grey"; convert -size 192x192 xc:none "${disc[@]}" "${icon[@]}" "${slash[@]}" -depth 8 "PNG32:$out/vibration_off.png"
