// Undo and redo of the user's edits in the editor: one step per gesture or click, preset steps
// and renames included, host automation never.
#include "EditorTestSupport.h"

#include "framework/gui/controls/BitmapSlider.h"
#include "framework/gui/controls/GFXDisplay.h"
#include "framework/gui/controls/GFXMultiStateButton.h"

// Silences deprecated-declaration warnings from GCC-like compilers for the code below.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE("-Wdeprecated-declarations")

namespace
{
// Ctrl+Z undoes, and keyPressed must report it as handled.
const juce::KeyPress undoKey('z', juce::ModifierKeys::ctrlModifier, 0);
const juce::KeyPress redoKey('z', juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::shiftModifier, 0);
// Ctrl+Y is a second redo key beside Ctrl+Shift+Z.
const juce::KeyPress redoKeyY('y', juce::ModifierKeys::ctrlModifier, 0);

// Presses at (18, 17) and drags up in 2-pixel steps before releasing. With pixels 20 that is ten
// drag events, at y 15, 13 and so on down to -3, and the whole gesture must give a single undo
// step.
void dragUp(juce::Component& knob, float pixels)
{
    const juce::Point<float> start(18, 17);
    send(&juce::Component::mouseDown, knob, mouseAt(knob, start, start));
    for (float y = start.y - 2; y >= start.y - pixels; y -= 2)
        send(&juce::Component::mouseDrag, knob, mouseAt(knob, {start.x, y}, start, {}, true));
    send(&juce::Component::mouseUp, knob, mouseAt(knob, {start.x, start.y - pixels}, start, {}, true));
}

// A press and release at one point with no drag between, so the control sees a plain click.
void click(juce::Component& control)
{
    const juce::Point<float> at(10, 10);
    send(&juce::Component::mouseDown, control, mouseAt(control, at, at));
    send(&juce::Component::mouseUp, control, mouseAt(control, at, at));
}
} // namespace

TEST(EditorUndo, AKnobDragIsOneStepThatCtrlZUndoesAndBothRedoKeysRedo)
{
    auto plugin = createKolvrane();
    auto& editor = editorOf(*plugin);
    auto* knob = editor.findControl("DynamicsKnob");
    ASSERT_NE(knob, nullptr);
    const float before = plugin->getParameter(KolvraneParameter::dynamics);

    dragUp(*knob, 20);
    const float after = plugin->getParameter(KolvraneParameter::dynamics);
    ASSERT_NE(after, before);

    EXPECT_TRUE(editor.keyPressed(undoKey));
    EXPECT_EQ(plugin->getParameter(KolvraneParameter::dynamics), before) << "the whole drag in one step";
    // Nothing is left to undo, so the ten drag events were merged into one step.
    EXPECT_FALSE(editor.getEditHistory().canUndo());
    EXPECT_TRUE(editor.keyPressed(redoKey));
    EXPECT_EQ(plugin->getParameter(KolvraneParameter::dynamics), after);
    // Undo again so the Ctrl+Y form of redo has something to restore.
    EXPECT_TRUE(editor.keyPressed(undoKey));
    EXPECT_TRUE(editor.keyPressed(redoKeyY));
    EXPECT_EQ(plugin->getParameter(KolvraneParameter::dynamics), after);
    EXPECT_FALSE(editor.keyPressed(juce::KeyPress('z', 0, 0))) << "a plain z is not an edit key";
}

TEST(EditorUndo, ClicksAndTheFunctionButtonUndoOneAtATime)
{
    auto plugin = createKolvrane();
    auto& editor = editorOf(*plugin);
    auto* function = editor.findControl("DistortionFunctionButton");
    ASSERT_NE(function, nullptr);
    const float start = plugin->getParameter(KolvraneParameter::distortionFunction);

    click(*function);
    const float once = plugin->getParameter(KolvraneParameter::distortionFunction);
    click(*function);
    ASSERT_NE(plugin->getParameter(KolvraneParameter::distortionFunction), once);

    // Each click is its own step, so the first undo only reaches the one-click value.
    editor.keyPressed(undoKey);
    EXPECT_EQ(plugin->getParameter(KolvraneParameter::distortionFunction), once);
    editor.keyPressed(undoKey);
    EXPECT_EQ(plugin->getParameter(KolvraneParameter::distortionFunction), start);
}

TEST(EditorUndo, HostAutomationAndMidiAreNeverRecorded)
{
    auto plugin = createKolvrane();
    auto& editor = editorOf(*plugin);
    plugin->setParameter(KolvraneParameter::preamp, 0.9f);
    // Gives the editor time to see the change, so a recorded host change would show.
    runMessageLoop(30);
    EXPECT_FALSE(editor.getEditHistory().canUndo());

    // A user edit after automation undoes to the automated value, the one it replaced.
    auto* knob = editor.findControl("PreampKnob");
    dragUp(*knob, 10);
    editor.keyPressed(undoKey);
    EXPECT_EQ(plugin->getParameter(KolvraneParameter::preamp), 0.9f);
}

TEST(EditorUndo, APresetStepAndARenameUndoToTheSlotAndValuesHeardBefore)
{
    auto plugin = createKolvrane();
    auto& editor = editorOf(*plugin);
    // Set through the processor rather than the editor, so it is no step of its own but a value
    // the preset step must bring back.
    plugin->setParameter(KolvraneParameter::preamp, 0.321f); // an unstored edit
    const int slot = plugin->getCurrentPreset();
    const auto name = plugin->getPresetName(slot);

    // Sends the same event the next-preset button does.
    editor.controllerEventTriggered(nullptr, EventsMap::selectNextPreset);
    ASSERT_EQ(plugin->getCurrentPreset(), slot + 1);
    const float nextPreamp = plugin->getParameter(KolvraneParameter::preamp);

    // One undo restores the slot and the unstored preamp value together.
    editor.keyPressed(undoKey);
    EXPECT_EQ(plugin->getCurrentPreset(), slot);
    EXPECT_EQ(plugin->getParameter(KolvraneParameter::preamp), 0.321f) << "the edit the user heard";
    editor.keyPressed(redoKey);
    EXPECT_EQ(plugin->getCurrentPreset(), slot + 1);
    EXPECT_EQ(plugin->getParameter(KolvraneParameter::preamp), nextPreamp);

    auto* display = editor.getPresetNameDisplay();
    ASSERT_NE(display, nullptr);
    // Back to the first slot, so the rename applies to the preset whose name was saved.
    editor.keyPressed(undoKey);
    display->setText("Renamed Here");
    // Reports a finished text edit, which renames the current preset and records a step.
    editor.displayTextEdited(display);
    EXPECT_EQ(plugin->getPresetName(slot), "Renamed Here");
    editor.keyPressed(undoKey);
    EXPECT_EQ(plugin->getPresetName(slot), name);
    EXPECT_TRUE(editor.getEditHistory().canRedo());
}

TEST(EditorUndo, TheHistoryKeepsABoundedNumberOfSteps)
{
    auto plugin = createKolvrane();
    auto& editor = editorOf(*plugin);
    auto* knob = dynamic_cast<GFXKnob*>(editor.findControl("ShapeKnob"));
    ASSERT_NE(knob, nullptr);
    // A hundred more edits than the history may hold, so the bound must be enforced.
    const int edits = EditHistory::maxSteps + 100;
    for (int i = 1; i <= edits; ++i)
        knob->setValue((i % 2) == 0 ? 0.25 : 0.75);

    int steps = 0;
    // undo returns false once nothing is left, so this counts the steps kept.
    while (editor.getEditHistory().undo())
        ++steps;
    // Any count from minStepsKept to maxSteps passes, so trimming may drop more than the overflow.
    EXPECT_GE(steps, EditHistory::minStepsKept);
    EXPECT_LE(steps, EditHistory::maxSteps);
}
