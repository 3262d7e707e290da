#!/bin/sh
# The web build's figures beside the native game's, in one run: the game
# code's share of each frame (the same plain-clock measure, natively and in
# WebAssembly under node, with and without ASYNCIFY); then in each browser
# engine the tests play (Chromium, Firefox, WebKitGTK), the time to the
# first frame and where it went, and over a stretch the logic steps and
# frames per second and the share of a frame the page's own work (present
# and sound) takes; and the sizes of every file a browser downloads (the
# build's page_files.txt). Builds both
# first. With --slowed, only the same stretch, slowed down as a phone is:
# in Chromium at each of DevTools' CPU slowdowns (KESTRELLE_SLOWDOWNS,
# default 1 4 10 15 20), and in every engine with the whole browser held to
# a share of one core (KESTRELLE_CORE_SHARES, default 4 8: a core shared
# with 3 and 7 busy loops). With --first-visit, only a player's first visit
# as on a phone's network: in Chromium, with its network throttled
# (KESTRELLE_NETWORKS, default Lighthouse's slow 4G, 150 ms and 1.6 Mbit/s,
# and 300 ms) at a 4x CPU slowdown, from a plain server and a compressing
# one, the first lit frame and the bytes before it; then Lighthouse's
# scores and timings, mobile and desktop (its npm package, pinned by
# platforms/web/bench/lighthouse/package-lock.json, which the web build installs).
# Usage: platforms/web/bench/bench_web.sh [--slowed | --first-visit] [seconds] [engine...]
#        (default 60 s, every engine the web build's suites play)
set -eu
root=$(cd "$(dirname "$0")/../../.." && pwd)
slowed=false
first_visit=false
if [ "${1:-}" = --slowed ]; then
    slowed=true
    shift
elif [ "${1:-}" = --first-visit ]; then
    first_visit=true
    shift
fi
seconds=${1:-60}
[ $# -gt 0 ] && shift
engines=$*
"$root/tools/scripts/install_packages.sh" "$root/tools/packages/web_build.txt" \
    "$root/tools/packages/web_test.txt"
"$root/tools/scripts/build.sh" >/dev/null
cd "$root"  # the data files are found from here, as the game finds them
{ cmake --preset web && cmake --build --preset web; } >/dev/null
web=build/web
# The engines the web build's suites play, as it registers them.
[ -n "$engines" ] || engines=$(ctest --test-dir "$web" -N | sed -n 's/.* web_figures_brief_\([a-z]*\)$/\1/p')
# The web build's programs run under node as its tests run them: through the
# emulator its preset gives.
emulator=$(sed -n 's/^CMAKE_CROSSCOMPILING_EMULATOR:[A-Z]*=//p' "$web/CMakeCache.txt" | tr ';' ' ')
node_run() {
    # shellcheck disable=SC2086 # the emulator is a command and its flags
    $emulator "$web/platforms/web/tests/$1.js"
}
# The page's figures run with the harness's environment the web build
# registers for their brief run (web_figures_brief_ENGINE). Selenium is
# Debian's, for Debian's own Python.
# web_figures ENGINE FIGURE RUNS_OR_SECONDS
web_figures() {
    engine=$1
    shift
    timeout $((seconds + 300)) "$root/tools/scripts/with_harness.sh" "$web" \
        "web_figures_brief_$engine" /usr/bin/python3 platforms/web/bench/web_figures.py "$@"
}

if $first_visit; then
    echo "== A first visit: Chromium, its network throttled, 4x CPU slowdown, 9 loads each"
    for network in ${KESTRELLE_NETWORKS:-150,200000 300,200000}; do
        for server in plain compressing; do
            echo "-- web, chromium, latency ms and bytes a second $network, a $server server:"
            flag=""
            [ $server = compressing ] && flag=--compress
            # shellcheck disable=SC2086 # an empty flag is none
            web_figures chromium first-frame 9 --network "$network" --slowdown 4 $flag | tail -n 2
        done
    done
    echo "== Lighthouse, Debian's Chromium, 3 audits each, medians"
    for server in "" --plain; do
        # With the harness's environment, as the page's figures (its server).
        # shellcheck disable=SC2086 # an empty flag is none
        timeout 1800 "$root/tools/scripts/with_harness.sh" "$web" web_figures_brief_chromium \
            /usr/bin/python3 platforms/web/bench/web_lighthouse.py \
            "$web" "$web/lighthouse/node_modules" --runs 3 $server
    done
    exit 0
fi

if $slowed; then
    echo "== Slowed down: logic steps and frames shown per second over $seconds s, after 3 s,"
    echo "   in a puzzle game, its tune playing, the page at 1024x768 at 1x"
    for slowdown in ${KESTRELLE_SLOWDOWNS:-1 4 10 15 20}; do
        echo "-- web, chromium, DevTools' CPU slowdown ${slowdown}x:"
        web_figures chromium rate "$seconds" --slowdown "$slowdown"
    done
    for share in ${KESTRELLE_CORE_SHARES:-4 8}; do
        for engine in $engines; do
            echo "-- web, $engine, the browser on one core shared with $((share - 1)) busy loops:"
            web_figures "$engine" rate "$seconds" --core-share "$share"
        done
    done
    exit 0
fi

echo "== Each frame against its bare replay (medians; ratio 1.02 is a 2 % share)"
echo "-- native"
build/full/bench/frame_share
echo "-- web, under node, linked as the game is (ASYNCIFY)"
node_run web_frame_share_asyncify
echo "-- web, under node, without ASYNCIFY"
node_run web_frame_share_plain

echo
echo "== To the first frame"
echo "-- native: from process start to the intro on screen"
tests/bench/startup.sh 9 | sed -n '/^median/,$p'
for engine in $engines; do
    echo "-- web, $engine: from navigation to the first frame, a fresh browser each load"
    web_figures "$engine" first-frame 9 | tail -n 3
done

echo
echo "== Logic steps and frames shown per second over $seconds s, after 3 s"
printf "native: "
"$root/tools/scripts/with_harness.sh" build/full startup_figure_brief \
    "${KESTRELLE_PYTHON:-python3}" tests/bench/probe/game_watch.py --build build/full rate "$seconds"
for engine in $engines; do
    echo "-- web, $engine, in a puzzle game, its tune playing:"
    web_figures "$engine" rate "$seconds"
done

echo
echo "== What a browser downloads (bytes; gzipped at level 9)"
code=0
total=0
while read -r file; do
    size=$(wc -c <"$web/$file")
    zipped=$(gzip -9 -c "$web/$file" | wc -c)
    printf "%-40s %9d %9d\n" "$file" "$size" "$zipped"
    # A file the build packed already goes over the wire as it is.
    case $file in *.gz) zipped=$size ;; esac
    total=$((total + zipped))
    case $file in *.wasm.gz | *.js.gz | *.js) code=$((code + zipped)) ;; esac
done <"$web/page_files.txt"
echo "the code (wasm and JS), gzipped: $code"
echo "everything, gzipped: $total"
for variant in asyncify plain; do
    file="$web/platforms/web/tests/web_frame_share_$variant.wasm"
    printf "frame measure's wasm, %-8s %9d %9d\n" "$variant" "$(wc -c <"$file")" \
        "$(gzip -9 -c "$file" | wc -c)"
done
