# Sourced: xvfb_start starts a private Xvfb on a free display, exports DISPLAY
# and sets xvfb_pid. The caller stops it.
xvfb_start() {
  local n
  for n in $(seq 90 130); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    local tries=0
    while [ $tries -lt 100 ]; do
      # Still alive: the display answering is ours, not a racing one's.
      kill -0 "$xvfb_pid" 2>/dev/null || break
      if xdpyinfo -display ":$n" >/dev/null 2>&1 && kill -0 "$xvfb_pid" 2>/dev/null; then
        export DISPLAY=":$n"
        return 0
      fi
      sleep 0.1
      tries=$((tries + 1))
    done
    kill "$xvfb_pid" 2>/dev/null
    xvfb_pid=""
  done
  echo "could not start Xvfb" >&2
  return 1
}
