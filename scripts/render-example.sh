#!/usr/bin/env bash
# Sets up, builds, installs the plug-in into ~/.vst (and the VST3 and LV2 bundles into ~/.vst3 and
# ~/.lv2) and renders the bundled example through it with the project's own host:
# out/bassline-drums-kolvrane.wav.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
./scripts/build.sh

# Replaces an installed bundle, keeping the settings file the plug-in wrote beside its module.
install_bundle() {
    local source=$1 target=$2 fresh="$2.new.$$" settings
    rm -rf "$fresh"
    cp -r "$source" "$fresh"
    for settings in Kolvrane.ini Contents/x86_64-linux/Kolvrane.ini; do
        [[ -f $target/$settings ]] && cp -p "$target/$settings" "$fresh/$settings"
    done
    rm -rf "$target"
    mv "$fresh" "$target"
}

mkdir -p "$HOME/.vst" "$HOME/.vst3" "$HOME/.lv2" out
install -m 0755 build/plugin/Kolvrane.so "$HOME/.vst/Kolvrane.so"
install_bundle build/plugin/Kolvrane.vst3 "$HOME/.vst3/Kolvrane.vst3"
install_bundle build/plugin/Kolvrane.lv2 "$HOME/.lv2/Kolvrane.lv2"
echo "Installed ~/.vst/Kolvrane.so, ~/.vst3/Kolvrane.vst3 and ~/.lv2/Kolvrane.lv2"

host=build/bin/kolvrane-host
"$host" --plugin "$HOME/.vst/Kolvrane.so" --info
# Parameters by the names a VST host sees (at most 15 characters: "Distortion Func").
"$host" --plugin "$HOME/.vst/Kolvrane.so" --set "Preamp=0.7" --set "Distortion Func=0.2" \
    --in examples/bassline-drums.wav --out out/bassline-drums-kolvrane.wav
echo "Rendered out/bassline-drums-kolvrane.wav"
