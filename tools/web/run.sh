#!/usr/bin/env bash
# ./run --web [--port N] [--host ADDRESS]: installs what the web build needs,
# builds it and serves the page (loopback only unless --host says otherwise,
# e.g. --host 0.0.0.0 for a phone on the same network).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
source "$TRIVORA_ROOT/tools/build-env.sh"
trivora_install_packages
port=8080
host=127.0.0.1
while [ $# -gt 0 ]; do
  case "$1" in
    --port) port="$2"; shift 2 ;;
    --host) host="$2"; shift 2 ;;
    *) echo "./run --web: unknown option $1 (use --port N and --host ADDRESS)" >&2; exit 2 ;;
  esac
done
"$TRIVORA_ROOT/tools/web/build.sh"
exec python3 "$TRIVORA_ROOT/tools/web/serve.py" --host "$host" --port "$port" --root "$TRIVORA_WEB_SITE"
