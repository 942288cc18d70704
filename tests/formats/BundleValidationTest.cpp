// The validation suite's main checks over the VST3 and LV2 builds, through their own interfaces:
// noise at several rates, block sizes and qualities with random values, automation written from
// another thread while audio runs in small blocks, nothing non-finite or subnormal out, exact
// zeros after silence, no allocation while processing, and a state that comes back identical.
#include "FormatTestSupport.h"
#include "../framework/AllocationCounter.h"
#include "../support/StateChunk.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <random>
#include <thread>

using kolvrane::bundlehost::BundlePlugin;

namespace
{
using Loader = std::function<std::unique_ptr<BundlePlugin>(double, int)>;

// Pairs a label with a loader that takes the sample rate and the largest block size. The label
// goes into every trace and decides whether the VST3 allocation allowance applies.
struct Format
{
    const char* name;
    Loader load;
};

// Every test loops over this table, so each check runs for LV2 first and then for VST3, and the
// SCOPED_TRACE names the format of a failure.
const Format formatsUnderTest[] = {{"LV2", [](double r, int b) { return formats::loadLv2(r, b); }},
                                   {"VST3", [](double r, int b) { return formats::loadVst3(r, b); }}};

// Builds a state document that sets only the quality, and it reaches the plug-in through setState
// like any saved state. quality indexes names directly, so it must lie in 0 to 3, where 0 is low
// and 3 is highest.
std::vector<uint8_t> qualityState(int quality)
{
    static const char* const names[] = {"low", "medium", "high", "highest"};
    return wrapStateText(std::string("<PluginState application=\"Kolvrane\"><UniqueData quality=\"") +
                         names[quality] + "\"/></PluginState>");
}

// Writes a fresh uniform value in [0, 1) to each parameter, in index order. A generator with the
// same seed therefore gives the same settings every run.
void randomise(BundlePlugin& plugin, std::minstd_rand& random)
{
    std::uniform_real_distribution<float> value(0.0f, 1.0f);
    for (int index = 0; index < static_cast<int>(plugin.parameters().size()); ++index)
        plugin.setParameter(index, value(random));
}

// Drives an instance as an audio thread does, with buffers sized once; counts what it sees.
class Driver
{
public:
    // Both channel pairs are sized once to maxBlock. process must never be asked for more frames
    // than that, and it allocates no buffers around the counted call.
    Driver(BundlePlugin& plugin, int maxBlock)
        : plugin(plugin), in(2, std::vector<float>(static_cast<size_t>(maxBlock))),
          out(2, std::vector<float>(static_cast<size_t>(maxBlock)))
    {
    }

    // Fills the first frames of each input with uniform noise in [-level, level], or with exact
    // zeros when level is 0, then runs one block. Only those first frames of the output are
    // checked.
    void process(int frames, float level)
    {
        std::uniform_real_distribution<float> sample(-level, level);
        for (auto& channel : in)
            for (int i = 0; i < frames; ++i)
                channel[static_cast<size_t>(i)] = level > 0.0f ? sample(random) : 0.0f;
        // Every output sample is set to NaN before the call, so any sample the plug-in leaves
        // unwritten is counted as invalid.
        for (auto& channel : out)
            std::fill(channel.begin(), channel.end(), std::numeric_limits<float>::quiet_NaN());
        float* inputs[2] = {in[0].data(), in[1].data()};
        float* outputs[2] = {out[0].data(), out[1].data()};
        {
            // The counter spans only the process call, so filling the buffers and checking the
            // output are never counted.
            AllocationCounter counter;
            plugin.process(inputs, outputs, frames, {});
            allocations += counter.count();
        }
        // silent is recomputed for each block. It stays true only if every checked sample in both
        // channels equals 0.0f, so even a residue such as 1e-30 makes it false.
        silent = true;
        for (const auto& channel : out)
            for (int i = 0; i < frames; ++i)
            {
                const float v = channel[static_cast<size_t>(i)];
                // A NaN, an infinity or any magnitude above 1e6 counts once per sample.
                invalid += !std::isfinite(v) || std::fabs(v) > 1e6f;
                subnormal += std::fpclassify(v) == FP_SUBNORMAL;
                silent = silent && v == 0.0f;
            }
    }

    BundlePlugin& plugin;
    std::vector<std::vector<float>> in, out;
    std::minstd_rand random{7};
    // These are running totals over all blocks. The tests reset allocations after the first block,
    // so only the later blocks are held to the allowance.
    long allocations = 0, invalid = 0, subnormal = 0;
    bool silent = false;
};
} // namespace

// JUCE 7.0.5's VST3 wrapper itself allocates 8 bytes in every process call (in processAudio, on
// the way to the processor); any allocation of the plug-in's own would come on top of it.
TEST(BundleValidation, NoiseAtSeveralRatesBlockSizesAndQualities)
{
    struct Case
    {
        double rate;
        int block;
        std::vector<int> qualities;
    };
    // Each rate and block size has its own qualities: only the 77-sample case covers medium and
    // high, and the others run low and highest.
    const Case cases[] = {
        {44100.0, 1, {0, 3}}, {44100.0, 77, {0, 1, 2, 3}}, {96000.0, 512, {0, 3}}, {192000.0, 4096, {0, 3}}};
    // seed is raised before each case, so every format, rate, block and quality gets different
    // parameter values, and a rerun repeats them exactly.
    uint32_t seed = 1;
    for (const auto& format : formatsUnderTest)
        for (const auto& c : cases)
            for (const int quality : c.qualities)
            {
                SCOPED_TRACE(std::string(format.name) + " at " + std::to_string(c.rate) + " Hz, block " +
                             std::to_string(c.block) + ", quality " + std::to_string(quality));
                auto plugin = format.load(c.rate, c.block);
                plugin->activate();
                plugin->setState(qualityState(quality));
                std::minstd_rand random(++seed);
                randomise(*plugin, random);
                Driver audio(*plugin, c.block);
                audio.process(c.block, 0.9f); // the values arrive with this block
                // Allocations made by the first block are dropped; only the blocks counted in
                // blocks below are checked.
                audio.allocations = 0;
                long blocks = 0;
                // Runs a fortieth of a second, rounded up to whole blocks. At 44.1 kHz with block
                // 77 the target is 1102.5 frames, so the loop runs 15 blocks and done ends at
                // 1155.
                for (long done = 0; done < static_cast<long>(c.rate / 40); done += c.block, ++blocks)
                    audio.process(c.block, 0.9f);
                // Latency depends only on quality: 0 for low and 17 samples for the three others.
                EXPECT_EQ(plugin->latency(), quality == 0 ? 0 : 17);
                EXPECT_EQ(audio.invalid, 0);
                EXPECT_EQ(audio.subnormal, 0);
                // The allocation check is skipped where the counter cannot see every allocation.
                if (AllocationCounter::countsEveryAllocation())
                {
                    // VST3 is allowed one allocation per counted block, the wrapper's own; LV2
                    // must allocate nothing.
                    EXPECT_EQ(audio.allocations, std::string(format.name) == "VST3" ? blocks : 0);
                }
            }
}

// A host's GUI or automation thread writing values as fast as it can while the audio thread runs
// 32-sample blocks: the values reach the plug-in at the starts of blocks.
TEST(BundleValidation, AutomationFromAnotherThreadWhileAudioRunsInSmallBlocks)
{
    constexpr int block = 32;
    for (const auto& format : formatsUnderTest)
        for (const int quality : {0, 3})
        {
            SCOPED_TRACE(std::string(format.name) + ", quality " + std::to_string(quality));
            auto plugin = format.load(48000.0, block);
            plugin->activate();
            plugin->setState(qualityState(quality));
            Driver audio(*plugin, block);
            // One block runs before the writer thread starts, and its allocations are dropped, as
            // in the noise test.
            audio.process(block, 0.9f);
            audio.allocations = 0;

            std::atomic<bool> stop{false};
            std::atomic<long> writes{0};
            // The writer calls setParameter with no synchronisation against process, choosing a
            // random index modulo the parameter count and a value in [0, 1).
            std::thread automation(
                [&]
                {
                    std::minstd_rand random(42);
                    std::uniform_real_distribution<float> value(0.0f, 1.0f);
                    const auto count = static_cast<unsigned>(plugin->parameters().size());
                    while (!stop.load())
                    {
                        plugin->setParameter(static_cast<int>(random() % count), value(random));
                        // The writer yields now and then so that it does not hold a core for the
                        // whole run.
                        if (++writes % 16 == 0)
                            std::this_thread::yield();
                    }
                });
            long blocks = 0;
            // 4500 blocks of 32 samples make 144000 samples, which is three seconds at 48 kHz.
            for (; blocks < 4500; ++blocks) // three seconds of audio
                audio.process(block, 0.9f);
            // stop is set only after the last block and before join, so the writer runs throughout
            // the counted blocks.
            stop = true;
            automation.join();

            // Shows that the writer actually ran; without any writes the test would prove nothing
            // about concurrency.
            EXPECT_GT(writes.load(), 0);
            EXPECT_EQ(audio.invalid, 0);
            EXPECT_EQ(audio.subnormal, 0);
            if (AllocationCounter::countsEveryAllocation())
            {
                EXPECT_EQ(audio.allocations, std::string(format.name) == "VST3" ? blocks : 0);
            }
        }
}

// Default values: after a while of silence the output is exact zeros.
TEST(BundleValidation, SilenceInGivesExactZerosOut)
{
    for (const auto& format : formatsUnderTest)
        for (int quality = 0; quality < 4; ++quality)
        {
            SCOPED_TRACE(std::string(format.name) + ", quality " + std::to_string(quality));
            auto plugin = format.load(formats::testRate, formats::testBlockSize);
            plugin->activate();
            plugin->setState(qualityState(quality));
            Driver audio(*plugin, formats::testBlockSize);
            // Twenty blocks of loud noise come first, so the plug-in holds signal that must then
            // decay.
            for (int block = 0; block < 20; ++block)
                audio.process(formats::testBlockSize, 0.9f);
            bool settled = false;
            // Allows up to 400 silent blocks of 512 samples at 44.1 kHz, about 4.64 s, to reach
            // one block of exact zeros.
            for (int block = 0; block < 400 && !settled; ++block)
            {
                audio.process(formats::testBlockSize, 0.0f);
                settled = audio.silent;
            }
            ASSERT_TRUE(settled) << "still sounding after 4.6 s of silence";
            // After the first silent block, twenty more must also be exact zeros, so a single zero
            // block inside a decaying tail cannot pass.
            for (int block = 0; block < 20; ++block)
            {
                audio.process(formats::testBlockSize, 0.0f);
                ASSERT_TRUE(audio.silent) << "block " << block << " after the output fell silent";
            }
        }
}

TEST(BundleValidation, StateSurvivesRandomisationAndComesBackIdentical)
{
    // One generator is shared by both formats and all trials, so every trial randomises to
    // different values.
    std::minstd_rand random(11);
    for (const auto& format : formatsUnderTest)
        for (int trial = 0; trial < 3; ++trial)
        {
            SCOPED_TRACE(std::string(format.name) + ", trial " + std::to_string(trial));
            auto plugin = format.load(formats::testRate, formats::testBlockSize);
            plugin->activate();
            randomise(*plugin, random);
            Driver audio(*plugin, formats::testBlockSize);
            // A block is run before getState so that the randomised values have reached the
            // plug-in.
            audio.process(formats::testBlockSize, 0.5f);
            const auto state = plugin->getState();

            // The values are changed and played again, so setState has to overwrite live values
            // rather than hand back an unchanged state.
            randomise(*plugin, random);
            audio.process(formats::testBlockSize, 0.5f);
            plugin->setState(state);
            EXPECT_EQ(plugin->getState(), state);

            // A fresh instance at another rate and block size, never activated, must return the
            // same bytes it was given.
            auto reloaded = format.load(48000.0, 256);
            reloaded->setState(state);
            EXPECT_EQ(reloaded->getState(), state);
        }
}
