#!/usr/bin/env bash
# Debian's lv2info must find the LV2 bundle and list the plug-in with its ports (it does not show
# patch parameters: kolvrane_format_tests reads those through lilv).
# Usage: lv2info_check.sh BUNDLE.lv2 PLUGIN_URI
set -euo pipefail
bundle=$1 uri=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
ln -s "$(realpath "$bundle")" "$scratch/"
info=$(LV2_PATH=$scratch lv2info "$uri")
expect() {
    grep -qE "$1" <<<"$info" || { echo "lv2info: no line matching '$1'" >&2; echo "$info" >&2; exit 1; }
}
expect '^[[:space:]]*Name:[[:space:]]+Kolvrane$'
expect 'Has latency:[[:space:]]+yes'
expect 'Extension Data:.*state#interface'
for symbol in audio_in_1 audio_in_2 audio_out_1 audio_out_2 in out latency; do
    expect "Symbol:[[:space:]]+$symbol\$"
done
ports=$(grep -c '^[[:space:]]*Port [0-9]*:' <<<"$info")
[[ $ports == 9 ]] || { echo "lv2info lists $ports ports, expected 9" >&2; exit 1; }
echo "lv2info: Kolvrane with $ports ports"
