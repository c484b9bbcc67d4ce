#!/usr/bin/env bash
# The services the tests talk to: a private CUPS server on 127.0.0.1 with a
# PDF queue. Never touches the machine's own print service.
#   test_services.sh start DIR [--desktop]  writes DIR/env with the variables for the tests;
#                                           --desktop adds a display of its own, a window
#                                           manager and a session bus with the accessibility bus
#   test_services.sh stop DIR
set -euo pipefail

cmd=${1:?start or stop}
dir=$(mkdir -p "${2:?state folder}" && cd "$2" && pwd)
queue=PelmaroPDF

port_free() { ! (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }
# Whether process $2 is the one listening on port $1 (ss names the owner).
ours() { ss -Hltnp "sport = :$1" 2>/dev/null | grep -q "pid=$2,"; }

stop_desktop() {
  local name
  for name in openbox dbus xvfb; do
    if [ -f "$dir/$name.pid" ]; then
      kill "$(cat "$dir/$name.pid")" 2>/dev/null || true
      rm -f "$dir/$name.pid"
    fi
  done
}

# Xvfb picks a free display number itself and tells it on a descriptor.
start_desktop() {
  local size=${PELMARO_DESKTOP_SIZE:-1366x768}
  : > "$dir/display"
  Xvfb -displayfd 5 -screen 0 "${size}x24" -nolisten tcp -noreset >"$dir/xvfb.log" 2>&1 5>"$dir/display" 8>&- &
  echo $! > "$dir/xvfb.pid"
  for _ in $(seq 100); do [ -s "$dir/display" ] && break; sleep 0.1; done
  if [ ! -s "$dir/display" ]; then
    echo "test services: Xvfb did not start" >&2
    cat "$dir/xvfb.log" >&2
    exit 1
  fi
  local display=":$(tr -d '[:space:]' < "$dir/display")"
  dbus-daemon --session --fork --print-address=6 --print-pid=7 6>"$dir/bus" 7>"$dir/dbus.pid"
  # The accessibility bus is started now, on this display, rather than by
  # the program's first question, which a busy machine can leave unanswered.
  DBUS_SESSION_BUS_ADDRESS=$(cat "$dir/bus") DISPLAY=$display dbus-update-activation-environment DISPLAY
  for _ in $(seq 50); do
    DBUS_SESSION_BUS_ADDRESS=$(cat "$dir/bus") dbus-send --session --print-reply --dest=org.a11y.Bus \
      /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 && break
    sleep 0.1
  done
  DISPLAY=$display DBUS_SESSION_BUS_ADDRESS=$(cat "$dir/bus") openbox >"$dir/openbox.log" 2>&1 &
  echo $! > "$dir/openbox.pid"
  for _ in $(seq 50); do
    DISPLAY=$display xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break
    sleep 0.1
  done
  cat >> "$dir/env" <<ENV
export DISPLAY=$display
export DBUS_SESSION_BUS_ADDRESS=$(cat "$dir/bus")
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
ENV
}

stop() {
  stop_desktop
  if [ -f "$dir/cups-pdf.conf.path" ]; then
    rm -f "$(cat "$dir/cups-pdf.conf.path")" "$dir/cups-pdf.conf.path"
  fi
  if [ -f "$dir/cupsd.pid" ]; then
    kill "$(cat "$dir/cupsd.pid")" 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$(cat "$dir/cupsd.pid")" 2>/dev/null || break; sleep 0.1; done
    rm -f "$dir/cupsd.pid"
  fi
}

start() {
  stop
  rm -rf "$dir/cups"
  local root="$dir/cups"
  mkdir -p "$root"/{etc/ppd,etc/ssl,spool/tmp,cache,run,log,pdf,pdf-spool}
  chmod 0755 "$root" "$root/etc"
  chmod 1777 "$root/pdf" "$root/pdf-spool"

  # Servers started side by side, by any run on the machine, take their
  # ports one at a time.
  exec 8>/tmp/pelmaro-test-services.lock
  flock 8
  local port=6631
  while ! port_free "$port"; do port=$((port + 1)); done

  cat > "$root/etc/cupsd.conf" <<CONF
Listen 127.0.0.1:$port
LogLevel warn
WebInterface No
Browsing Off
DefaultAuthType None
DefaultEncryption Never
<Location />
  Order allow,deny
  Allow 127.0.0.1
</Location>
<Location /admin>
  Order allow,deny
  Allow 127.0.0.1
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
  cat > "$root/etc/cups-files.conf" <<CONF
ServerRoot $root/etc
RequestRoot $root/spool
TempDir $root/spool/tmp
CacheDir $root/cache
StateDir $root/run
AccessLog $root/log/access_log
ErrorLog $root/log/error_log
PageLog $root/log/page_log
ServerBin /usr/lib/cups
DataDir /usr/share/cups
FileDevice Yes
CONF
  # The PDF backend reads its settings from the system folder, in a file named
  # after the device; one device per server (by its port), so that servers
  # started side by side keep their output apart. Files are named
  # "job_<id>-<title>.pdf", so a test finds its own job.
  local device="pelmaro$port"
  if [ -w /etc/cups ]; then
    cat > "/etc/cups/cups-pdf-$device.conf" <<CONF
Out $root/pdf
AnonDirName $root/pdf
Spool $root/pdf-spool
UserUMask 0000
Grp root
Label 1
CONF
    echo "/etc/cups/cups-pdf-$device.conf" > "$dir/cups-pdf.conf.path"
  fi

  /usr/sbin/cupsd -f -c "$root/etc/cupsd.conf" -s "$root/etc/cups-files.conf" 8>&- &
  echo $! > "$dir/cupsd.pid"
  for _ in $(seq 100); do port_free "$port" || break; sleep 0.1; done
  # The port must be this server's: a queue set up on another run's server
  # would send that run's jobs into this folder.
  if port_free "$port" || ! ours "$port" "$(cat "$dir/cupsd.pid")"; then
    echo "test services: cupsd did not start on 127.0.0.1:$port" >&2
    cat "$root/log/error_log" >&2 2>/dev/null || true
    exit 1
  fi

  local ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
  # pdftocairo keeps the text of our PDFs readable in what the queue writes
  # (the default renderer leaves glyphs without their characters).
  lpadmin -h "127.0.0.1:$port" -p "$queue" -E -v "cups-pdf:/$device" -P "$ppd" \
    -o pdftops-renderer-default=pdftocairo
  exec 8>&-
  cupsenable -h "127.0.0.1:$port" "$queue"
  cupsaccept -h "127.0.0.1:$port" "$queue"

  cat > "$dir/env" <<ENV
export CUPS_SERVER=127.0.0.1:$port
export PELMARO_TEST_PRINTER=$queue
export PELMARO_TEST_PDF_DIR=$root/pdf
ENV
}

case "$cmd" in
  start)
    start
    if [ "${3:-}" = "--desktop" ]; then start_desktop; fi
    ;;
  stop) stop ;;
  *) echo "usage: $0 start|stop DIR" >&2; exit 2 ;;
esac
