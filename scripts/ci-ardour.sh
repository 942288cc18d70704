#!/usr/bin/env bash
# Checks the plug-in in a real third-party host: Debian's Ardour 7, headless, on its dummy
# audio backend. Ardour's VST scanner must see the plug-in's identity; a session made with
# ardour7-lua must save the plug-in's state; ardour7-export must reload that state and render
# the same audio as the project's own host does with the chunk Ardour stored. Then the same for
# the VST3 and LV2 bundles beside the module, each rendered by Ardour at a restored quality other
# than the start-up one and compared with the VST 2.4 module's render of the same state.
#
# Usage: scripts/ci-ardour.sh [PLUGIN.so]   (default build/plugin/Kolvrane.so; Kolvrane.vst3 and
# Kolvrane.lv2 are taken from the same folder)
# Environment: KOLVRANE_HOST (default build/bin/kolvrane-host), KOLVRANE_CI_SUMMARY (a file the
# summary line is appended to), KOLVRANE_ARDOUR_KEEP=1 keeps the scratch folder.
# Installs Ardour when it is missing (Debian 12, as root). Takes about 10 seconds once installed.
set -euo pipefail

# Paths given by the caller are taken from where it runs, the defaults from the repository.
plugin_source=$(realpath -m "${1:-$(dirname "$0")/../build/plugin/Kolvrane.so}")
host=$(realpath -m "${KOLVRANE_HOST:-$(dirname "$0")/../build/bin/kolvrane-host}")
summary_file=${KOLVRANE_CI_SUMMARY:+$(realpath -m "$KOLVRANE_CI_SUMMARY")}
cd "$(dirname "$0")/.."

input=examples/bassline-drums.wav
helpers=tests/hosts/ardour
check="python3 $helpers/ardour_check.py"

# Normalized values away from the plug-in's start-up state: Preamp, Filter 1 Type, Filter 1
# Cutoff, Output Volume and Distortion Function.
parameters="1=0.7,4=0.25,6=0.3,19=0.3,20=0.4"

started=$SECONDS
# On failure the scratch folder (session, logs, renders) stays for inspection.
fail() {
    echo "ci-ardour: FAIL: $*" >&2
    if [[ -n ${scratch:-} ]]; then
        trap - EXIT
        echo "ci-ardour: files kept in $scratch" >&2
    fi
    exit 1
}

# Runs an Ardour tool under a time limit, its output in LOG; prints the log when it fails.
run_logged() {
    local limit=$1 log=$2
    shift 2
    local status=0
    timeout --kill-after=10 "$limit" "$@" >"$log" 2>&1 || status=$?
    if ((status != 0)); then
        sed 's/^/    /' "$log" | tail -n 40 >&2
        ((status == 124 || status == 137)) && echo "ci-ardour: $(basename "$log" .log) ran past ${limit}s" >&2
    fi
    return "$status"
}

# ardour7-export of Ardour 7.3 dies now and then (about one run in eight, with or without this
# plug-in in the session) from a double free in its export channels' destructors. An Ardour
# command that a signal ended is run again, up to three times in all; the number of retries goes
# into the summary. Timeouts and ordinary errors fail at once.
ardour_retries=0
run_ardour() {
    local attempt status
    for attempt in 1 2 3; do
        status=0
        run_logged "$@" 2>"$scratch/retry.err" || status=$?
        if ((status == 0)); then
            return 0
        fi
        if ((status <= 128 || status == 137 || attempt == 3)); then
            cat "$scratch/retry.err" >&2
            return "$status"
        fi
        echo "ci-ardour: $(basename "$2" .log): Ardour ended by signal $((status - 128)), running it again" >&2
        ardour_retries=$((ardour_retries + 1))
        [[ -n ${ARDOUR_RETRY_CLEAN:-} ]] && rm -rf "$ARDOUR_RETRY_CLEAN"
    done
}

install_ardour() {
    local packages=()
    command -v ardour7-lua >/dev/null && command -v ardour7-export >/dev/null &&
        [[ -x /usr/lib/ardour7/ardour-vst-scanner && -x /usr/lib/ardour7/ardour-vst3-scanner ]] || packages+=(ardour)
    command -v python3 >/dev/null || packages+=(python3)
    ((${#packages[@]})) || return 0
    echo "ci-ardour: installing ${packages[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get install -y --no-install-recommends "${packages[@]}" >/dev/null ||
        { apt-get update >/dev/null && apt-get install -y --no-install-recommends "${packages[@]}" >/dev/null; } ||
        fail "cannot install ${packages[*]}"
}

[[ -f $plugin_source ]] || fail "no plug-in at $plugin_source (build first)"
vst3_source=$(dirname "$plugin_source")/Kolvrane.vst3
lv2_source=$(dirname "$plugin_source")/Kolvrane.lv2
[[ -d $vst3_source && -d $lv2_source ]] || fail "no Kolvrane.vst3 and Kolvrane.lv2 beside $plugin_source"
[[ -x $host ]] || fail "no kolvrane-host at $host (build first)"
[[ -f $input ]] || fail "no input $input"
install_ardour

scratch=$(mktemp -d /tmp/kolvrane-ardour.XXXXXX)
if [[ ${KOLVRANE_ARDOUR_KEEP:-0} != 1 ]]; then
    trap '[[ -n ${scratch:-} ]] && rm -rf "$scratch"' EXIT
fi

# Ardour uses a scanner cache entry only when it is strictly newer (in whole seconds) than the
# plug-in file, so the copy is dated back. The copy also keeps a rebuild from disturbing the run.
mkdir -p "$scratch/vst" "$scratch/cache" "$scratch/config"
plugin="$scratch/vst/Kolvrane.so"
cp "$plugin_source" "$plugin"
touch -d '-2 minutes' "$plugin"

# Ardour's own settings and caches live in the scratch folder; no display is used.
ardour_env=(env -u DISPLAY LXVST_PATH="$scratch/vst" XDG_CACHE_HOME="$scratch/cache"
    XDG_CONFIG_HOME="$scratch/config")

# a. The scanner: identity and capabilities as Ardour records them.
run_logged 60 "$scratch/scanner.log" "${ardour_env[@]}" LD_LIBRARY_PATH=/usr/lib/ardour7 \
    /usr/lib/ardour7/ardour-vst-scanner -f -v "$plugin" || fail "ardour-vst-scanner failed"
$check scanner-info "$scratch/scanner.log" >"$scratch/scanner.txt" ||
    { sed 's/^/    /' "$scratch/scanner.log" | tail -n 20 >&2; fail "Ardour's scanner found no VST 2 plug-in in $plugin_source"; }
scanned() { sed -n "s/^$1=//p" "$scratch/scanner.txt"; }
expect_scanned() {
    [[ $(scanned "$1") == "$2" ]] || fail "scanner reports $1=\"$(scanned "$1")\", expected \"$2\""
}
expect_scanned name Kolvrane
expect_scanned n_inputs 2
expect_scanned n_outputs 2
expect_scanned n_midi_inputs 1
expect_scanned can_process_replace 1
expect_scanned has_editor 1
expect_scanned is_instrument 0
echo "ci-ardour: scanner: $(tr '\n' ' ' <"$scratch/scanner.txt")"

# b. A session with the plug-in on a stereo track, parameters set, saved by Ardour.
rate=$($check wav-info "$input" | sed -n 's/.*rate=\([0-9]*\).*/\1/p')
[[ -n $rate ]] || fail "cannot read $input"
session_dir="$scratch/session"
session_name=kolvrane
# create_session refuses an existing folder, so a retry starts from none.
ARDOUR_RETRY_CLEAN=$session_dir run_ardour 120 "$scratch/lua.log" "${ardour_env[@]}" \
    KOLVRANE_SESSION_DIR="$session_dir" KOLVRANE_SESSION_NAME="$session_name" KOLVRANE_RATE="$rate" \
    KOLVRANE_PARAMS="$parameters" ardour7-lua "$helpers/make-session.lua" ||
    fail "ardour7-lua session script failed"
grep -q '^OK session saved' "$scratch/lua.log" || fail "the session script did not finish"
grep '^PLUGIN ' "$scratch/lua.log" | sed 's/^/ci-ardour: ardour7-lua: /'
session_file="$session_dir/$session_name.ardour"

# c. The input as a region, the session range over it, then Ardour's offline render.
$check place-audio "$session_file" "$input" >"$scratch/place.txt" || fail "cannot place the input"
input_frames=$(sed -n 's/.*frames=\([0-9]*\).*/\1/p' "$scratch/place.txt")
run_ardour 180 "$scratch/export.log" "${ardour_env[@]}" \
    ardour7-export -b float -o "$scratch/ardour.wav" "$session_dir" "$session_name" ||
    fail "ardour7-export failed"
[[ -s $scratch/ardour.wav ]] || fail "ardour7-export wrote no file"

# d. The state Ardour stored, rendered by the project's host, must give Ardour's render.
$check state "$session_file" "$scratch/ardour.chunk" >"$scratch/state.txt" ||
    fail "no plug-in state in the session"
run_logged 120 "$scratch/host-info.log" "$host" --plugin "$plugin" --load-state "$scratch/ardour.chunk" \
    --info || fail "kolvrane-host cannot load Ardour's chunk"
restored=0
for assignment in ${parameters//,/ }; do
    index=${assignment%%=*} value=${assignment#*=}
    in_session=$(awk -v i="$index" '$1 == "param" && $2 == i { print $3 }' "$scratch/state.txt")
    in_chunk=$(sed -nE "s/^ *$index +\"[^\"]*\" +([0-9.]+) .*/\1/p" "$scratch/host-info.log")
    name=$(awk -v i="$index" '$1 == "param" && $2 == i { $1 = $2 = $3 = ""; sub(/^ +/, ""); print }' "$scratch/state.txt")
    python3 -c 'import sys; want, *got = map(float, sys.argv[1:]); sys.exit(not all(abs(g - want) <= 1e-6 for g in got))' \
        "$value" "${in_session:-nan}" "${in_chunk:-nan}" ||
        fail "parameter $index ($name): set $value, session has ${in_session:-nothing}, chunk gives ${in_chunk:-nothing}"
    restored=$((restored + 1))
done

run_logged 120 "$scratch/host.log" "$host" --plugin "$plugin" --load-state "$scratch/ardour.chunk" \
    --in "$input" --out "$scratch/host.wav" --rate "$rate" || fail "kolvrane-host render failed"
# Ardour delays its render by any latency it compensates; the helper finds that offset, then
# allows 8 float32 steps at the render's peak level: both hosts run the same code on the same
# samples, so only float rounding may differ.
$check compare "$scratch/host.wav" "$scratch/ardour.wav" >"$scratch/compare.txt" 2>&1 ||
    { cat "$scratch/compare.txt" >&2; fail "Ardour's render differs from kolvrane-host's"; }
compared() { sed -n "s/.*\b$1=\([^ ]*\).*/\1/p" "$scratch/compare.txt"; }
[[ $(compared test_frames) == "$input_frames" ]] ||
    fail "Ardour rendered $(compared test_frames) frames over a session range of $input_frames"

# The match must come from the restored state: the start-up state sounds different.
run_logged 120 "$scratch/default.log" "$host" --plugin "$plugin" --in "$input" \
    --out "$scratch/default.wav" --rate "$rate" || fail "kolvrane-host default render failed"
$check compare "$scratch/default.wav" "$scratch/ardour.wav" --differ-by 1e-3 >"$scratch/default.txt" 2>&1 ||
    { cat "$scratch/default.txt" >&2; fail "Ardour's render does not depend on the saved state"; }

# e. The VST3 and LV2 bundles. A session with the bundle (VST3: the parameters set through
# Ardour's controls; LV2: none, its parameters are properties the Lua API cannot set) is saved;
# its stored state is checked, raised to quality "high" (LV2: a state made by the VST 2.4
# module with the parameters set) and put back; Ardour reopens the session and renders it. The
# render must equal the VST 2.4 module's render of that state and differ from the same state
# at quality "low": a reopened project plays at its own quality.
bundle_summary=""
check_bundle() {
    local format=$1 source=$2 kind id path_variable
    case $format in
    VST3) kind=vst3 id=Kolvrane path_variable=VST3_PATH ;;
    LV2) kind=lv2 id=https://quarry-audio-works.example/plugins/kolvrane path_variable=LV2_PATH ;;
    esac
    local dir="$scratch/$kind" bundle_env
    mkdir -p "$dir/bundles"
    cp -r "$source" "$dir/bundles/"
    find "$dir/bundles" -exec touch -d '-2 minutes' {} +
    bundle_env=(env -u DISPLAY "$path_variable=$dir/bundles" XDG_CACHE_HOME="$scratch/cache"
        XDG_CONFIG_HOME="$scratch/config")

    local params=""
    if [[ $format == VST3 ]]; then
        run_logged 60 "$dir/scanner.log" "${bundle_env[@]}" LD_LIBRARY_PATH=/usr/lib/ardour7 \
            /usr/lib/ardour7/ardour-vst3-scanner -f -v "$dir/bundles/Kolvrane.vst3" || fail "ardour-vst3-scanner failed"
        $check scanner-info "$dir/scanner.log" >"$dir/scanner.txt" ||
            fail "Ardour's VST3 scanner found no plug-in in $source"
        local key want got
        for key in name=Kolvrane n_inputs=2 n_outputs=2 n_midi_inputs=1; do
            want=${key#*=} got=$(sed -n "s/^${key%%=*}=//p" "$dir/scanner.txt")
            [[ $got == "$want" ]] || fail "VST3 scanner reports ${key%%=*}=\"$got\", expected \"$want\""
        done
        params=$parameters
    fi

    local session_dir="$dir/session"
    ARDOUR_RETRY_CLEAN=$session_dir run_ardour 120 "$dir/lua.log" "${bundle_env[@]}" \
        KOLVRANE_SESSION_DIR="$session_dir" KOLVRANE_SESSION_NAME="$session_name" KOLVRANE_RATE="$rate" \
        KOLVRANE_PARAMS="$params" KOLVRANE_PLUGIN_TYPE="$format" KOLVRANE_PLUGIN_ID="$id" \
        ardour7-lua "$helpers/make-session.lua" || fail "ardour7-lua $format session script failed"
    grep -q '^OK session saved' "$dir/lua.log" || fail "the $format session script did not finish"
    local plugin_line
    plugin_line=$(sed -n 's/^PLUGIN //p' "$dir/lua.log")
    [[ $plugin_line == *"inputs=2 outputs=2"* ]] || fail "Ardour's $format instance: $plugin_line"
    # VST3: the 22 parameters and the wrapper's Bypass; LV2: Ardour counts only control ports.
    [[ $format != VST3 || $plugin_line == *"params=23" ]] || fail "Ardour's VST3 instance: $plugin_line"
    local session="$session_dir/$session_name.ardour"

    $check state "$session" "$dir/saved.chunk" >"$dir/state.txt" || fail "no $format state in the session"
    if [[ $format == VST3 ]]; then
        # The state Ardour stored is read by the VST 2.4 module with the values set through Ardour.
        run_logged 120 "$dir/saved-info.log" "$host" --plugin "$plugin" --load-state "$dir/saved.chunk" --info ||
            fail "kolvrane-host cannot load Ardour's VST3 state"
        local assignment index value in_chunk
        for assignment in ${parameters//,/ }; do
            index=${assignment%%=*} value=${assignment#*=}
            in_chunk=$(sed -nE "s/^ *$index +\"[^\"]*\" +([0-9.]+) .*/\1/p" "$dir/saved-info.log")
            python3 -c 'import sys; sys.exit(abs(float(sys.argv[1]) - float(sys.argv[2])) > 1e-6)' \
                "$value" "${in_chunk:-nan}" || fail "VST3 state: parameter $index is ${in_chunk:-missing}, set $value"
        done
        cp "$dir/saved.chunk" "$dir/base.chunk"
    else
        local assignments=()
        for assignment in ${parameters//,/ }; do assignments+=(--set "$assignment"); done
        run_logged 120 "$dir/base.log" "$host" --plugin "$plugin" "${assignments[@]}" --save-state "$dir/base.chunk" ||
            fail "kolvrane-host cannot make a state"
    fi
    $check set-quality "$dir/base.chunk" "$dir/high.chunk" high || fail "cannot set the quality of the $format state"
    $check set-quality "$dir/base.chunk" "$dir/low.chunk" low || fail "cannot set the quality of the $format state"
    $check put-state "$session" "$dir/high.chunk" || fail "cannot put the state into the $format session"

    $check place-audio "$session" "$input" >/dev/null || fail "cannot place the input in the $format session"
    run_ardour 180 "$dir/export.log" "${bundle_env[@]}" \
        ardour7-export -b float -o "$dir/ardour.wav" "$session_dir" "$session_name" || fail "ardour7-export ($format) failed"
    [[ -s $dir/ardour.wav ]] || fail "ardour7-export ($format) wrote no file"

    run_logged 120 "$dir/host.log" "$host" --plugin "$plugin" --load-state "$dir/high.chunk" --in "$input" \
        --out "$dir/host.wav" --rate "$rate" || fail "kolvrane-host render of the $format state failed"
    $check compare "$dir/host.wav" "$dir/ardour.wav" >"$dir/compare.txt" 2>&1 ||
        { cat "$dir/compare.txt" >&2; fail "Ardour's $format render differs from the VST 2.4 module's"; }
    run_logged 120 "$dir/low.log" "$host" --plugin "$plugin" --load-state "$dir/low.chunk" --in "$input" \
        --out "$dir/low.wav" --rate "$rate" || fail "kolvrane-host render at quality low failed"
    $check compare "$dir/low.wav" "$dir/ardour.wav" --differ-by 1e-4 >"$dir/low.txt" 2>&1 ||
        { cat "$dir/low.txt" >&2; fail "Ardour's $format render is at the start-up quality, not the restored one"; }
    local figures
    figures=$(sed -E 's/.*lag=(-?[0-9]+).*max_diff=([^ ]+).*/lag \1, max |diff| \2/' "$dir/compare.txt")
    bundle_summary+=" $format: 2 in/2 out, quality high restored on reopening, export = VST 2.4 render ($figures);"
}
check_bundle VST3 "$vst3_source"
check_bundle LV2 "$lv2_source"

# f. Summary.
summary="ardour: scanner ok (Kolvrane, 2 in/2 out, MIDI in, replacing, editor); export $(compared test_frames) frames at $rate Hz;"
summary+=" max |diff| $(compared max_diff) vs kolvrane-host (lag $(compared lag), tolerance $(compared tolerance));"
summary+=" $restored parameters restored;${bundle_summary%;}"
((ardour_retries == 0)) || summary+="; $ardour_retries Ardour crash(es) retried"
summary+="; $((SECONDS - started)) s"
echo "$summary"
if [[ -n $summary_file ]]; then
    echo "$summary" >>"$summary_file"
fi
