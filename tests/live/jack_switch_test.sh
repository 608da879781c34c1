#!/usr/bin/env bash
# Runs the output-switch test of media_tests against a private JACK server
# (dummy driver at 44.1 kHz, so that the silent clock's 48 kHz and the
# server's rate differ and the switch has to bring in a fresh renderer).
#
#   jack_switch_test.sh MEDIA_TESTS
#
# Exit 77 (skipped) without jackd; the server is stopped by its process id
# whatever happens.
set -u
media_tests=$1

command -v jackd >/dev/null 2>&1 || { echo "SKIPPED: jackd is not installed (package jackd2)"; exit 77; }

log=$(mktemp)
jackd_pid=""
cleanup() {
  if [ -n "$jackd_pid" ]; then
    kill -TERM "$jackd_pid" 2>/dev/null
    for _ in $(seq 50); do kill -0 "$jackd_pid" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$jackd_pid" 2>/dev/null
  fi
  rm -f "$log"
}
trap cleanup EXIT

export JACK_NO_AUDIO_RESERVATION=1
export JACK_DEFAULT_SERVER="zandiro-switch-test-$$"
timeout 120 jackd -d dummy -r 44100 -p 256 >"$log" 2>&1 &
jackd_pid=$!

# The test waits for the server's devices to be listed.
ZANDIRO_TEST_JACK_RATE=44100 timeout 90 "$media_tests" \
  --gtest_filter=OutputSwitch.JackDeviceTakesOverTheClockWithoutGoingBack
status=$?
[ "$status" -ne 0 ] && cat "$log"
exit "$status"
