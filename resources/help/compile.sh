#!/bin/sh
# Compiles the help file in a copy of resources/help: draws the windows' pictures with
# tarnwick-sim, then turns the contents, the index and the title into code page 936, which is
# how the help viewer reads them in a Chinese help file (the pages say their own charset), and
# runs the CHM compiler. Usage: compile.sh TARNWICK_SIM CHMCMD
set -e
sim=$1
chmcmd=$2
"$sim" --out 图片 pictures.tws
for f in help.hhc help.hhk; do
  iconv -f UTF-8 -t CP936 "$f" > "$f.936"
  mv "$f.936" "$f"
done
title=$(sed -n 's/^Title=//p' help.hhp | iconv -f UTF-8 -t CP936)
LC_ALL=C awk -v t="$title" '/^Title=/ { print "Title=" t; next } { print }' help.hhp > help.hhp.936
mv help.hhp.936 help.hhp
"$chmcmd" --verbosity 1 help.hhp
