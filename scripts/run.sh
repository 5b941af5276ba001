#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it. With --web it
# builds the web page instead and serves it on 127.0.0.1 until Ctrl+C.
# Usage: scripts/run.sh [--web | PROGRAM OPTIONS...]
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = "--web" ]; then
    scripts/build-web.sh
    # Port 0: the system picks a free port, which the server prints.
    exec python3 -c '
import functools, http.server, sys
handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=sys.argv[1])
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
print("Vostrimel in a browser: open http://127.0.0.1:%d/ (Ctrl+C ends)" % server.server_port, flush=True)
try:
    server.serve_forever()
except KeyboardInterrupt:
    pass
' build-web/site
fi
scripts/install-deps.sh build run
cmake --preset release >/dev/null
cmake --build --preset release
exec build-app/vostrimel "$@"
