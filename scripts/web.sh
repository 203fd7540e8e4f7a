#!/usr/bin/env bash
# Builds the browser version (WebAssembly, the `web` preset) and serves build/web for a
# desktop browser or a phone on the same network. Ctrl+C stops the server.
#   bash scripts/web.sh [PORT]        (default 8080)
set -euo pipefail
cd "$(dirname "$0")/.."
port=${1:-8080}
case $port in '' | *[!0-9]*) echo "web.sh: the port must be a number, not '$port'" >&2; exit 2 ;; esac

bash scripts/setup.sh
cmake --preset web
cmake --build --preset web -j "$(nproc)"

echo
echo "Corridors in a browser: http://localhost:$port/"
for ip in $(hostname -I 2>/dev/null || true); do
  case $ip in *:*) ;; *) echo "  from a phone on the same network: http://$ip:$port/" ;; esac
done
echo "  settings as query parameters, e.g. http://localhost:$port/?set=ads.enabled=false"
echo
# Sends the precompressed files the build made (FILE.br, FILE.gz) where the browser takes them.
exec python3 scripts/serve_web.py --port "$port" --bind 0.0.0.0 build/web
