# Sourced by the checks that open the game's window: a virtual X display of their own, ended
# by its process id when the calling script exits.
#   start_xvfb LOGFILE    sets DISPLAY and XVFB_PID, or returns 1 with the reason on stderr
#   stop_xvfb

XVFB_PID=""

start_xvfb() {
  local log=$1 n num=""
  command -v Xvfb >/dev/null || { echo "Xvfb is not installed" >&2; return 1; }
  # A display number nobody holds: no lock file and no socket.
  for n in $(seq 141 199); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then
      num=$n
      break
    fi
  done
  [ -n "$num" ] || { echo "no free X display number" >&2; return 1; }
  Xvfb ":$num" -screen 0 1280x720x24 -nolisten tcp >"$log" 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 1 100); do
    [ -e "/tmp/.X11-unix/X$num" ] && break
    kill -0 "$XVFB_PID" 2>/dev/null || break
    sleep 0.1
  done
  if [ ! -e "/tmp/.X11-unix/X$num" ]; then
    echo "Xvfb did not start on :$num" >&2
    cat "$log" >&2
    return 1
  fi
  export DISPLAY=":$num"
}

stop_xvfb() {
  if [ -n "$XVFB_PID" ] && kill -0 "$XVFB_PID" 2>/dev/null; then
    kill "$XVFB_PID" 2>/dev/null
    wait "$XVFB_PID" 2>/dev/null
  fi
  XVFB_PID=""
}
