#!/usr/bin/env bash
# The live engine's CPU share through JACK: a private dummy server at 48 kHz /
# 256 frames, jack_live_load playing 32 notes + reverb into it for 10 s, and
# the server's own DSP load sampled alongside by the live test's recorder.
#
#   bench/jack_live_load.sh [BUILD_DIR]
set -u
build=${1:-build}
command -v jackd >/dev/null || { echo "jackd is not installed (package jackd2)"; exit 1; }
work=$(mktemp -d)
export JACK_NO_AUDIO_RESERVATION=1 JACK_DEFAULT_SERVER="zandiro-load-$$"
timeout 60 jackd -d dummy -r 48000 -p 256 >"$work/jackd.log" 2>&1 &
jackd_pid=$!
trap 'kill "$jackd_pid" 2>/dev/null; rm -rf "$work"' EXIT
"$build/tests/live/live_recorder" load_probe 13 /dev/null "$work/ready" >"$work/probe.out" 2>&1 &
probe_pid=$!
for _ in $(seq 100); do [ -s "$work/ready" ] && break; sleep 0.1; done
timeout 30 "$build/bench/jack_live_load" JACK system 10
kill "$probe_pid" 2>/dev/null
wait "$probe_pid"
echo "server (whole graph): $(grep dsp_load "$work/probe.out"), $(grep xruns "$work/probe.out")"
echo "xruns naming Zandiro: $(grep -c 'client = Zandiro was not finished' "$work/jackd.log")"
