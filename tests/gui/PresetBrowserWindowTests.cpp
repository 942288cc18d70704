// The preset browser window's buttons and file dialogs against a preset manager, with the
// dialogs answered by the test.
#include "SkinTestSupport.h"

#include "framework/presets/ui/OldStylePresetBrowserWindow.h"
#include "framework/xml/XmlFile.h"
#include "product/Kolvrane.h"

#include <gtest/gtest.h>

namespace
{
// Each test gets a freshly initialised plugin and a window on it, with a file chooser that records
// every request and answers it at once with `answer`, so no dialog ever waits for a user.
class PresetBrowserWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        plugin.initialise();
        window = std::make_unique<OldStylePresetBrowserWindow>(plugin);
        window->setSize(639, 350);
        // The chooser stores each request for later checks, then calls the continuation
        // synchronously with `answer`. An empty File, as the dialogs test sets, acts as a
        // cancelled dialog and must change nothing.
        window->setFileChooser(
            [this](const OldStylePresetBrowserWindow::FileRequest& request,
                   std::function<void(const juce::File&)> then)
            {
                requests.push_back(request);
                then(answer);
            });
        // The temporary path is made into a directory, so save and load tests have a real folder
        // to write into and read from.
        folder.getFile().createDirectory();
    }

    // Fails the test with the button's name when no button has it. After the click, the message
    // loop runs for 20 ms so the work the click starts is finished before the caller checks
    // anything.
    void click(const juce::String& name)
    {
        auto* button = window->findButton(name);
        ASSERT_NE(button, nullptr) << name;
        button->triggerClick();
        runMessageLoop(20);
    }
    // Walks the window's grandchildren in child order and clicks the TextButton at position
    // `index`. This relies on the four file buttons being the first TextButtons found, in the
    // order of the trailing comment: index 2 reaches the third one, Bank Load.
    void clickFileButton(int index) // Preset Load, Preset Save, Bank Load, Bank Save
    {
        int seen = 0;
        for (auto* child : window->getChildren())
            for (auto* button : child->getChildren())
                if (auto* text = dynamic_cast<juce::TextButton*>(button))
                    if (seen++ == index)
                    {
                        text->triggerClick();
                        runMessageLoop(20);
                        return;
                    }
        FAIL() << "no file button " << index;
    }
    // Parameter 0 of the plugin's set, which the tests move to make an edit the current preset has
    // not stored.
    Parameter* dynamics() { return plugin.getParameterSet().getParameterByIndex(0); }
    OldStylePresetsBrowser& browser() { return window->getBrowser(); }

    Kolvrane plugin;
    std::unique_ptr<OldStylePresetBrowserWindow> window;
    std::vector<OldStylePresetBrowserWindow::FileRequest> requests;
    juce::File answer;
    juce::TemporaryFile folder;
};
} // namespace

// Add Group inserts at the selected row, and Rem Group turns on only for a group with no presets.
TEST_F(PresetBrowserWindowTest, GroupButtonsAddAndRemoveOnlyEmptyGroups)
{
    EXPECT_TRUE(window->findButton("Add Group")->isEnabled());
    EXPECT_FALSE(window->findButton("Rem Group")->isEnabled())
        << "the group of the current preset holds presets";

    // The button is disabled, so the click must leave all 12 groups in place.
    click("Rem Group");
    EXPECT_EQ(plugin.getNumGroups(), 12) << "the group holding the current preset stays";

    // With row 3 selected, the new group takes index 3 and the old group 3 moves down one place;
    // removing it again brings "_Basses" back to index 3.
    browser().getGroupColumn()->getList().selectRow(3);
    click("Add Group");
    ASSERT_EQ(plugin.getNumGroups(), 13);
    EXPECT_EQ(plugin.getGroupName(3), "New Group");
    EXPECT_EQ(browser().getGroupColumn()->getNumItems(), 13);

    // All 128 slot names are recorded first, so the loop below proves that removing an empty group
    // moves no preset to another slot.
    juce::StringArray slotsBefore;
    for (int slot = 0; slot < 128; ++slot)
        slotsBefore.add(plugin.getPresetName(slot));
    browser().getGroupColumn()->getList().selectRow(3);
    EXPECT_TRUE(window->findButton("Rem Group")->isEnabled());
    // The new group holds no presets, which is why Rem Group is enabled for it.
    EXPECT_EQ(browser().getPresetColumn()->getNumItems(), 0);
    click("Rem Group");
    EXPECT_EQ(plugin.getNumGroups(), 12);
    EXPECT_EQ(plugin.getGroupName(3), "_Basses");
    for (int slot = 0; slot < 128; ++slot)
        EXPECT_EQ(plugin.getPresetName(slot), slotsBefore[slot]) << "no slot changes its place";

    // Nothing selected, or several groups: both are off and adding does nothing.
    browser().getGroupColumn()->deselectAllQuietly();
    // The buttons are refreshed explicitly before their state is checked.
    window->updateGroupButtons();
    EXPECT_FALSE(window->findButton("Add Group")->isEnabled());
    click("Add Group");
    EXPECT_EQ(plugin.getNumGroups(), 12);
}

// Copy takes what is heard, including the unstored edit, and Paste writes it over the current slot
// under the source name with "_copy" appended.
TEST_F(PresetBrowserWindowTest, CopyPasteAndSteppingFollowTheCurrentPreset)
{
    dynamics()->setNormalizedValue(0.123f, true); // an unstored edit of slot 0
    click("Copy");
    // The paste target is the current preset, the third slot of group 3; the browser then shows
    // group 3 with row 2 holding the copy.
    plugin.changePresetTo(plugin.getGroupStart(3) + 2);
    runMessageLoop(30);
    click("Paste");
    const int target = plugin.getGroupStart(3) + 2;
    EXPECT_EQ(plugin.getPresetName(target), "Squelch Box_copy");
    EXPECT_FLOAT_EQ(plugin.getPresetValue(target, 0), 0.123f);
    EXPECT_EQ(plugin.getPresetName(0), "Squelch Box") << "the source group is untouched";
    EXPECT_EQ(browser().getPresetColumn()->getGroup(), 3);
    EXPECT_EQ(browser().getPresetColumn()->getItemName(2), "Squelch Box_copy");

    // Stepping past a group's end opens the next group; the ends of the bank stop it.
    plugin.changePresetTo(plugin.getGroupEnd(0));
    runMessageLoop(30);
    // getGroupEnd is the last slot of its group: Down from it reaches getGroupStart(1), and two
    // Ups from there land one slot before that end.
    click("Down");
    EXPECT_EQ(plugin.getCurrentPreset(), plugin.getGroupStart(1));
    EXPECT_EQ(browser().getSelectedGroup(), 1);
    EXPECT_EQ(browser().getPresetColumn()->getFirstSelectedRow(), 0);
    click("Up");
    click("Up");
    EXPECT_EQ(plugin.getCurrentPreset(), plugin.getGroupEnd(0) - 1);
    // Slot 127 is the last of the bank and group 11 the last of the 12 groups, so Down stays where
    // it is.
    plugin.changePresetTo(127);
    click("Down");
    EXPECT_EQ(plugin.getCurrentPreset(), 127);
    EXPECT_EQ(browser().getSelectedGroup(), 11);
}

// The browser follows preset changes made outside the window: a program change, a rename and a
// restored state each move or refresh its columns.
TEST_F(PresetBrowserWindowTest, FollowsProgramChangesAndRestoredStatesThroughTheParameters)
{
    plugin.selectPresetFromProgramChange(60);
    runMessageLoop(40);
    EXPECT_EQ(browser().getSelectedGroup(), plugin.getGroupOfPreset(60));
    EXPECT_EQ(browser().getPresetColumn()->getSlotOfRow(browser().getPresetColumn()->getFirstSelectedRow()),
              60);

    plugin.setPresetName(60, "Renamed elsewhere");
    runMessageLoop(40);
    // The row of a slot is the slot minus its group's start; for example, a group starting at slot
    // 48 would show slot 60 as row 12.
    EXPECT_EQ(
        browser().getPresetColumn()->getItemName(60 - plugin.getGroupStart(plugin.getGroupOfPreset(60))),
        "Renamed elsewhere");

    // A second instance set to preset 100 supplies a state chunk. Loading that chunk into this
    // plugin must move the browser to the group of slot 100.
    Kolvrane other;
    other.initialise();
    other.changePresetTo(100);
    juce::MemoryBlock chunk;
    other.getStateInformation(chunk);
    plugin.setStateInformation(chunk.getData(), static_cast<int>(chunk.getSize()));
    runMessageLoop(40);
    EXPECT_EQ(browser().getSelectedGroup(), plugin.getGroupOfPreset(100));
}

// All four file buttons are clicked with an empty answer. Each dialog must start in the recent
// folder with its own title and patterns; load dialogs accept both extensions, while save dialogs
// offer only one.
TEST_F(PresetBrowserWindowTest, FileDialogsStartInTheRecentFolderWithOurPatterns)
{
    plugin.setRecentDirectory(folder.getFile());
    answer = juce::File();
    for (int i = 0; i < 4; ++i)
        clickFileButton(i);
    ASSERT_EQ(requests.size(), 4u);
    const std::pair<const char*, const char*> expected[] = {
        {"Load single preset", "*.kvprs; *.kvp"},
        {"Save current settings as preset", "*.kvprs"},
        {"Load preset bank", "*.kvprsb; *.kvb"},
        {"Save preset bank", "*.kvprsb"},
    };
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(requests[i].title, expected[i].first);
        EXPECT_EQ(requests[i].patterns, expected[i].second);
        EXPECT_EQ(requests[i].folder, folder.getFile());
        // Indices 1 and 3 are the two save dialogs.
        EXPECT_EQ(requests[i].saving, i % 2 == 1);
    }
    EXPECT_EQ(plugin.getNumGroups(), 12) << "cancelled dialogs change nothing";
}

TEST_F(PresetBrowserWindowTest, SavedFilesGetOurExtension)
{
    struct Case
    {
        const char* chosen;
        const char* written;
    };
    // Any other extension is replaced, the bank extension included, and a missing one is added. An
    // extension that differs only in case is kept: "c.KVPRS" is written unchanged.
    for (const auto& c : {Case{"a.txt", "a.kvprs"}, Case{"b", "b.kvprs"}, Case{"c.KVPRS", "c.KVPRS"},
                          Case{"d.kvprsb", "d.kvprs"}})
        EXPECT_EQ(OldStylePresetBrowserWindow::withExtension(juce::File("/tmp/x").getSiblingFile(c.chosen),
                                                             ".kvprs")
                      .getFileName(),
                  c.written);

    // Bank Save with "mine.txt" writes "mine.kvprsb" instead, never the chosen name, and remembers
    // the folder as the recent directory.
    answer = folder.getFile().getChildFile("mine.txt");
    clickFileButton(3);
    EXPECT_TRUE(folder.getFile().getChildFile("mine.kvprsb").existsAsFile());
    EXPECT_FALSE(answer.existsAsFile());
    EXPECT_EQ(plugin.getRecentDirectory(), folder.getFile());
}

TEST_F(PresetBrowserWindowTest, SavingAPresetWritesWhatTheUserHearsAndLoadingReplacesTheCurrentSlot)
{
    // The saved file must hold the heard value 0.25 under the current preset's name, even though
    // the slot itself has not stored it.
    dynamics()->setNormalizedValue(0.25f, true); // heard, not stored (on-demand storing)
    answer = folder.getFile().getChildFile("heard");
    clickFileButton(1);
    auto xml = XmlFile::read(folder.getFile().getChildFile("heard.kvprs"));
    ASSERT_NE(xml, nullptr);
    EXPECT_EQ(xml->getStringAttribute("name"), "Squelch Box");
    EXPECT_EQ(xml->getChildElement(0)->getStringAttribute("value"), "0.25");

    // Loading the file while slot 5 is current replaces slot 5's name and values, and the browser
    // row shows the new name.
    plugin.changePresetTo(5);
    runMessageLoop(30);
    answer = folder.getFile().getChildFile("heard.kvprs");
    clickFileButton(0);
    EXPECT_EQ(plugin.getPresetName(5), "Squelch Box");
    EXPECT_FLOAT_EQ(dynamics()->getNormalizedValue(), 0.25f);
    EXPECT_EQ(browser().getPresetColumn()->getItemName(5), "Squelch Box");
}

TEST_F(PresetBrowserWindowTest, ABankOfAnotherProductOrACorruptOneChangesNothing)
{
    // The whole bank is captured as text, so any change a rejected load makes anywhere in it shows
    // up in the comparison.
    const auto before = plugin.bankToXml()->toString();
    // The three cases are a preset of another application, XML cut off mid-element, and an empty
    // file.
    const char* files[] = {
        "<PresetBank name=\"x\"><PresetGroup name=\"g\"><Preset application=\"Other\" name=\"p\" rev=\"1\"/>"
        "</PresetGroup></PresetBank>",
        "<PresetBank name=\"x\"><PresetGroup",
        "",
    };
    for (const char* text : files)
    {
        // The edit is set again in each round, so a load that reset the current preset would show
        // up in the check below.
        dynamics()->setNormalizedValue(0.31f, true);
        answer = folder.getFile().getChildFile("other.kvprsb");
        ASSERT_TRUE(answer.replaceWithText(text));
        clickFileButton(2);
        EXPECT_EQ(plugin.bankToXml()->toString(), before) << text;
        EXPECT_FLOAT_EQ(dynamics()->getNormalizedValue(), 0.31f) << "the unstored edit is kept: " << text;
        EXPECT_EQ(browser().getGroupColumn()->getNumItems(), 12);
    }

    // A bank of ours replaces the bank and the browser shows it.
    Kolvrane other;
    other.initialise();
    other.clearPresets();
    other.setGroupName(0, "Everything");
    answer = folder.getFile().getChildFile("ours.kvprsb");
    ASSERT_TRUE(other.saveBankFile(answer));
    clickFileButton(2);
    runMessageLoop(30);
    EXPECT_EQ(browser().getGroupColumn()->getNumItems(), 1);
    EXPECT_EQ(browser().getGroupColumn()->getItemName(0), "Everything");
    EXPECT_EQ(browser().getPresetColumn()->getItemName(0), "Preset 0");
}
