// The editor's panels, preset buttons and meters through the VST 2.4 interface in a real X
// window: what the host hears and sees when the user opens the options and steps presets.
// GoogleTest before Xlib, whose macros (None, Bool) clash with its names.
#include <gtest/gtest.h>

#include "EditorUnderMouse.h"

#include <cmath>
#include <cstdlib>
#include <vector>

using namespace kolvrane::vsthost;

namespace
{
// Skin places: the options button, the preset step buttons and the left VU meter.
constexpr int optionsX = 97, optionsY = 35;
constexpr int previousX = 313, previousY = 36;
constexpr int nextX = 352, nextY = 36;
constexpr int meterX = 559, meterY = 99, meterWidth = 54, meterHeight = 89;

std::vector<HostCall> sizeRequests(VstPlugin& plugin)
{
    return plugin.hostLog().callsWithOpcode(Vst2::audioMasterSizeWindow);
}

std::vector<float> hostValues(VstPlugin& plugin)
{
    std::vector<float> values;
    for (int32_t h = 0; h < plugin.numParams(); ++h)
        values.push_back(plugin.getParameter(h));
    return values;
}

// A full-scale square wave at a few hundred hertz: the meters rise and the shaper clips.
void processLoudAudio(EditorUnderMouse& editor, int blocks)
{
    std::vector<float> left(512), right(512), outLeft(512), outRight(512);
    for (int b = 0; b < blocks; ++b)
    {
        for (size_t i = 0; i < left.size(); ++i)
            left[i] = right[i] = ((i / 64) % 2) == 0 ? 1.0f : -1.0f;
        float* inputs[] = {left.data(), right.data()};
        float* outputs[] = {outLeft.data(), outRight.data()};
        editor.vst().processReplacing(inputs, outputs, 512);
        editor.idle(10);
    }
}
} // namespace

TEST(EditorPanels, TheOptionsButtonAsksTheHostForTheTallerWindowAndBack)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "no X display (run under xvfb-run)";
    EditorUnderMouse editor;
    if (!editor.open())
        GTEST_SKIP() << "no XTest extension or no editor";
    EXPECT_EQ(editor.editorRect(), std::make_pair(633, 223));
    editor.vst().hostLog().clear();

    editor.click(optionsX, optionsY);
    editor.idle(100);
    auto requests = sizeRequests(editor.vst());
    ASSERT_FALSE(requests.empty()) << "the host hears of the new size";
    EXPECT_EQ(requests.back().index, 633);
    EXPECT_EQ(requests.back().value, 479);
    EXPECT_EQ(editor.editorRect(), std::make_pair(633, 479));

    editor.click(optionsX, optionsY);
    editor.idle(100);
    requests = sizeRequests(editor.vst());
    EXPECT_EQ(requests.back().index, 633);
    EXPECT_EQ(requests.back().value, 223);
    EXPECT_EQ(editor.editorRect(), std::make_pair(633, 223));

    // Closing and reopening shows the same editor: the panel opened before is open again.
    editor.click(optionsX, optionsY);
    editor.idle(100);
    editor.closeEditor();
    ASSERT_TRUE(editor.openEditor());
    EXPECT_EQ(editor.editorRect(), std::make_pair(633, 479));
}

TEST(EditorPanels, NextAndPreviousStepThroughTheFactoryBankAndBackToTheExactValues)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "no X display (run under xvfb-run)";
    EditorUnderMouse editor;
    if (!editor.open())
        GTEST_SKIP() << "no XTest extension or no editor";
    const auto first = hostValues(editor.vst());

    editor.click(nextX, nextY);
    editor.idle(100);
    const auto second = hostValues(editor.vst());
    EXPECT_NE(second, first) << "the next factory preset sounds different";

    editor.click(previousX, previousY);
    editor.idle(100);
    EXPECT_EQ(hostValues(editor.vst()), first);
}

TEST(EditorPanels, MetersMoveWhileTheHostProcessesLoudAudioAndRestAfterSuspend)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "no X display (run under xvfb-run)";
    EditorUnderMouse editor;
    if (!editor.open())
        GTEST_SKIP() << "no XTest extension or no editor";
    const int atRest = editor.countBrightPixels(meterX, meterY, meterWidth, meterHeight);
    ASSERT_GE(atRest, 0) << "no picture of the window";

    processLoudAudio(editor, 20);
    editor.idle(100);
    const int loud = editor.countBrightPixels(meterX, meterY, meterWidth, meterHeight);
    EXPECT_GT(loud, atRest + 200) << "lit meter segments";

    editor.vst().suspend();
    editor.idle(600);
    EXPECT_EQ(editor.countBrightPixels(meterX, meterY, meterWidth, meterHeight), atRest) << "back at rest";
}
