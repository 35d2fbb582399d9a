#!/usr/bin/env bash
# The network stand-in as scripts/play.sh uses it: it says where it listens, answers the network
# check and serves the remote configuration file, and stops by itself once the process it watches
# is gone (a crashed game).
#   tests/app/web_standin_test.sh <web_standin> <config file>
set -euo pipefail
standin=$1 config=$2
get() {  # GET path on 127.0.0.1:port, the body on stdout
  exec 3<>"/dev/tcp/127.0.0.1/$1"
  printf 'GET %s HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n' "$2" >&3
  sed '1,/^\r$/d' <&3
  exec 3<&-
}
sleep 30 & watched=$!
out=$(mktemp)
"$standin" --config "$config" --watch "$watched" >"$out" &
pid=$!
trap 'kill $pid $watched 2>/dev/null || true; rm -f "$out"' EXIT
for _ in $(seq 1 50); do grep -q "^listening on " "$out" && break; sleep 0.1; done
port=$(sed -n 's|^listening on http://127.0.0.1:||p' "$out")
[ -n "$port" ] || { echo "no listening line: $(cat "$out")"; exit 1; }
[ "$(get "$port" /)" = "ok" ] || { echo "the check is not answered ok"; exit 1; }
[ "$(get "$port" /config)" = "$(cat "$config")" ] || { echo "/config is not the file"; exit 1; }
kill "$watched"
for _ in $(seq 1 30); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$pid" 2>/dev/null; then echo "still running after the watched process ended"; exit 1; fi
if "$standin" --config /nonexistent/file 2>/dev/null; then echo "a missing file is accepted"; exit 1; fi
echo "1 passed, 0 failed"
