/*
 * Drives one VST3 or LV2 bundle through a fixed sequence. It loads the bundle, restores state,
 * applies parameter assignments and activates it, then renders to a float WAV or does a one-frame
 * silent run, and may print a report, open the editor and save state after deactivating. Rendering
 * feeds the plug-in fixed-size stereo blocks cut from the input and padded with a silent tail.
 * Each block gets only the MIDI events that fall inside it, shifted to block-relative frames.
 */
#include "BundleRun.h"

#include "EditorWindow.h"

#include "kolvrane/bundlehost/BundlePlugin.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <iterator>

namespace kolvrane::cli
{
namespace
{
using bundlehost::BundlePlugin;

// Reads the whole file as raw bytes; an empty file gives an empty vector, and only a failure to
// open throws.
std::vector<uint8_t> readStateFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot open state file " + path);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// An open failure leaves the stream failed, so write does nothing and the flush test reports it
// along with any write error.
void writeStateFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush())
        throw std::runtime_error("cannot write state file " + path);
}

// A target made only of digits is an index, so "3" selects parameters()[3]. Anything else is a
// name, searched in two passes so an exact match anywhere beats a case-insensitive one. With
// parameters "gain" and "Gain", target "Gain" gives index 1, not 0.
int findParameter(const BundlePlugin& plugin, const std::string& target)
{
    const auto& parameters = plugin.parameters();
    if (!target.empty() && target.find_first_not_of("0123456789") == std::string::npos)
    {
        const auto index = std::stoul(target);
        if (index >= parameters.size())
            throw UsageError("parameter index " + target + " is out of range (the plug-in has " +
                             std::to_string(parameters.size()) + ")");
        return static_cast<int>(index);
    }
    const auto lower = [](std::string text)
    {
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        return text;
    };
    for (const bool exact : {true, false})
        for (size_t i = 0; i < parameters.size(); ++i)
            if (exact ? parameters[i].name == target : lower(parameters[i].name) == lower(target))
                return static_cast<int>(i);
    throw UsageError("the plug-in has no parameter named \"" + target + "\" (see --info)");
}

// Prints aligned key/value lines, then one row per parameter with its index, quoted name, current
// normalized value read back from the plug-in, default and id.
void printReport(BundlePlugin& plugin, std::ostream& out)
{
    const auto field = [&](const std::string& name, const std::string& value)
    { out << std::left << std::setw(20) << (name + ":") << value << "\n"; };
    field("Format", plugin.formatName());
    field("Plug-in", plugin.pluginName());
    field("Inputs / outputs",
          std::to_string(plugin.numInputs()) + " / " + std::to_string(plugin.numOutputs()));
    field("Latency", std::to_string(plugin.latency()) + " samples");
    field("Parameters", std::to_string(plugin.parameters().size()));
    out << "Parameters:\n";
    for (size_t i = 0; i < plugin.parameters().size(); ++i)
    {
        const auto& parameter = plugin.parameters()[i];
        out << "  " << std::right << std::setw(3) << i << "  " << std::left << std::setw(24)
            << ("\"" + parameter.name + "\"") << "  " << std::fixed << std::setprecision(6)
            << plugin.getParameter(static_cast<int>(i)) << "  default " << parameter.defaultValue << "  id "
            << parameter.id << "\n";
        // Clears std::fixed after each row so later output on this stream returns to default float
        // notation; the precision of 6 stays set.
        out.unsetf(std::ios::floatfield);
    }
}

// Block by block, each block's MIDI events relative to it, as the VST 2.4 renderer does.
vsthost::AudioChannels render(BundlePlugin& plugin, const HostOptions& options,
                              const AudioFileContents& input, double sampleRate)
{
    const int64_t inputFrames =
        input.channels.empty() ? 0 : static_cast<int64_t>(input.channels.front().size());
    // 48000 input frames with a 0.5 s tail at 44100 Hz give 48000 + 22050 = 70050 frames.
    const int64_t total = inputFrames + static_cast<int64_t>(std::llround(options.tailSeconds * sampleRate));
    auto events = options.midiEvents;
    // Keeps same-frame events in command-line order and lets the single forward cursor below hand
    // them out in one pass.
    std::stable_sort(events.begin(), events.end(),
                     [](const auto& a, const auto& b) { return a.frame < b.frame; });

    const auto block = static_cast<size_t>(options.blockSize);
    vsthost::AudioChannels in(2, std::vector<float>(block)), out(2, std::vector<float>(block));
    float* inputs[2] = {in[0].data(), in[1].data()};
    float* outputs[2] = {out[0].data(), out[1].data()};
    vsthost::AudioChannels result(2, std::vector<float>(static_cast<size_t>(total)));
    size_t next = 0;
    for (int64_t start = 0; start < total; start += options.blockSize)
    {
        // The final block is shorter: with 70050 frames and blocks of 512 it starts at 69632 and
        // holds 418 frames.
        const auto frames = static_cast<int>(std::min<int64_t>(options.blockSize, total - start));
        for (size_t k = 0; k < 2; ++k)
        {
            // Both buffers are cleared each block so the tail and a short final block carry
            // silence, not samples left from the previous block.
            std::fill(in[k].begin(), in[k].end(), 0.0f);
            std::fill(out[k].begin(), out[k].end(), 0.0f);
            if (input.channels.empty())
                continue;
            // The modulo maps a mono file to both inputs and takes the first two channels of a
            // wider file.
            const auto& source = input.channels[k % input.channels.size()];
            for (int i = 0; i < frames && start + i < inputFrames; ++i)
                in[k][static_cast<size_t>(i)] = source[static_cast<size_t>(start + i)];
        }
        std::vector<bundlehost::MidiEvent> blockEvents;
        // Events are sorted and next only advances, so each event is sent once; frame 600 with
        // 512-frame blocks goes to the block at 512 as frame 88.
        for (; next < events.size() && events[next].frame < start + frames; ++next)
        {
            blockEvents.push_back(events[next]);
            blockEvents.back().frame -= start;
        }
        plugin.process(inputs, outputs, frames, blockEvents);
        for (size_t k = 0; k < 2; ++k)
            std::copy_n(out[k].begin(), frames, result[k].begin() + start);
    }
    if (next < events.size())
        std::cerr << "warning: " << events.size() - next
                  << " MIDI event(s) lie beyond the rendered length and were not sent\n";
    return result;
}
} // namespace

int runBundle(const HostOptions& options, const AudioFileContents& input, double sampleRate)
{
    // State is restored before the assignments so --set values override the state file, and both
    // happen before activate.
    auto plugin = bundlehost::loadBundle(options.pluginPath, sampleRate, options.blockSize);
    if (!options.loadStatePath.empty())
        plugin->setState(readStateFile(options.loadStatePath));
    for (const auto& assignment : options.assignments)
        plugin->setParameter(findParameter(*plugin, assignment.target), assignment.value);
    plugin->activate();

    if (options.renders())
    {
        auto output = render(*plugin, options, input, sampleRate);
        writeFloatWav(options.outputPath, output, sampleRate);
    }
    else if (options.info)
    {
        // An LV2 plug-in reports the values a state gave it only from a run.
        float silence[2][1] = {{0.0f}, {0.0f}};
        float* channels[2] = {silence[0], silence[1]};
        // The same pointers serve as input and output for one frame with no events.
        plugin->process(channels, channels, 1, {});
    }
    if (options.info)
        printReport(*plugin, std::cout);
    if (options.opensEditor())
        runEditorWindow(*plugin, {options.screenshotPath});
    // State is read only after deactivate, and an empty result throws instead of writing an empty
    // file.
    plugin->deactivate();
    if (!options.saveStatePath.empty())
    {
        const auto state = plugin->getState();
        if (state.empty())
            throw std::runtime_error("the plug-in returned no state");
        writeStateFile(options.saveStatePath, state);
    }
    return 0;
}
} // namespace kolvrane::cli
