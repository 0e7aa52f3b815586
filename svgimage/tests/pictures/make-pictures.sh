#!/usr/bin/env bash
# Makes the pictures of RealPicturesTest the way users make them: a diagram
# of 1500 labelled boxes drawn by Graphviz's dot, and a chart of 2000
# labelled points drawn by gnuplot (Debian packages graphviz, gnuplot-nox).
# Both are kept gzip-compressed. Run from anywhere; writes beside itself.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

awk 'BEGIN {
  split("parser render cache server client queue worker index store guide timer record stream channel folder image decoder picture", words, " ")
  seed = 7
  print "digraph G {"; print "size=\"40,40\";"; print "node [shape=box];"
  for (i = 0; i < 1500; i++) {
    label = ""
    for (w = 0; w < 4; w++) { seed = (seed * 1103515245 + 12345) % 2147483648; label = label words[1 + int(seed / 65536) % 18] " " }
    printf "n%d [label=\"%s%d\"];\n", i, label, i
  }
  for (i = 30; i < 1500; i++) { seed = (seed * 1103515245 + 12345) % 2147483648; from = i - 30 + (i >= 32 ? int(seed / 65536) % 5 - 2 : 0); printf "n%d -> n%d;\n", from, i }
  print "}"
}' > "$work/graph.dot"
dot -Tsvg "$work/graph.dot" -o "$work/graph.svg"

awk 'BEGIN { seed = 3; for (i = 0; i < 2000; i++) { seed = (seed * 1103515245 + 12345) % 2147483648; printf "%d %.2f\n", i, (seed % 10000) / 100 } }' > "$work/points.dat"
cat > "$work/chart.gp" <<GNUPLOT
set terminal svg size 1600,900 font "sans,8"
set output "$work/chart.svg"
set title "Two thousand labelled points"
plot "$work/points.dat" using 1:2:(sprintf("sample %d: %.1f mV", \$1, \$2)) with labels font "sans,6" notitle
GNUPLOT
gnuplot "$work/chart.gp"

gzip -9n < "$work/graph.svg" > "$here/graph.svg.gz"
gzip -9n < "$work/chart.svg" > "$here/chart.svg.gz"
