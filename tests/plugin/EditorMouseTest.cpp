// The editor in a real X window, played with mouse input injected through XTest: what the
// host hears through the VST interface when the user drags a knob or clicks a switch or button.
#include <gtest/gtest.h>

// After GoogleTest: Xlib defines macros that clash with its names.
#include "EditorUnderMouse.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

using namespace kolvrane::vsthost;

namespace
{
bool sawAutomation(const VstPlugin& plugin, int index)
{
    const auto events = plugin.hostLog().automation();
    return std::any_of(events.begin(), events.end(),
                       [index](const AutomationEvent& e) { return e.index == index; });
}
} // namespace

TEST(EditorMouse, DraggingAKnobSendsBeginEditAutomationAndEndEditToTheHost)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "no X display (run under xvfb-run)";
    EditorUnderMouse editor;
    if (!editor.open())
        GTEST_SKIP() << "no XTest extension or no editor";
    const float before = editor.vst().getParameter(0);
    editor.vst().hostLog().clear();

    // The Dynamics knob's centre, then 20 pixels up.
    editor.moveTo(40, 55);
    editor.button(true);
    for (int y = 52; y >= 35; y -= 3)
        editor.moveTo(40, y);
    editor.button(false);

    EXPECT_GT(editor.vst().getParameter(0), before);
    const auto sequence = editor.vst().hostLog().gestureSequence();
    ASSERT_GE(sequence.size(), 3u);
    EXPECT_EQ(sequence.front(), Vst2::audioMasterBeginEdit);
    EXPECT_EQ(sequence[1], Vst2::audioMasterAutomate);
    EXPECT_EQ(sequence.back(), Vst2::audioMasterEndEdit);
    EXPECT_TRUE(sawAutomation(editor.vst(), 0));
}

TEST(EditorMouse, ClickingTheFunctionButtonAndARouteSwitchChangesTheirParameters)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "no X display (run under xvfb-run)";
    EditorUnderMouse editor;
    if (!editor.open())
        GTEST_SKIP() << "no XTest extension or no editor";
    const float function = editor.vst().getParameter(20);
    editor.vst().hostLog().clear();

    editor.click(93, 122);
    EXPECT_NE(editor.vst().getParameter(20), function) << "the function button steps the function";
    EXPECT_TRUE(sawAutomation(editor.vst(), 20));

    // The upper end of Filter 2's route switch puts the filter before the shaper.
    editor.vst().setParameter(10, 0.0f);
    editor.click(264, 110);
    EXPECT_EQ(editor.vst().parameterDisplay(10), "Pre");
    EXPECT_TRUE(sawAutomation(editor.vst(), 10));
}

TEST(EditorMouse, KeyboardFocusReturnsToTheHostAfterAClick)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "no X display (run under xvfb-run)";
    EditorUnderMouse editor;
    if (!editor.open())
        GTEST_SKIP() << "no XTest extension or no editor";
    editor.moveTo(300, 180);
    editor.focusHostWindow();
    ASSERT_TRUE(editor.hostWindowHasFocus());

    // A knob drag and a click on a switch: afterwards the host's keys reach the host again.
    editor.moveTo(40, 55);
    editor.button(true);
    editor.moveTo(40, 45);
    const auto hostHasFocus = [&] { return editor.hostWindowHasFocus(); };
    EXPECT_TRUE(editor.idleUntil([&] { return !hostHasFocus(); }))
        << "the toolkit takes the focus while the button is down";
    editor.button(false);
    EXPECT_TRUE(editor.idleUntil(hostHasFocus));
    editor.click(264, 110);
    EXPECT_TRUE(editor.idleUntil(hostHasFocus));
}
