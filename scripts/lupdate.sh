#!/usr/bin/env bash
# Brings the English catalogue in step with the texts marked in the code: new texts are added unfinished,
# texts gone from the code are marked vanished (--drop-obsolete: dropped). Usage:
# scripts/lupdate.sh [--drop-obsolete] [TS_FILE] (default translations/orvantrix_en.ts).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
drop=()
if [ "${1:-}" = --drop-obsolete ]; then drop=(-no-obsolete); shift; fi
ts="${1:-$root/translations/orvantrix_en.ts}"
lupdate="$(command -v lupdate || true)"
[ -x /usr/lib/qt6/bin/lupdate ] && lupdate=/usr/lib/qt6/bin/lupdate
[ -n "$lupdate" ] || { echo "lupdate not found: run scripts/install-deps.sh" >&2; exit 1; }
# Phrase("context", "text") marks a text as QT_TRANSLATE_NOOP does.
exec "$lupdate" -silent "${drop[@]}" -locations relative -tr-function-alias QT_TRANSLATE_NOOP+=Phrase \
    -source-language ru -target-language en -extensions cpp,h "$root/src" -ts "$ts"
