// kolvrane-host: the project's command-line VST 2.4 host. See helpText() in CommandLine.cpp.
#include "AudioFiles.h"
#if KOLVRANE_HOST_BUNDLES
#include "BundleRun.h"
#include "kolvrane/bundlehost/BundlePlugin.h"
#endif
#include "CommandLine.h"
#include "EditorWindow.h"
#include "PluginReport.h"

#include "kolvrane/vsthost/OfflineRenderer.h"
#include "kolvrane/vsthost/VstPlugin.h"

#include <cmath>
#include <fstream>
#include <iostream>
#include <iterator>

namespace kolvrane::cli
{
namespace
{

// Used only when neither --sample-rate nor an input file gives a rate.
constexpr double defaultSampleRate = 44100.0;

std::vector<uint8_t> readBinaryFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot open state file " + path);
    // Reads the whole file as bytes. An empty file gives an empty vector, which is passed on to
    // setChunk as it is.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBinaryFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    // The file is truncated so a shorter state does not leave old bytes behind. If the open fails,
    // the stream stays failed and the flush check below reports it.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush())
        throw std::runtime_error("cannot write state file " + path);
}

int32_t resolveParameter(vsthost::VstPlugin& plugin, const std::string& target)
{
    // Digits only means an index; anything else is looked up as a parameter name. For example, "3"
    // selects parameter 3, while "Cutoff" goes to findParameter.
    if (target.find_first_not_of("0123456789") == std::string::npos)
    {
        const long index = std::stol(target);
        // Only the upper bound needs checking, because a string of digits cannot be negative.
        if (index >= plugin.numParams())
            throw UsageError("parameter index " + target + " is out of range (the plug-in has " +
                             std::to_string(plugin.numParams()) + ")");
        return static_cast<int32_t>(index);
    }
    if (const auto index = plugin.findParameter(target))
        return *index;
    throw UsageError("the plug-in has no parameter named \"" + target + "\" (see --info)");
}

void applyAssignments(vsthost::VstPlugin& plugin, const std::vector<ParameterAssignment>& assignments)
{
    // Assignments are applied in command-line order, so a later one for the same parameter wins.
    for (const auto& assignment : assignments)
        plugin.setParameter(resolveParameter(plugin, assignment.target), assignment.value);
}

// The output file is stereo: a mono plug-in output goes to both sides, outputs past two are dropped.
vsthost::AudioChannels toStereo(vsthost::AudioChannels output)
{
    // Example: one output becomes the same channel on left and right, and four outputs keep only
    // the first two.
    if (output.empty())
        throw std::runtime_error("the plug-in has no outputs");
    if (output.size() == 1)
        output.push_back(output.front());
    output.resize(2);
    return output;
}

void render(vsthost::VstPlugin& plugin, const HostOptions& options, const AudioFileContents& input,
            double rate)
{
    vsthost::OfflineRenderer renderer(plugin, options.blockSize);
    // The tail is rounded to whole frames. For example, 1.5 s at 44100 Hz gives 66150 frames
    // rendered after the input ends.
    const auto tailFrames = static_cast<int64_t>(std::llround(options.tailSeconds * rate));
    auto result = renderer.render(input.channels, options.midiEvents, tailFrames);
    // Events timed past the input plus the tail are counted by the renderer rather than sent. Here
    // they only produce a warning; the render still succeeds.
    if (result.eventsOutsideRender > 0)
        std::cerr << "warning: " << result.eventsOutsideRender
                  << " MIDI event(s) lie beyond the rendered length and were not sent\n";
    writeFloatWav(options.outputPath, toStereo(std::move(result.output)), rate);
}

int run(const HostOptions& options)
{
    AudioFileContents input;
    // The input is read first because its sample rate feeds the rate chosen below.
    if (options.renders())
        input = readAudioFile(options.inputPath);
    // Order of precedence: the --sample-rate option, then the input file's rate, then 44.1 kHz.
    // For example, with no option and a 48000 Hz WAV, the rate is 48000.
    const double rate =
        options.sampleRate.value_or(input.sampleRate > 0.0 ? input.sampleRate : defaultSampleRate);
#if KOLVRANE_HOST_BUNDLES
    // Bundles take their own path and return here, so none of the VST 2 steps below run for them.
    if (bundlehost::isBundlePath(options.pluginPath))
        return runBundle(options, input, rate);
#endif

    auto plugin = vsthost::VstPlugin::load(options.pluginPath);
    // The rate and block size are set before the state is loaded and before resume, while the
    // plug-in is still suspended.
    plugin->setSampleRate(static_cast<float>(rate));
    plugin->setBlockSize(options.blockSize);
    if (!options.loadStatePath.empty())
        plugin->setChunk(readBinaryFile(options.loadStatePath));
    // Assignments come after the loaded state, so they overwrite any value the state chunk set for
    // the same parameter.
    applyAssignments(*plugin, options.assignments);
    // The plug-in is resumed once, and the report, the render and the editor all run while it is
    // resumed.
    plugin->resume();

    if (options.info)
        printPluginReport(*plugin, std::cout);
    if (options.renders())
        render(*plugin, options, input, rate);
    if (options.opensEditor())
        runEditorWindow(*plugin, {options.screenshotPath});
    // The state is read after suspend, so it reflects the plug-in after the render and any editing
    // in the window.
    plugin->suspend();

    if (!options.saveStatePath.empty())
    {
        const auto state = plugin->getChunk();
        // An empty chunk is an error rather than an empty file, so --save-state never writes a
        // zero-byte state.
        if (state.empty())
            throw std::runtime_error("the plug-in returned no state chunk");
        writeBinaryFile(options.saveStatePath, state);
    }
    return 0;
}

} // namespace
} // namespace kolvrane::cli

int main(int argc, char* argv[])
{
    using namespace kolvrane::cli;
    try
    {
        // argv[0], the program name, is left out of the parsed arguments.
        const HostOptions options = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
        if (options.help)
        {
            std::cout << helpText();
            return 0;
        }
        return run(options);
    }
    catch (const UsageError& error)
    {
        std::cerr << "kolvrane-host: " << error.what() << "\n(see kolvrane-host --help)\n";
        // Exit status 2 is for command-line mistakes, which also get a pointer to --help. Every
        // other failure exits with 1.
        return 2;
    }
    catch (const std::exception& error)
    {
        std::cerr << "kolvrane-host: " << error.what() << "\n";
        return 1;
    }
}
