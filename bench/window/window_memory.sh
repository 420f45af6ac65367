#!/usr/bin/env bash
# The window's resident memory through a session (the menu, a wave-60 night, the day after it)
# under a private virtual display: the figure a phone's budget is held against. Prints one line
# per moment, the resident set (VmRSS) there, and at the end the peak (VmHWM), in MB. Sound goes
# to SDL's silent device unless SDL_AUDIODRIVER names another, so the sounds are made as on a phone.
#   bench/window/window_memory.sh [-s WxH] [-n RUNS] NIGHTWALL_BINARY
# With several runs every figure is min / median / max.
set -euo pipefail
size=1080x1920 runs=1
while getopts "s:n:" o; do
  case $o in s) size=$OPTARG ;; n) runs=$OPTARG ;; *) exit 2 ;; esac
done
shift $((OPTIND - 1))
[ $# -eq 1 ] || { echo "usage: window_memory.sh [-s WxH] [-n RUNS] NIGHTWALL_BINARY" >&2; exit 2; }
binary=$1
here=$(cd "$(dirname "$0")" && pwd)
command -v Xvfb >/dev/null || { echo "needs Xvfb (apt-get install xvfb)" >&2; exit 2; }

for n in $(seq 150 199); do [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || break; done
Xvfb ":$n" -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 &
xpid=$!
work=$(mktemp -d)
trap 'kill "$xpid" 2>/dev/null || true; rm -rf "$work"' EXIT
sleep 1

kb() { awk -v k="$1:" '$1 == k { print $2 }' "/proc/$2/status" 2>/dev/null || echo 0; }

# One session: the resident set each time the script prints a state line, then the peak.
session() {
  local data=$work/data$1 out=$work/out$1
  mkdir -p "$data"
  : >"$out"
  DISPLAY=":$n" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" stdbuf -oL "$binary" --size "$size" --data-dir "$data" --seed 1 --script "$here/night60.txt" >"$out" 2>/dev/null &
  local pid=$! seen=0 peak=0 lines
  while kill -0 "$pid" 2>/dev/null; do
    lines=$(wc -l <"$out")
    if [ "$lines" -gt "$seen" ]; then
      seen=$lines
      echo "rss$seen $(kb VmRSS "$pid")"
    fi
    peak=$(kb VmHWM "$pid")
    [ "$lines" -ge 5 ] && break
    sleep 0.05
  done
  echo "peak ${peak:-0}"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

for r in $(seq 1 "$runs"); do session "$r"; done >"$work/all"
names=(rss1 rss2 rss3 rss4 rss5 peak)
labels=("menu" "night begins" "mid-night (wave 60)" "the day after" "idle day, 5 s on" "peak (VmHWM)")
echo "window $size, $runs run(s), MB resident:"
for i in "${!names[@]}"; do
  awk -v k="${names[$i]}" '$1 == k { printf "%.1f\n", $2 / 1024 }' "$work/all" | sort -n >"$work/v"
  [ -s "$work/v" ] || continue
  count=$(wc -l <"$work/v")
  printf "  %-22s %7s %7s %7s\n" "${labels[$i]}" "$(head -1 "$work/v")" "$(sed -n "$(((count + 1) / 2))p" "$work/v")" "$(tail -1 "$work/v")"
done
