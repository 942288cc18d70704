// The VST3 and LV2 builds against the VST 2.4 build, each loaded through its own interface: the
// same parameters, the same audio at every quality, and one state document for all three.
#include "FormatTestSupport.h"
#include "kolvrane/bundlehost/BundlePlugin.h"
#include "kolvrane/vsthost/OfflineRenderer.h"
#include "kolvrane/vsthost/VstPlugin.h"
#include "../support/StateChunk.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kolvrane;

namespace
{
constexpr double rate = formats::testRate;
constexpr int blockSize = formats::testBlockSize;
const char* const lv2UriPrefix = "https://quarry-audio-works.example/plugins/kolvrane:";

// Away from the start-up state: Preamp, Filter 1 Type and Cutoff, Output Volume, Distortion
// Function, and a filter in the post bank.
const std::vector<std::pair<int, float>> settings = {{1, 0.7f},  {4, 0.25f}, {6, 0.3f},
                                                     {15, 1.0f}, {19, 0.3f}, {20, 0.4f}};

using formats::loadLv2;
using formats::loadVst3;

std::vector<uint8_t> qualityState(const std::string& level)
{
    return wrapStateText("<PluginState application=\"Kolvrane\"><UniqueData quality=\"" + level +
                         "\"/></PluginState>");
}

// A bass line with a click track, one second: enough to drive every band and the shaper.
vsthost::AudioChannels music()
{
    vsthost::AudioChannels channels(2, std::vector<float>(static_cast<size_t>(rate)));
    for (size_t i = 0; i < channels[0].size(); ++i)
    {
        const double t = static_cast<double>(i) / rate;
        const double bass = 0.6 * std::sin(2.0 * M_PI * 55.0 * t) * (1.0 - std::fmod(t * 4.0, 1.0));
        const double click = std::fmod(t * 8.0, 1.0) < 0.002 ? 0.8 : 0.0;
        channels[0][i] = static_cast<float>(bass + click);
        channels[1][i] = static_cast<float>(0.8 * bass - click);
    }
    return channels;
}

vsthost::AudioChannels renderBundle(bundlehost::BundlePlugin& plugin, const vsthost::AudioChannels& input)
{
    const size_t frames = input[0].size();
    vsthost::AudioChannels output(2, std::vector<float>(frames));
    std::vector<float> in[2] = {std::vector<float>(blockSize), std::vector<float>(blockSize)};
    std::vector<float> out[2] = {std::vector<float>(blockSize), std::vector<float>(blockSize)};
    float* inputs[2] = {in[0].data(), in[1].data()};
    float* outputs[2] = {out[0].data(), out[1].data()};
    for (size_t start = 0; start < frames; start += blockSize)
    {
        const size_t count = std::min<size_t>(blockSize, frames - start);
        for (size_t k = 0; k < 2; ++k)
            std::copy_n(input[k].begin() + static_cast<long>(start), count, in[k].begin());
        plugin.process(inputs, outputs, static_cast<int>(count), {});
        for (size_t k = 0; k < 2; ++k)
            std::copy_n(out[k].begin(), count, output[k].begin() + static_cast<long>(start));
    }
    return output;
}

float largestDifference(const vsthost::AudioChannels& a, const vsthost::AudioChannels& b)
{
    float worst = 0.0f;
    for (size_t k = 0; k < 2; ++k)
        for (size_t i = 0; i < a[k].size(); ++i)
            worst = std::max(worst, std::abs(a[k][i] - b[k][i]));
    return worst;
}

std::string stateDocument(const std::vector<uint8_t>& chunk)
{
    // The envelope's length counts the terminator.
    EXPECT_GE(chunk.size(), 9u);
    const uint32_t length = chunk[4] | chunk[5] << 8 | chunk[6] << 16 | static_cast<uint32_t>(chunk[7]) << 24;
    EXPECT_EQ(std::string(chunk.begin(), chunk.begin() + 4), "VC2!");
    return std::string(chunk.begin() + 8, chunk.begin() + 8 + length - 1);
}
} // namespace

TEST(PluginFormats, SameParametersUnderStableIdentifiers)
{
    auto vst2 = vsthost::VstPlugin::load(formats::vst2Path());
    auto lv2 = loadLv2();
    auto vst3 = loadVst3();
    ASSERT_EQ(lv2->parameters().size(), 22u);
    ASSERT_EQ(vst3->parameters().size(), 22u);
    EXPECT_EQ(lv2->numInputs(), 2);
    EXPECT_EQ(lv2->numOutputs(), 2);

    // Hosts keep these in their projects: they may never change.
    const char* const lv2Ids[] = {"dynamics",           "preamp",
                                  "threshold",          "shape",
                                  "filter1Type",        "filter1Route",
                                  "filter1Cutoff",      "filter1Resonance",
                                  "filter1Volume",      "filter2Type",
                                  "filter2Route",       "filter2Cutoff",
                                  "filter2Resonance",   "filter2Volume",
                                  "filter3Type",        "filter3Route",
                                  "filter3Cutoff",      "filter3Resonance",
                                  "filter3Volume",      "outputVolume",
                                  "distortionFunction", "fx"};
    for (int i = 0; i < 22; ++i)
    {
        SCOPED_TRACE("parameter " + std::to_string(i));
        const auto& inLv2 = lv2->parameters()[static_cast<size_t>(i)];
        const auto& inVst3 = vst3->parameters()[static_cast<size_t>(i)];
        EXPECT_EQ(inLv2.id, lv2UriPrefix + std::string(lv2Ids[i]));
        EXPECT_EQ(inVst3.id, std::to_string(i));
        EXPECT_EQ(inLv2.minimum, 0.0f);
        EXPECT_EQ(inLv2.maximum, 1.0f);
        // The VST 2.4 interface cuts names at 15 characters; the others carry them whole.
        EXPECT_EQ(inLv2.name, inVst3.name);
        EXPECT_EQ(inLv2.name.substr(0, 15), vst2->parameterName(i));
        // The defaults are what a new instance starts with.
        EXPECT_FLOAT_EQ(inLv2.defaultValue, vst2->getParameter(i));
        EXPECT_FLOAT_EQ(inVst3.defaultValue, vst2->getParameter(i));
    }
    EXPECT_EQ(lv2->parameters()[21].name, "FX");
    EXPECT_EQ(vst3->parameters()[7].name, "Filter 1 Reso/Bandwidth");
}

// A state restored after the plug-in was prepared must play at its own quality: JUCE's LV2
// wrapper prepares only when instantiated, and VST3 hosts need not prepare again after a restore.
TEST(PluginFormats, SameAudioAtEveryQualityWithTheStateRestoredWhilePrepared)
{
    const auto input = music();
    const std::pair<const char*, int> qualities[] = {
        {"low", 0}, {"medium", 17}, {"high", 17}, {"highest", 17}};
    for (const auto& [level, latency] : qualities)
    {
        SCOPED_TRACE(level);
        auto vst2 = vsthost::VstPlugin::load(formats::vst2Path());
        vst2->setSampleRate(static_cast<float>(rate));
        vst2->setBlockSize(blockSize);
        vst2->setChunk(qualityState(level));
        for (const auto& [index, value] : settings)
            vst2->setParameter(index, value);
        vst2->resume();
        const auto reference = vsthost::OfflineRenderer(*vst2, blockSize).render(input, {}).output;
        ASSERT_EQ(vst2->initialDelay(), latency);

        auto lv2 = loadLv2();
        auto vst3 = loadVst3();
        vst3->activate();
        for (auto* plugin : {lv2.get(), vst3.get()})
        {
            SCOPED_TRACE(plugin->formatName());
            plugin->setState(qualityState(level));
            for (const auto& [index, value] : settings)
                plugin->setParameter(index, value);
            plugin->activate();
            const auto output = renderBundle(*plugin, input);
            EXPECT_EQ(plugin->latency(), latency);
            EXPECT_LE(largestDifference(reference, output), 1e-6f);
        }
    }
}

TEST(PluginFormats, StateSavedInOneFormatRestoresInTheOthers)
{
    auto lv2 = loadLv2();
    lv2->setState(qualityState("highest"));
    for (const auto& [index, value] : settings)
        lv2->setParameter(index, value);
    lv2->activate();
    float silence[2][64] = {};
    float* channels[2] = {silence[0], silence[1]};
    lv2->process(channels, channels, 64, {}); // the values arrive with the next run
    const auto fromLv2 = lv2->getState();
    const std::string document = stateDocument(fromLv2);
    EXPECT_NE(document.find("<PluginState"), std::string::npos);
    EXPECT_NE(document.find("quality=\"highest\""), std::string::npos);

    auto vst3 = loadVst3();
    vst3->activate();
    vst3->setState(fromLv2);
    auto vst2 = vsthost::VstPlugin::load(formats::vst2Path());
    vst2->setChunk(fromLv2);
    for (const auto& [index, value] : settings)
    {
        EXPECT_FLOAT_EQ(vst3->getParameter(index), value) << index;
        EXPECT_FLOAT_EQ(vst2->getParameter(index), value) << index;
    }
    EXPECT_EQ(vst3->latency(), 17);

    // The VST3 state is the same document, followed by the wrapper's own few bytes; the other
    // formats read it as it is.
    const auto fromVst3 = vst3->getState();
    EXPECT_EQ(stateDocument(fromVst3), document);
    auto secondLv2 = loadLv2();
    secondLv2->setState(fromVst3);
    EXPECT_EQ(stateDocument(secondLv2->getState()), document);
    EXPECT_EQ(stateDocument(vst2->getChunk()), document);
}

// LV2 passes program changes on as MIDI: they select presets as in the VST 2.4 build.
TEST(PluginFormats, ProgramChangesSelectPresetsInLv2)
{
    auto plugin = loadLv2();
    plugin->activate();
    float silence[2][64] = {};
    float* channels[2] = {silence[0], silence[1]};
    plugin->process(channels, channels, 64, {{0, 0xC2, 5, 0}});
    EXPECT_NE(stateDocument(plugin->getState()).find("<PresetsState currentPreset=\"5\""), std::string::npos);
}

// VST3 hosts deliver control changes through the wrapper's controller parameters (the host asks
// the controller's MIDI mapping), LV2 hosts as MIDI events: both reach the MIDI control map.
TEST(PluginFormats, ControlChangesReachTheMidiControlMap)
{
    const auto mapped =
        wrapStateText("<PluginState application=\"Kolvrane\"><MidiControlMap name=\"Kolvrane\">"
                      "<assign param=\"Preamp\" CC=\"7\"/></MidiControlMap></PluginState>");
    for (auto* load : {+[] { return loadLv2(); }, +[] { return loadVst3(); }})
    {
        auto plugin = load();
        SCOPED_TRACE(plugin->formatName());
        plugin->activate();
        plugin->setState(mapped);
        float silence[2][64] = {};
        float* channels[2] = {silence[0], silence[1]};
        plugin->process(channels, channels, 64, {{0, 0xB3, 7, 127}});
        EXPECT_NE(stateDocument(plugin->getState()).find("name=\"Preamp\" value=\"1\""), std::string::npos);
    }
}
