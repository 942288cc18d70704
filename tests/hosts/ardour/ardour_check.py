#!/usr/bin/env python3
"""Helpers for scripts/ci-ardour.sh: edit and read an Ardour 7 session file, compare renders.

Python 3 standard library only. Subcommands:
  wav-info WAV                         print the rate, channel count and length of a WAV file
  scanner-info SCANNER_OUTPUT          print the VST2Info or VST3Info attributes the scanner
                                       reported
  place-audio SESSION_FILE WAV         put WAV on the first audio playlist and set the session
                                       range to its length (the Lua API cannot import headless)
  state SESSION_FILE CHUNK_OUT         write the plug-in's stored state (the VST 2.4 chunk, the
                                       VST3 component state, the decoded LV2 state string: one
                                       document) and print its parameters
  put-state SESSION_FILE CHUNK_IN      store CHUNK_IN as the plug-in's state in the session, in
                                       the plug-in's format
  set-quality CHUNK_IN CHUNK_OUT LEVEL the same state at another quality level
  compare REFERENCE.wav TEST.wav       align TEST to REFERENCE and print the largest difference
"""

import argparse
import base64
import math
import re
import shutil
import struct
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

# Ardour 7 keeps timeline positions in superclock ticks ("a" prefix in the session file).
SUPERCLOCK_RATE = 282240000

# IDs for the objects added here: far above what a fresh session hands out.
FIRST_ADDED_ID = 900000


class CheckError(Exception):
    pass


# --- WAV -----------------------------------------------------------------------------------

WAVE_FORMAT_PCM = 1
WAVE_FORMAT_IEEE_FLOAT = 3
WAVE_FORMAT_EXTENSIBLE = 0xFFFE


def read_wav(path):
    """Returns (rate, channels as lists of floats). PCM 16/24/32-bit and IEEE float 32/64."""
    data = Path(path).read_bytes()
    if len(data) < 12 or data[0:4] != b"RIFF" or data[8:12] != b"WAVE":
        raise CheckError(f"{path}: not a RIFF/WAVE file")
    fmt = None
    samples = None
    offset = 12
    while offset + 8 <= len(data):
        chunk_id = data[offset : offset + 4]
        (size,) = struct.unpack_from("<I", data, offset + 4)
        body = data[offset + 8 : offset + 8 + size]
        if chunk_id == b"fmt ":
            fmt = body
        elif chunk_id == b"data":
            samples = body
        offset += 8 + size + (size & 1)
    if fmt is None or samples is None:
        raise CheckError(f"{path}: no fmt or data chunk")

    tag, channels, rate, _, _, bits = struct.unpack_from("<HHIIHH", fmt, 0)
    if tag == WAVE_FORMAT_EXTENSIBLE and len(fmt) >= 26:
        (tag,) = struct.unpack_from("<H", fmt, 24)  # first two bytes of the sub-format GUID
    frame_bytes = channels * bits // 8
    frames = len(samples) // frame_bytes
    count = frames * channels

    if tag == WAVE_FORMAT_IEEE_FLOAT and bits in (32, 64):
        values = struct.unpack_from(f"<{count}{'f' if bits == 32 else 'd'}", samples, 0)
    elif tag == WAVE_FORMAT_PCM and bits in (16, 32):
        scale = 1.0 / (1 << (bits - 1))
        raw = struct.unpack_from(f"<{count}{'h' if bits == 16 else 'i'}", samples, 0)
        values = [v * scale for v in raw]
    elif tag == WAVE_FORMAT_PCM and bits == 24:
        scale = 1.0 / (1 << 23)
        values = [
            int.from_bytes(samples[i : i + 3], "little", signed=True) * scale for i in range(0, count * 3, 3)
        ]
    else:
        raise CheckError(f"{path}: unsupported WAV format {tag}, {bits} bits")
    return rate, [list(values[c::channels]) for c in range(channels)]


def wav_shape(path):
    """(rate, channels, frames) from the header alone."""
    rate, channels = read_wav(path)
    return rate, len(channels), len(channels[0]) if channels else 0


def wav_info(args):
    rate, channels, frames = wav_shape(args.wav)
    print(f"rate={rate} channels={channels} frames={frames}")


# --- scanner ---------------------------------------------------------------------------------


def scanner_info(args):
    text = Path(args.output).read_text(errors="replace")
    match = re.search(r"<VST[23]Info\b[^>]*>", text)
    if not match:
        raise CheckError("the scanner printed no <VST2Info> or <VST3Info> element")
    element = ET.fromstring(match.group(0).rstrip(">").rstrip("/") + "/>")
    for key, value in element.attrib.items():
        print(f"{key}={value}")


# --- session file ----------------------------------------------------------------------------


def superclock(frames, rate):
    ticks = frames * SUPERCLOCK_RATE
    if ticks % rate:
        raise CheckError(f"{rate} Hz does not divide Ardour's superclock rate")
    return f"a{ticks // rate}"


def load_session(path):
    tree = ET.parse(path)
    root = tree.getroot()
    if root.tag != "Session":
        raise CheckError(f"{path}: not an Ardour session file")
    return tree, root


def child(root, tag):
    node = root.find(tag)
    if node is None:
        node = ET.SubElement(root, tag)
    return node


def session_audio_dir(session_dir):
    """Ardour names the interchange folder after the session folder, not the session, and
    stops with a fatal error when it finds more than one."""
    folders = [p for p in (session_dir / "interchange").iterdir() if p.is_dir()]
    if len(folders) != 1:
        raise CheckError(f"{session_dir}/interchange: expected one folder, found {len(folders)}")
    audio_dir = folders[0] / "audiofiles"
    audio_dir.mkdir(exist_ok=True)
    return audio_dir


def place_audio(args):
    session_file = Path(args.session)
    tree, root = load_session(session_file)
    rate, channels, frames = wav_shape(args.wav)
    session_rate = int(root.get("sample-rate", "0"))
    if rate != session_rate:
        raise CheckError(f"{args.wav} is {rate} Hz, the session {session_rate} Hz")
    if channels != 2:
        raise CheckError(f"{args.wav} has {channels} channels; the track is stereo")

    # The file becomes one of the session's own sources, as an import would leave it.
    audio_dir = session_audio_dir(session_file.parent)
    file_name = Path(args.wav).name
    shutil.copyfile(args.wav, audio_dir / file_name)

    playlist = root.find("./Playlists/Playlist[@type='audio']")
    if playlist is None:
        raise CheckError("the session has no audio playlist (no audio track?)")

    source_ids = [str(FIRST_ADDED_ID + c) for c in range(channels)]
    sources = child(root, "Sources")
    for c, source_id in enumerate(source_ids):
        ET.SubElement(
            sources,
            "Source",
            {
                "name": file_name,
                "type": "audio",
                "flags": "",
                "id": source_id,
                "captured-for": "",
                "channel": str(c),
                "origin": file_name,
                "gain": "1",
            },
        )

    end = superclock(frames, rate)
    length = f"{end}@a0"  # a duration is stored with the position it starts from
    region = {
        "name": Path(file_name).stem,
        "id": str(FIRST_ADDED_ID + 100),
        "type": "audio",
        "position": "a0",
        "start": "a0",
        "length": length,
        "sync-position": "a0",
        "channels": str(channels),
        "muted": "0",
        "opaque": "1",
        "whole-file": "0",
        "external": "0",
        "scale-amplitude": "1",
        "envelope-active": "0",
        # No fades: the render must be the plug-in's output sample for sample.
        "default-fade-in": "0",
        "default-fade-out": "0",
        "fade-in-active": "0",
        "fade-out-active": "0",
        "layering-index": "0",
    }
    for c, source_id in enumerate(source_ids):
        region[f"source-{c}"] = source_id
        region[f"master-source-{c}"] = source_id
    ET.SubElement(playlist, "Region", region)

    locations = child(root, "Locations")
    ET.SubElement(
        locations,
        "Location",
        {
            "id": str(FIRST_ADDED_ID + 200),
            "name": "session",
            "start": "a0",
            "end": end,
            "flags": "IsSessionRange",
            "locked": "0",
            "timestamp": "0",
            "cue": "0",
        },
    )
    tree.write(session_file, encoding="UTF-8", xml_declaration=True)
    print(f"frames={frames} rate={rate}")


PLUGIN_TYPES = ("lxvst", "vst3", "lv2")


def plugin_processor(root):
    processors = [p for p in root.iter("Processor") if p.get("type") in PLUGIN_TYPES]
    if len(processors) != 1:
        raise CheckError(f"expected one plug-in processor in the session, found {len(processors)}")
    return processors[0]


# JUCE's own text form of a memory block, in which its LV2 wrapper stores the state: the size, a
# dot, then six bits a character, lowest bits first.
JUCE_BASE64 = ".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+"


def juce_base64_decode(text):
    size_text, _, body = text.partition(".")
    size = int(size_text)
    bits = 0
    count = 0
    out = bytearray()
    for character in body:
        value = JUCE_BASE64.find(character)
        if value < 0:
            continue
        bits |= value << count
        count += 6
        while count >= 8 and len(out) < size:
            out.append(bits & 0xFF)
            bits >>= 8
            count -= 8
    if len(out) != size:
        raise CheckError(f"the LV2 state string holds {len(out)} of its {size} bytes")
    return bytes(out)


def juce_base64_encode(data):
    characters = []
    bits = 0
    count = 0
    for byte in data:
        bits |= byte << count
        count += 8
        while count >= 6:
            characters.append(JUCE_BASE64[bits & 0x3F])
            bits >>= 6
            count -= 6
    if count:
        characters.append(JUCE_BASE64[bits & 0x3F])
    return f"{len(data)}." + "".join(characters)


# Ardour keeps a VST3 state as a VST3 preset: "VST3", version, class id, the offset of a chunk
# list whose "Comp" entry is the component's state.
def vst3_component_state(preset):
    if preset[:4] != b"VST3" or len(preset) < 48:
        raise CheckError("the stored VST3 state is not a VST3 preset")
    (list_offset,) = struct.unpack_from("<q", preset, 40)
    if preset[list_offset : list_offset + 4] != b"List":
        raise CheckError("the VST3 preset has no chunk list")
    (entries,) = struct.unpack_from("<i", preset, list_offset + 4)
    for k in range(entries):
        entry = list_offset + 8 + 20 * k
        chunk_id = preset[entry : entry + 4]
        offset, size = struct.unpack_from("<qq", preset, entry + 4)
        if chunk_id == b"Comp":
            return preset[offset : offset + size]
    raise CheckError("the VST3 preset has no component state")


def vst3_preset(class_id, component_state):
    header = b"VST3" + struct.pack("<i", 1) + class_id
    list_offset = 48 + len(component_state)
    chunk_list = b"List" + struct.pack("<i", 1) + b"Comp" + struct.pack("<qq", 48, len(component_state))
    return header + struct.pack("<q", list_offset) + component_state + chunk_list


def lv2_state_file(session_file, processor):
    element = processor.find("./lv2")
    if element is None or not element.get("state-dir"):
        raise CheckError("the session stores no LV2 state folder for the plug-in")
    return Path(session_file).parent / "plugins" / processor.get("id") / element.get("state-dir") / "state.ttl"


LV2_STATE_STRING = re.compile(r'(<[^>]*:StateString>\s*")([^"]*)(")')


def read_state(session_file, processor):
    kind = processor.get("type")
    if kind == "lv2":
        match = LV2_STATE_STRING.search(lv2_state_file(session_file, processor).read_text())
        if not match:
            raise CheckError("the LV2 state holds no StateString")
        return juce_base64_decode(match.group(2))
    chunk = processor.find(f"./{kind}/chunk")
    if chunk is None or not (chunk.text or "").strip():
        raise CheckError("the session stores no chunk for the plug-in (effGetChunk unused?)")
    data = base64.b64decode(chunk.text.strip(), validate=True)
    return vst3_component_state(data) if kind == "vst3" else data


def state(args):
    _, root = load_session(args.session)
    processor = plugin_processor(root)
    data = read_state(args.session, processor)
    Path(args.chunk).write_bytes(data)
    print(f"chunk={len(data)}")
    for control in processor.findall("./Controllable[@parameter]"):
        if control.get("value") is not None:
            print(f"param {control.get('parameter')} {control.get('value')} {control.get('name')}")


def put_state(args):
    session_file = Path(args.session)
    tree, root = load_session(session_file)
    processor = plugin_processor(root)
    data = Path(args.chunk).read_bytes()
    kind = processor.get("type")
    if kind == "lv2":
        state_file = lv2_state_file(session_file, processor)
        text, replaced = LV2_STATE_STRING.subn(
            lambda m: m.group(1) + juce_base64_encode(data) + m.group(3), state_file.read_text(), count=1
        )
        if not replaced:
            raise CheckError("the LV2 state holds no StateString")
        state_file.write_text(text)
        return
    chunk = processor.find(f"./{kind}/chunk")
    if chunk is None:
        raise CheckError("the session stores no chunk for the plug-in")
    if kind == "vst3":
        data = vst3_preset(processor.get("unique-id").encode(), data)
    chunk.text = base64.b64encode(data).decode()
    tree.write(session_file, encoding="UTF-8", xml_declaration=True)


def set_quality(args):
    data = Path(args.chunk_in).read_bytes()
    if data[:4] != b"VC2!":
        raise CheckError("not a state chunk")
    (length,) = struct.unpack_from("<I", data, 4)
    text = data[8 : 8 + length].rstrip(b"\0").decode()
    text, replaced = re.subn(r'(<UniqueData\b[^>]*\bquality=")[^"]*(")', rf"\g<1>{args.level}\g<2>", text, count=1)
    if not replaced:
        raise CheckError("the state has no quality")
    body = text.encode() + b"\0"
    Path(args.chunk_out).write_bytes(b"VC2!" + struct.pack("<I", len(body)) + body + b"\0")


# --- render comparison -------------------------------------------------------------------------


def difference_at(reference, test, lag, frames):
    """The largest difference between REFERENCE[i] and TEST[i + LAG] over FRAMES frames from the
    first frame both have."""
    worst = 0.0
    start = max(0, -lag)
    for ref_channel, test_channel in zip(reference, test):
        for i in range(start, start + frames):
            d = abs(ref_channel[i] - test_channel[i + lag])
            if d > worst:
                worst = d
    return worst


def find_lag(reference, test, max_lag):
    """The offset of REFERENCE inside TEST: the first sample of real signal, matched by value. A
    host that compensates a latency the reference carries puts TEST ahead: a negative lag."""
    ref = reference[0]
    onset = next((i for i, v in enumerate(ref) if abs(v) > 1e-4), None)
    if onset is None:
        raise CheckError("the reference render is silent")
    # Inside the signal, far enough from the start for a test that runs ahead.
    probe = onset + min(1024, (len(ref) - onset) // 4)
    window = ref[probe : probe + 64]
    best_lag, best_error = None, math.inf
    for lag in range(-min(max_lag, probe), max_lag + 1):
        segment = test[0][probe + lag : probe + lag + len(window)]
        if len(segment) < len(window):
            break
        error = max(abs(a - b) for a, b in zip(window, segment))
        if error < best_error:
            best_lag, best_error = lag, error
    return best_lag


def float32_ulp(value):
    """The spacing of float32 values at the magnitude of VALUE."""
    _, exponent = math.frexp(value)
    return math.ldexp(1.0, exponent - 24)


def compare(args):
    ref_rate, reference = read_wav(args.reference)
    test_rate, test = read_wav(args.test)
    if ref_rate != test_rate:
        raise CheckError(f"sample rates differ: {ref_rate} vs {test_rate}")
    if len(reference) != len(test):
        raise CheckError(f"channel counts differ: {len(reference)} vs {len(test)}")
    lag = find_lag(reference, test, args.max_lag)
    frames = min(len(reference[0]), len(test[0]) - lag) - max(0, -lag)
    if frames < len(reference[0]) - args.max_lag:
        raise CheckError(f"the test render is short: {len(test[0])} frames for {len(reference[0])}")
    worst = difference_at(reference, test, lag, frames)
    peak = max(max(abs(v) for v in channel) for channel in reference)
    tolerance = args.tolerance if args.tolerance is not None else float32_ulp(peak) * args.ulps
    print(
        f"lag={lag} frames={frames} test_frames={len(test[0])} max_diff={worst:.3g} "
        f"tolerance={tolerance:.3g} peak={peak:.3g}"
    )
    if args.differ_by is not None:
        if worst < args.differ_by:
            raise CheckError(f"renders are alike ({worst:.3g} < {args.differ_by:g}); expected them to differ")
    elif worst > tolerance:
        raise CheckError(f"renders differ by {worst:.3g} (tolerance {tolerance:.3g}) at lag {lag}")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    commands = parser.add_subparsers(dest="command", required=True)

    p = commands.add_parser("scanner-info")
    p.add_argument("output")
    p.set_defaults(run=scanner_info)

    p = commands.add_parser("wav-info")
    p.add_argument("wav")
    p.set_defaults(run=wav_info)

    p = commands.add_parser("place-audio")
    p.add_argument("session")
    p.add_argument("wav")
    p.set_defaults(run=place_audio)

    p = commands.add_parser("state")
    p.add_argument("session")
    p.add_argument("chunk")
    p.set_defaults(run=state)

    p = commands.add_parser("put-state")
    p.add_argument("session")
    p.add_argument("chunk")
    p.set_defaults(run=put_state)

    p = commands.add_parser("set-quality")
    p.add_argument("chunk_in")
    p.add_argument("chunk_out")
    p.add_argument("level", choices=["low", "medium", "high", "highest"])
    p.set_defaults(run=set_quality)

    p = commands.add_parser("compare")
    p.add_argument("reference")
    p.add_argument("test")
    p.add_argument("--max-lag", type=int, default=8192)
    p.add_argument("--tolerance", type=float, help="largest allowed difference (default: --ulps)")
    p.add_argument("--ulps", type=float, default=8.0, help="tolerance in float32 steps at the peak")
    p.add_argument("--differ-by", type=float, help="fail unless the renders differ by at least this")
    p.set_defaults(run=compare)

    args = parser.parse_args()
    try:
        args.run(args)
    except (CheckError, OSError, ET.ParseError, ValueError) as error:
        print(f"ardour_check {args.command}: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
