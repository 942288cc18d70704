/*
 * Drives the MIDI control page of the options window against a freshly created plug-in and its
 * open editor, checking that the assignment list, buttons, status bar, confirmation box and stored
 * snapshots follow the MidiControl model. The fixture shows the editor, opens the options window
 * on the MIDI tab and keeps a pointer to the page. Tests then change the model directly (assign,
 * learn mode, clearAll, a restored host state) or act on the page (clicks, button presses, saving
 * and loading map files). Every helper runs the message loop after acting, so updates queued by
 * the page land before the assertions. A temporary folder for map files lives as long as one test.
 */
#include "EditorTestSupport.h"
#include "SnapshotComparison.h"

#include "framework/gui/pages/MidiControlComponent.h"

namespace
{
class MidiPage : public ::testing::Test
{
protected:
    // The references editor and midi are bound from *plugin, so plugin must stay declared before
    // them for it to exist when they are initialised.
    MidiPage() : plugin(createKolvrane()), editor(editorOf(*plugin)), midi(plugin->getMidiControl())
    {
        editor.setVisible(true);
        // Gives the message loop time to process the shown editor before the options window is
        // requested.
        runMessageLoop(60);
        // A null controller with the options event opens the options window, whose tabs are
        // switched to the MIDI page next.
        editor.controllerEventTriggered(nullptr, EventsMap::options);
        editor.getOptionsWindow().getTabs().setCurrentTabIndex(BasePluginEditor::midiControlTabIndex);
        runMessageLoop(30);
        // Stays null if the options window holds no MidiControlComponent; the first test asserts
        // it, the others dereference it directly.
        page = dynamic_cast<MidiControlComponent*>(editor.getMidiControlPage());
        // Holds the map files written by the save and load test; the destructor removes it with
        // all its contents.
        folder.createDirectory();
    }
    ~MidiPage() override { folder.deleteRecursively(); }

    Parameter* parameter(const char* name) { return plugin->getParameterSet().getParameterByName(name); }

    void assign(int controller, const char* name)
    {
        // Assigns through the model rather than the page, then lets the page catch up before the
        // caller reads its list.
        midi.assign(controller, parameter(name), true);
        runMessageLoop();
    }

    void click(juce::Component& component, juce::Point<int> at)
    {
        const auto point = at.toFloat();
        // A click is a mouse-down followed by a mouse-up at the same point, sent straight to the
        // component rather than routed through the desktop.
        send(&juce::Component::mouseDown, component, mouseAt(component, point, point));
        send(&juce::Component::mouseUp, component, mouseAt(component, point, point));
        runMessageLoop();
    }

    void press(juce::Button& button)
    {
        button.triggerClick();
        runMessageLoop();
    }

    // Entries are (controller number, parameter name) pairs, as the first test compares them; this
    // keeps the name.
    juce::String listedName(int index) { return page->getList().getEntry(index).second; }

    std::unique_ptr<Kolvrane> plugin;
    QuarryEffectEditor& editor;
    MidiControl& midi;
    MidiControlComponent* page = nullptr;
    juce::File folder =
        juce::File::getSpecialLocation(juce::File::tempDirectory).getChildFile("kolvrane-midi-page");
};
} // namespace

// Ticking the learn box turns learn mode on, moving a knob picks its parameter, and the next
// controller message completes the assignment and selects the new row.
TEST_F(MidiPage, LearningAKnobAndThenAControllerShowsTheAssignmentInTheListAndTheStatusBar)
{
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getList().numEntries(), 0);
    EXPECT_FALSE(page->getClearAllButton().isEnabled());
    EXPECT_FALSE(page->getDeleteButton().isEnabled());
    EXPECT_EQ(page->getDeleteButton().getTooltip(), "Delete selected assignation");

    page->getLearnBox().setTicked(true, true);
    EXPECT_TRUE(midi.isLearnMode());
    auto* knob = dynamic_cast<GUIController*>(editor.findControl("ShapeKnob"));
    ASSERT_NE(knob, nullptr);
    editor.controllerValueChanged(knob);
    runMessageLoop();
    EXPECT_EQ(editor.getStatusBar().getMessage(),
              "'Shape' parameter is free. Waiting for a free controller now...");

    // Channel 1, controller 20, value 64: the controller number is what ends up in the list entry
    // and the status message.
    midi.handleMidiMessage(juce::MidiMessage::controllerEvent(1, 20, 64));
    runMessageLoop();
    ASSERT_EQ(page->getList().numEntries(), 1);
    EXPECT_EQ(page->getList().getEntry(0), std::make_pair(20, juce::String("Shape")));
    EXPECT_EQ(editor.getStatusBar().getMessage(), "CC# 20 is assigned to parameter 'Shape'.");
    EXPECT_EQ(page->getList().getSelectedIndex(), 0);
    EXPECT_TRUE(page->getClearAllButton().isEnabled());

    // Switched off elsewhere (the skin's learn button), the box follows.
    midi.setLearnMode(false);
    EXPECT_FALSE(page->getLearnBox().isTicked());
}

// Rows are ordered by controller number (7, 12, 74), so row 1 is controller 12 and deleting it
// leaves 7 and 74.
TEST_F(MidiPage, SelectingARowPicksItForLearningAndDeleteRemovesExactlyIt)
{
    assign(7, "Preamp");
    assign(12, "Threshold");
    assign(74, "Shape");
    ASSERT_EQ(page->getList().numEntries(), 3);
    auto& list = page->getList();

    // The header picks nothing.
    click(list, {10, list.getPaintedArea().getY() + 5});
    EXPECT_EQ(list.getSelectedIndex(), -1);

    midi.setLearnMode(true);
    // With learn mode on, clicking a row makes its controller and parameter the learn target.
    click(list, list.getRowArea(0).getCentre());
    EXPECT_EQ(list.getSelectedIndex(), 0);
    EXPECT_EQ(midi.getLearnController(), 7);
    EXPECT_EQ(midi.getLearnParameter(), parameter("Preamp"));
    midi.setLearnMode(false);
    runMessageLoop();

    click(list, list.getRowArea(1).getCentre());
    ASSERT_EQ(list.getSelectedIndex(), 1);
    EXPECT_TRUE(page->getDeleteButton().isEnabled());
    press(page->getDeleteButton());
    ASSERT_EQ(list.numEntries(), 2);
    EXPECT_EQ(list.getEntry(0).first, 7);
    EXPECT_EQ(list.getEntry(1).first, 74);
    EXPECT_EQ(midi.getParameterOf(12), nullptr);
    EXPECT_FALSE(page->getDeleteButton().isEnabled());
    // Deleting clears the selection, so the button is disabled and a second press must leave both
    // remaining assignments.
    press(page->getDeleteButton()); // without a selection: nothing
    EXPECT_EQ(midi.getAssignedCount(), 2);
}

// Clear All opens a confirmation over the editor; "No" is button 1, "Yes" button 0, and closing
// the box counts as "No".
TEST_F(MidiPage, ClearAllAsksFirstAndNoOrTheCloseButtonKeepTheMap)
{
    assign(7, "Preamp");
    assign(12, "Threshold");
    press(page->getClearAllButton());
    auto* question = page->getConfirmation();
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(question->isShown());
    EXPECT_EQ(question->getTitle(), "Kolvrane");
    EXPECT_EQ(question->getMessage(), "Do you really want to clear all assignations?");
    EXPECT_EQ(question->getCoveringWindow().getParentComponent(), &editor);

    const auto snapshot = editor.createComponentSnapshot(editor.getLocalBounds());
    // Eight is the per-pixel tolerance passed to the comparison, the same one the other page
    // snapshots use.
    const auto result = SnapshotComparison::fromEnvironment().check(snapshot, "midi-page-clear-question", 8);
    EXPECT_TRUE(result.matches) << result.message;

    press(*question->getButton(1)); // "No"
    EXPECT_EQ(midi.getAssignedCount(), 2);
    press(page->getClearAllButton());
    press(page->getConfirmation()->getCloseButton());
    EXPECT_EQ(midi.getAssignedCount(), 2);

    press(page->getClearAllButton());
    press(*page->getConfirmation()->getButton(0)); // "Yes"
    EXPECT_EQ(midi.getAssignedCount(), 0);
    EXPECT_EQ(page->getList().numEntries(), 0);
    EXPECT_FALSE(page->getClearAllButton().isEnabled());
}

TEST_F(MidiPage, SavedMapsLoadBackByteForByteAndForeignOrBrokenFilesChangeNothing)
{
    juce::StringArray notices;
    page->onNotice = [&](const juce::String& text) { notices.add(text); };
    assign(7, "Preamp");
    assign(74, "Shape");

    // Another extension is replaced by the map's.
    ASSERT_TRUE(page->saveMapTo(folder.getChildFile("mine.txt")));
    const auto saved = folder.getChildFile("mine.kvccmap");
    ASSERT_TRUE(saved.existsAsFile());
    EXPECT_FALSE(folder.getChildFile("mine.txt").exists());

    midi.clearAll();
    runMessageLoop();
    ASSERT_TRUE(page->loadMapFrom(saved));
    runMessageLoop();
    EXPECT_EQ(page->getList().numEntries(), 2);
    ASSERT_TRUE(page->saveMapTo(folder.getChildFile("again.kvccmap")));
    // Loading and saving again must give a file identical to the first, so no assignment is lost
    // or reordered.
    EXPECT_TRUE(saved.hasIdenticalContentTo(folder.getChildFile("again.kvccmap")));

    // Older ".kvc" maps open too.
    ASSERT_TRUE(saved.copyFileTo(folder.getChildFile("old.kvc")));
    EXPECT_TRUE(page->loadMapFrom(folder.getChildFile("old.kvc")));

    const auto foreign = folder.getChildFile("other.kvccmap");
    // Well-formed XML, but its map name differs, so it must be refused just like the truncated
    // file and the missing one.
    foreign.replaceWithText(
        R"(<MidiControlMap name="Other"><assign CC="1" param="Preamp"/></MidiControlMap>)");
    const auto broken = folder.getChildFile("broken.kvccmap");
    broken.replaceWithText("<MidiControlMap name=\"Kolvrane\"><assign CC=");
    for (const auto& file : {foreign, broken, folder.getChildFile("missing.kvccmap")})
    {
        notices.clear();
        EXPECT_FALSE(page->loadMapFrom(file));
        runMessageLoop();
        EXPECT_EQ(midi.getAssignedCount(), 2) << file.getFileName();
        EXPECT_EQ(page->getList().numEntries(), 2);
        // Each refused file raises exactly one notice through onNotice and leaves both assignments
        // in place.
        ASSERT_EQ(notices.size(), 1);
        EXPECT_TRUE(notices[0].contains("is not a Kolvrane Midi Control file")) << notices[0];
    }

    const auto open = page->createChooser(false);
    // Nothing has been picked in the open chooser, so its result is the default empty File.
    EXPECT_EQ(open->getResult(), juce::File());
    const auto save = page->createChooser(true);
    EXPECT_NE(save, nullptr);
}

TEST_F(MidiPage, AMapRestoredBehindThePageShowsAtOnceAndManyAssignmentsScroll)
{
    auto other = createKolvrane();
    // Parameters 0 to 21 go to controllers 10 to 31, so after the state restore entry 0 has
    // controller 10.
    for (int cc = 0; cc < 22; ++cc)
        other->getMidiControl().assign(cc + 10, other->getParameterSet().getParameterByIndex(cc), false);
    juce::MemoryBlock state;
    other->getStateInformation(state);
    // The state is restored while the page is already showing; the list must update without the
    // page being reopened.
    plugin->setStateInformation(state.getData(), static_cast<int>(state.getSize()));
    runMessageLoop();

    auto& list = page->getList();
    ASSERT_EQ(list.numEntries(), 22);
    EXPECT_EQ(list.getEntry(0).first, 10);
    const int rows = list.getRowsPerGroup();
    ASSERT_LT(3 * rows, 22) << "the page is tall enough for every row";
    // Groups are filled row by row and rounded up: with 7 rows per group, 22 entries make (22 + 6)
    // / 7 = 4 groups.
    EXPECT_EQ(list.getNumGroups(), (22 + rows - 1) / rows);
    EXPECT_TRUE(list.getScrollBar().isVisible());

    const auto full = page->createComponentSnapshot(page->getLocalBounds());
    auto result = SnapshotComparison::fromEnvironment().check(full, "midi-page-full", 8);
    EXPECT_TRUE(result.matches) << result.message;

    // The last entry lies in a group off to the right: selecting it scrolls it into view.
    list.select(21);
    EXPECT_GT(list.getScrollOffset(), 0);
    // The one extra pixel allows the row's right edge to land just past the list's width after
    // scrolling.
    EXPECT_LE(list.getRowArea(21).getRight(), list.getWidth() + 1);

    // Few assignments fit the first group; the scroll bar goes.
    midi.clearAll();
    for (const int cc : {1, 2, 3, 4, 5})
        midi.assign(cc, plugin->getParameterSet().getParameterByIndex(cc), true);
    runMessageLoop();
    // Five entries still give three groups, and with row 4 at x 0 they all sit in the first one,
    // so nothing scrolls.
    EXPECT_EQ(list.getNumGroups(), 3);
    EXPECT_FALSE(list.getScrollBar().isVisible());
    EXPECT_EQ(list.getRowArea(4).getX(), 0);

    midi.clearAll();
    runMessageLoop();
    const auto empty = page->createComponentSnapshot(page->getLocalBounds());
    result = SnapshotComparison::fromEnvironment().check(empty, "midi-page-empty", 8);
    EXPECT_TRUE(result.matches) << result.message;
}
