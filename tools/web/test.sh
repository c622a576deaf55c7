#!/usr/bin/env bash
# The web stage of ./test: installs what the web build needs, builds the
# libraries (once), the game and the page, then plays the browser tests in
# headless Chromium. Screenshots land in build/web/test-output/.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
source "$TRIVORA_ROOT/tools/build-env.sh"
trivora_install_packages
started=$SECONDS
"$TRIVORA_ROOT/tools/web/build.sh"
echo "web: built in $((SECONDS - started)) s"
rm -rf "$TRIVORA_WEB_DIR/test-output"
python3 "$TRIVORA_ROOT/tests/web/run_browser_tests.py" --site "$TRIVORA_WEB_SITE" --out "$TRIVORA_WEB_DIR/test-output"
echo "web: stage took $((SECONDS - started)) s"
