#!/usr/bin/env bash
# The built LV2 bundle in jalv, an independent LV2 host, on a private JACK
# server (dummy driver: no sound card, nothing of the user's touched). The
# plugin starts from a saved state holding "C Am F G" at its own 90 BPM; the
# recorder, the server's timebase master at 120 BPM, rolls the transport from
# frame 0, records the plugin's sound and MIDI out, and stops the transport
# in the fifth chord (the progression loops: C again). The checker then wants:
# - each chord's pitches in the sound, entering on its host beat (every four
#   beats at 120 BPM from the sample the transport's frame 0 fell on, plus the
#   latency the plugin reports) within 1 ms;
# - each chord's MIDI notes, and no others, exactly on their beats, round the
#   loop up to the stop, and every note ended by the stop;
# - nothing before the transport rolled, and the sound gone soon after it
#   stopped.
#
#   jalv_transport_test.sh LV2_FOLDER STATE_WRITER ZANDIRO_CLI RECORDER CHECKER
#
# Exit 77 (skipped) without jackd, jalv or the recorder. Every step has a time
# limit, and every process is stopped by its process id whatever happens.
# Runs that saw xruns are judged as in jack_live_test.sh: tried again, at most
# five times; skipped as not judgeable when every run saw some, unless each
# time only the plugin's client was late, which fails. A silent recording
# fails at once: no late cycle explains it.
set -u
lv2_folder=$1 state_writer=$2 cli=$3 recorder=$4 checker=$5
source "$(dirname "$0")/live_runs.sh"

command -v jackd >/dev/null 2>&1 || skip "jackd is not installed (package jackd2)"
command -v jalv >/dev/null 2>&1 || skip "jalv is not installed (package jalv)"
[ -n "$recorder" ] && [ -x "$recorder" ] || skip "the recorder was built without libjack"

work=$(mktemp -d)
jackd_pid="" jalv_pid="" recorder_pid=""
cleanup() {
  stop_pid "$recorder_pid"
  stop_pid "$jalv_pid"
  stop_pid "$jackd_pid"
  exec 3>&- 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

export JACK_NO_AUDIO_RESERVATION=1 JACK_NO_START_SERVER=1
# The bundle as built, never one installed for the user.
export LV2_PATH=$(realpath "$lv2_folder")
uri=https://zandiro.example/plugins/zandiro
plugin_client=zandiro_jalv recorder_client=zandiro_transport_recorder
bpm=120 chord_seconds=2  # four beats a chord at the host's tempo
# The transport rolls a second after the recorder is ready, through the
# progression and half of its loop back to C; the recording goes on three
# seconds after the stop (the shorter a run, the likelier it sees no xrun).
lead_seconds=1 roll_seconds=8.5 record_seconds=13

# The state's own tempo differs from the host's: the chords must keep the host's.
timeout 30 "$state_writer" "$work/state" 90 C Am F G ||
  { echo "FAIL: the plugin state was not written"; exit 1; }
timeout 60 "$cli" export wav -o "$work/reference.wav" --bpm "$bpm" --sample-rate 48000 \
  C Am F G >/dev/null || { echo "FAIL: the reference did not render"; exit 1; }
# jalv reads commands from its standard input and quits at its end: it gets
# a pipe that stays open and silent.
mkfifo "$work/jalv.in"
exec 3<>"$work/jalv.in"

# One run on a fresh server. 0: passed; 1: failed; 3: failed or not
# judgeable, and the server saw xruns.
attempt() {
  local run=$1
  export JACK_DEFAULT_SERVER="zandiro-jalv-test-$$-$run"
  rm -f "$work/ready" "$work/live.wav" "$work/notes.txt"
  timeout 120 jackd -d dummy -r 48000 -p 256 >"$work/jackd.log" 2>&1 &
  jackd_pid=$!
  if ! timeout 15 jack_wait -w -t 10 >/dev/null 2>&1; then
    echo "FAIL: the JACK server did not start"
    cat "$work/jackd.log"
    return 1
  fi

  timeout 120 jalv -x -n "$plugin_client" -l "$work/state" "$uri" <&3 >"$work/jalv.log" 2>&1 &
  jalv_pid=$!
  local ports=""
  for _ in $(seq 150); do
    ports=$(timeout 5 jack_lsp "$plugin_client:" 2>/dev/null)
    grep -q ":audio_out_2$" <<<"$ports" && break
    kill -0 "$jalv_pid" 2>/dev/null || break
    sleep 0.1
  done
  if ! grep -q ":audio_out_2$" <<<"$ports"; then
    echo "FAIL: jalv never showed the plugin's outputs"
    cat "$work/jalv.log" "$work/jackd.log"
    return 1
  fi

  timeout 60 "$recorder" "$recorder_client" "$record_seconds" "$work/live.wav" "$work/ready" \
    --from "$plugin_client:audio_out_1" "$plugin_client:audio_out_2" \
    --midi-from "$plugin_client:out" "$work/notes.txt" \
    --transport "$bpm" "$lead_seconds" "$roll_seconds" >"$work/recorder.out" 2>&1 &
  recorder_pid=$!
  wait "$recorder_pid"
  local record_status=$?
  recorder_pid=""
  stop_pid "$jalv_pid"
  wait "$jalv_pid" 2>/dev/null
  jalv_pid=""
  stop_pid "$jackd_pid"
  jackd_pid=""
  cat "$work/recorder.out"
  if [ "$record_status" -ne 0 ]; then
    echo "FAIL: the recorder exited with $record_status"
    cat "$work/jalv.log" "$work/jackd.log"
    return 1
  fi

  # The sound stands for the moment the plugin's reported latency earlier, as
  # a host that compensates it counts: a chord sounds on its beat when it
  # reaches the recorder that much after it. The MIDI notes carry no latency.
  local beat_zero stopped latency
  beat_zero=$(sed -n 's/^beat_zero //p' "$work/recorder.out")
  stopped=$(sed -n 's/^transport_stopped //p' "$work/recorder.out")
  latency=$(sed -n 's/^source_latency //p' "$work/recorder.out")
  # C3 E3 G3, A3 C4 E4, F3 A3 C4, G3 B3 D4: the chords as the workbench
  # voices them; the MIDI notes go round them again up to the stop.
  timeout 60 "$checker" --beat-zero $((beat_zero + latency)) --stopped-at "$stopped" \
    --midi "$work/notes.txt" "$beat_zero" "$work/live.wav" "$work/reference.wav" \
    "$chord_seconds" 48,52,55 57,60,64 53,57,60 55,59,62
  local check_status=$?

  # Late cycles move or drop blocks; they never silence a whole recording.
  if [ "$check_status" -eq 2 ]; then
    echo "FAIL: the plugin played nothing while the transport rolled"
    echo "jalv said:"
    cat "$work/jalv.log"
    return 1
  fi
  judge_xruns "$work/recorder.out" "$work/jackd.log" "$plugin_client" "the plugin" || return $?
  if [ "$check_status" -ne 0 ]; then
    echo "jalv said:"
    cat "$work/jalv.log"
  fi
  return "$check_status"
}

judge_runs "the plugin"
