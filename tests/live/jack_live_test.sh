#!/usr/bin/env bash
# Plays "C Am F G" at 120 BPM through zandiro-cli into a JACK recorder client
# on a private JACK server (dummy driver: no sound card, nothing of the user's
# touched), then checks each chord's pitches, its onset against its beat and
# that the server saw no xrun.
#
#   jack_live_test.sh ZANDIRO_CLI RECORDER CHECKER STALL_MS
#
# STALL_MS > 0 keeps the command line's interface thread busy (blocked that
# long in every 100 ms) through ZANDIRO_TEST_STALL_INTERFACE_MS, a setting for
# tests only: onsets must not move. Exit 77 (skipped) without jackd or the
# recorder; every step has a time limit, and the server is stopped by its
# process id whatever happens.
# Runs with xruns are judged as live_runs.sh says.
set -u
cli=$1 recorder=$2 checker=$3 stall=$4
source "$(dirname "$0")/live_runs.sh"

command -v jackd >/dev/null 2>&1 || skip "jackd is not installed (package jackd2)"
[ -n "$recorder" ] && [ -x "$recorder" ] || skip "the recorder was built without libjack"

work=$(mktemp -d)
jackd_pid="" recorder_pid=""
cleanup() {
  stop_pid "$recorder_pid"
  stop_pid "$jackd_pid"
  rm -rf "$work"
}
trap cleanup EXIT

export JACK_NO_AUDIO_RESERVATION=1
client=zandiro_live_recorder
bpm=120 chord_seconds=2  # four beats a chord

timeout 60 "$cli" export wav -o "$work/reference.wav" --bpm "$bpm" --sample-rate 48000 \
  C Am F G >/dev/null || { echo "FAIL: the reference did not render"; exit 1; }

# One run on a fresh server. 0: passed; 1: failed; 3: failed or not
# judgeable, and the server saw xruns.
attempt() {
  local run=$1
  export JACK_DEFAULT_SERVER="zandiro-live-test-$$-$run"
  rm -f "$work/ready" "$work/live.wav"
  timeout 120 jackd -d dummy -r 48000 -p 256 >"$work/jackd.log" 2>&1 &
  jackd_pid=$!

  # The recorder waits for the server; it keeps at most 20 s.
  "$recorder" "$client" 20 "$work/live.wav" "$work/ready" >"$work/recorder.out" 2>&1 &
  recorder_pid=$!
  for _ in $(seq 150); do
    [ -s "$work/ready" ] && break
    kill -0 "$recorder_pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ ! -s "$work/ready" ]; then
    echo "FAIL: the recorder never joined the server"
    cat "$work/recorder.out" "$work/jackd.log"
    return 1
  fi

  # The server's devices are listed, the recorder among them, one line each.
  local listed
  listed=$(timeout 30 "$cli" play --list-devices)
  if ! grep -qx "JACK: system" <<<"$listed" || ! grep -qx "JACK: $client" <<<"$listed"; then
    echo "FAIL: play --list-devices does not list the server's devices:"
    echo "$listed"
    return 1
  fi

  ZANDIRO_TEST_STALL_INTERFACE_MS=$stall timeout 60 "$cli" play --device "JACK: $client" \
    --bpm "$bpm" C Am F G
  local play_status=$?
  stop_pid "$recorder_pid"
  wait "$recorder_pid" 2>/dev/null
  recorder_pid=""
  stop_pid "$jackd_pid"
  jackd_pid=""
  cat "$work/recorder.out"
  if [ "$play_status" -ne 0 ]; then
    echo "FAIL: zandiro-cli play exited with $play_status"
    cat "$work/jackd.log"
    return 1
  fi

  # C3 E3 G3, A3 C4 E4, F3 A3 C4, G3 B3 D4: the chords as the workbench voices them.
  timeout 60 "$checker" "$work/live.wav" "$work/reference.wav" "$chord_seconds" \
    48,52,55 57,60,64 53,57,60 55,59,62
  local check_status=$?

  judge_xruns "$work/recorder.out" "$work/jackd.log" Zandiro Zandiro || return $?
  return "$check_status"
}

judge_runs Zandiro
