# Sourced by the end-to-end scripts: a private copy of bin/ and data/, a virtual X server, a
# window manager, the show started, driven and closed, and waits that end on a sign of
# readiness. A wait gives up only after `patience` seconds, which only a hang reaches, and then
# says what it waited for. Everything started here is stopped when the script exits.
#   source session.sh; new_session BIN_DIR DATA_DIR; start_x_server 1280x720; start_show ...

patience=120
session_pids=()

end_session() {
  local i
  for ((i = ${#session_pids[@]} - 1; i >= 0; i--)); do
    kill "${session_pids[i]}" 2> /dev/null || true
    wait "${session_pids[i]}" 2> /dev/null || true
  done
  [ -z "${work:-}" ] || rm -rf "$work"
}

# Says why the test failed, with what the show wrote on standard error, and ends the script.
fail() {
  echo "FAIL: $*"
  if [ -n "${show_pid:-}" ]; then
    echo "--- the show and its children"
    ps -o pid,stat,wchan:24,etime,args --pid "$show_pid" --ppid "$show_pid" || true
    echo "--- its windows: $(xdotool search --pid "$show_pid" 2> /dev/null | tr '\n' ' ')"
  fi
  if [ -n "${x_server_pid:-}" ]; then
    echo "--- the X server on $DISPLAY: $(kill -0 "$x_server_pid" 2> /dev/null && echo running || echo gone)," \
      "$(x_server_answers && echo answering || echo not answering)"
    tail -n 5 "$work/xvfb.txt"
  fi
  if [ -s "$work/stderr.txt" ]; then echo "--- the show's standard error"; cat "$work/stderr.txt"; fi
  exit 1
}

# wait_for WHAT COMMAND...: runs COMMAND until it succeeds, every tenth of a second.
wait_for() {
  local what=$1
  shift
  local deadline=$((SECONDS + patience))
  until "$@"; do
    ((SECONDS < deadline)) || fail "waited ${patience} s for $what"
    sleep 0.1
  done
}

# The show and its mesh from BIN_DIR, the data folder DATA_DIR, laid out in a folder of the
# test's own as $work/bin and $work/data, so that its key log is the test's own.
new_session() {
  work=$(mktemp -d)
  trap end_session EXIT
  mkdir "$work/bin"
  ln -s "$1/show" "$work/bin/show"
  ln -s "$1/Objects" "$work/bin/Objects"
  ln -s "$2" "$work/data"
}

# A virtual X server of the given size (WIDTHxHEIGHT), ready when it has written its display
# number and answers there. The number is drawn at random from far above those that people and
# other tools take (0, 1, 99 on): a client reaches a display by a socket name that X servers in
# other sandboxes of the machine can hold, unseen here. A number taken makes the server end at
# once; another is drawn.
start_x_server() {
  for _ in 1 2 3 4 5; do
    Xvfb ":$((1000 + RANDOM % 30000))" -displayfd 3 -screen 0 "${1}x24" -nolisten tcp \
      3> "$work/display" 2> "$work/xvfb.txt" &
    x_server_pid=$!
    session_pids+=($x_server_pid)
    wait_for "the X server to take its display or give it up" x_server_settled
    if [ -s "$work/display" ]; then
      export DISPLAY=":$(cat "$work/display")"
      wait_for "the X server to answer on $DISPLAY" x_server_answers
      return
    fi
  done
  fail "five displays taken in a row"
}
x_server_settled() { [ -s "$work/display" ] || ended "$x_server_pid"; }
x_server_answers() { xdpyinfo > /dev/null 2>&1; }

# Openbox on the X server, ready when its start-up command has run.
start_openbox() {
  openbox --startup "touch $work/openbox-ready" > "$work/openbox.txt" 2>&1 &
  session_pids+=($!)
  wait_for "openbox to start" test -f "$work/openbox-ready"
}

# start_show [VAR=VALUE...]: bin/show in $work/bin with the given environment, its output in
# $work/stdout.txt and $work/stderr.txt; sets show_pid and show_window (focused).
start_show() {
  (cd "$work/bin" && exec env "$@" ./show > "$work/stdout.txt" 2> "$work/stderr.txt") &
  show_pid=$!
  session_pids+=($show_pid)
  wait_for "the show's window" show_window_found
  xdotool windowfocus --sync "$show_window"
}

show_window_found() {
  kill -0 "$show_pid" 2> /dev/null || fail "the show ended before its window opened"
  show_window=$(xdotool search --onlyvisible --pid "$show_pid" 2> /dev/null | head -n 1)
  [ -n "$show_window" ]
}

# The key log's lines for a key as logged (its first character).
logged() {
  [ ! -f "$work/bin/file.dat" ] || awk -v key="$1" 'substr($0, 1, 1) == key' "$work/bin/file.dat"
}
# The show time logged with the latest press of a key.
logged_time() { logged "$1" | tail -n 1 | awk '{ print $2 }'; }
logged_count() { logged "$1" | wc -l; }

# press KEY [LOGGED_AS]: presses a key and waits until the show has logged it (the line
# appears at the start of the first frame after the press).
press() {
  local as=${2:-$1} before
  before=$(logged_count "$as")
  xdotool key "$1"
  wait_for "key $1 in the key log" key_logged_more "$as" "$before"
}
key_logged_more() { [ "$(logged_count "$1")" -gt "$2" ]; }

# Escape, then the show's exit code in show_status once it has closed.
close_show() {
  xdotool key Escape
  wait_for "the show to close after Escape" ended "$show_pid"
  show_status=0
  wait "$show_pid" || show_status=$?
}

# Whether a process has ended (an unreaped child counts as ended).
ended() {
  local state
  state=$(ps -o stat= -p "$1") || return 0
  [[ $state == Z* ]]
}

# Whether every thread of a process is stopped (by SIGSTOP).
stopped() {
  local states
  states=$(ps -L -o stat= -p "$1") || return 1
  ! grep -qv '^T' <<< "$states"
}
