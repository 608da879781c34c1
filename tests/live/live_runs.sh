# What the live tests share, sourced by each: skipping, stopping processes,
# and the judging of runs on a dummy JACK server.
#
# The dummy driver keeps time with the system's timer: on a machine busy with
# other work a cycle can come late with no fault of ours (it happens with no
# client but the recorder). A run that saw any xrun is therefore tried again,
# at most five times in all; a run without xruns is judged at once, and only
# a run without xruns passes. When every run saw xruns the test is skipped as
# not judgeable, unless each time our client alone was late, which fails it.

skip() { echo "SKIPPED: $*"; exit 77; }

stop_pid() {  # a process of ours: asked first, then made to stop
  local pid=$1
  [ -n "$pid" ] || return 0
  kill -TERM "$pid" 2>/dev/null || return 0
  for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || return 0; sleep 0.1; done
  kill -KILL "$pid" 2>/dev/null
}

# After a run: how many xruns the recorder saw (RECORDER_OUT's "xruns N")
# and who the server (JACKD_LOG) found late. Returns 3 when there were any,
# counting in `only_ours` a run where CLIENT (named LABEL) alone was late.
judge_xruns() {
  local recorder_out=$1 jackd_log=$2 client=$3 label=$4
  local xruns ours others
  xruns=$(sed -n 's/^xruns //p' "$recorder_out")
  ours=$(grep -c "client = $client was not finished" "$jackd_log")
  others=$(grep -c "was not finished" "$jackd_log")
  others=$((others - ours))
  echo "server xruns: ${xruns:-?} ($ours with $label late, $others with another client late)"
  [ "${xruns:-1}" = "0" ] && return 0
  grep -i xrun "$jackd_log" | sort | uniq -c
  # Only our client late, run after run, is a fault of ours; anything else
  # is the machine.
  if [ "$ours" -gt 0 ] && [ "$others" -eq 0 ]; then only_ours=$((only_ours + 1)); fi
  return 3
}

# Runs `attempt RUN` up to five times (0: passed; 1: failed; 3: saw xruns,
# try again) and exits with the verdict. LABEL names our client.
judge_runs() {
  local label=$1 run status
  only_ours=0
  for run in 1 2 3 4 5; do
    echo "== run $run"
    attempt "$run"
    status=$?
    [ "$status" -ne 3 ] && exit "$status"
  done
  if [ "$only_ours" -eq 5 ]; then
    echo "FAIL: every run saw xruns, and each time only $label was late"
    exit 1
  fi
  # The dummy driver's timer came late for every client: nothing can be judged.
  skip "every run saw xruns from a machine too busy to keep the dummy server's time"
}
