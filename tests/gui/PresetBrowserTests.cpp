// The preset browser's columns against a preset manager with no editor: what the user sees in
// the lists, and what clicks, drops, renames and searches do to the bank.
#include "SkinTestSupport.h"

#include "framework/presets/ui/OldStylePresetsBrowser.h"
#include "framework/presets/ui/PresetSearchField.h"
#include "product/Kolvrane.h"

#include <gtest/gtest.h>

namespace
{
using Browser = OldStylePresetsBrowser;
using DropMode = ColumnBrowser::ListColumn::DropMode;

// Runs a plug-in with no editor; the browser is built from a reference to it, which needs plugin
// declared before browser.
class PresetBrowserTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Loads the factory bank before the browser is first synced to the current preset.
        plugin.initialise();
        browser.setSize(600, 200);
        browser.showCurrentPreset();
    }

    Browser::GroupListColumn& groups() { return *browser.getGroupColumn(); }
    Browser::PresetListColumn& presets() { return *browser.getPresetColumn(); }
    // Parameter 0's normalised value is compared with the stored preset value to prove that a
    // preset was actually loaded.
    Parameter* dynamics() { return plugin.getParameterSet().getParameterByIndex(0); }

    // Groups of the given sizes named "g0", "g1", ... and slots named "s<slot>".
    void makeGroups(std::initializer_list<int> sizes)
    {
        juce::String text = "<PresetBank>";
        int slot = 0, g = 0;
        for (int size : sizes)
        {
            text << "<PresetGroup name=\"g" << g++ << "\">";
            for (int i = 0; i < size; ++i)
                text << "<Preset application=\"Kolvrane\" rev=\"1\" name=\"s" << slot++ << "\"/>";
            text << "</PresetGroup>";
        }
        plugin.bankFromXml(*juce::parseXML(text + "</PresetBank>"));
        plugin.changePresetTo(0);
        browser.showCurrentPreset();
    }

    // Slot order, not group order, so any move that reorders the bank shows up in this string.
    juce::String slotNames(int count)
    {
        juce::StringArray names;
        for (int slot = 0; slot < count; ++slot)
            names.add(plugin.getPresetName(slot));
        return names.joinIntoString(",");
    }

    // One "name:size" entry per group in bank order, such as "g0:3,g1:3,g2:2,g3:120".
    juce::String groupLayout()
    {
        juce::StringArray layout;
        for (int g = 0; g < plugin.getNumGroups(); ++g)
            layout.add(plugin.getGroupName(g) + ":" + juce::String(plugin.getGroupSize(g)));
        return layout.joinIntoString(",");
    }

    juce::StringArray shownPresets()
    {
        juce::StringArray names;
        for (int row = 0; row < presets().getNumItems(); ++row)
        {
            const auto detail = presets().getItemDetail(row);
            // Search across all groups fills the detail with the preset's group name, giving
            // entries such as "Acid Fuzz (_Acid lines)".
            names.add(presets().getItemName(row) + (detail.isEmpty() ? "" : " (" + detail + ")"));
        }
        return names;
    }

    // Where the pointer is over a row: offset pixels down from the row's top edge.
    static juce::Point<int> rowPoint(int row, int offset)
    {
        const int inset = ColumnBrowser::ListColumn::listInset;
        // x 30 lies inside the column; the offsets used are 2 near a row's top, 10 in its middle
        // and 15 near its bottom.
        return {30, inset + row * ColumnBrowser::ListColumn::rowHeight + offset};
    }

    Kolvrane plugin;
    Browser browser{plugin};
};
} // namespace

TEST_F(PresetBrowserTest, TheFactoryBankShowsTwelveGroupsAndFollowsTheCurrentPreset)
{
    ASSERT_EQ(groups().getNumItems(), 12);
    EXPECT_EQ(groups().getItemName(0), "_Acid lines");
    EXPECT_EQ(groups().getItemName(11), "Not used");
    for (int g = 0; g < 12; ++g)
        EXPECT_TRUE(groups().itemHasSubColumn(g)) << "every factory group holds presets, so all are bold";

    // Editor buttons, program changes and restored states all end as a new current slot.
    for (int slot : {0, 12, 40, 116, 117, 127, 3})
    {
        plugin.changePresetTo(slot);
        // Changing the preset does not move the columns by itself here; showCurrentPreset must be
        // called to follow it.
        browser.showCurrentPreset();
        const int group = plugin.getGroupOfPreset(slot);
        EXPECT_EQ(presets().getGroup(), group) << slot;
        EXPECT_EQ(presets().getNumItems(), plugin.getGroupSize(group)) << slot;
        EXPECT_EQ(presets().getSelectedRows().size(), 1) << slot;
        EXPECT_EQ(presets().getSlotOfRow(presets().getFirstSelectedRow()), slot);
        EXPECT_EQ(groups().getSelectedRows().size(), 1) << slot;
        EXPECT_EQ(browser.getSelectedGroup(), group) << slot;
    }
}

TEST_F(PresetBrowserTest, ClickingAGroupShowsItsPresetsAndClickingAPresetLoadsIt)
{
    groups().getList().selectRow(2);
    ASSERT_EQ(presets().getGroup(), 2);
    EXPECT_EQ(presets().getNumItems(), 18);
    // Slot 0 lies in group 0, so nothing in group 2's column is selected until a row there is
    // clicked.
    EXPECT_EQ(presets().getNumSelectedRows(), 0) << "the current preset lies in another group";
    EXPECT_EQ(plugin.getCurrentPreset(), 0);

    // Selecting a preset row loads it: slot = start of group 2 + 3.
    presets().getList().selectRow(3);
    const int slot = plugin.getGroupStart(2) + 3;
    EXPECT_EQ(plugin.getCurrentPreset(), slot);
    EXPECT_FLOAT_EQ(dynamics()->getNormalizedValue(), plugin.getPresetValue(slot, 0));

    // Back to the current preset's group: its row is selected again.
    groups().getList().selectRow(0);
    groups().getList().selectRow(2);
    EXPECT_EQ(presets().getFirstSelectedRow(), 3);

    // An empty group shows an empty column and keeps every slot where it was.
    plugin.addGroup(2);
    browser.refresh();
    groups().getList().selectRow(2);
    EXPECT_EQ(presets().getGroup(), 2);
    EXPECT_EQ(presets().getNumItems(), 0);
    EXPECT_FALSE(groups().itemHasSubColumn(2));
}

TEST_F(PresetBrowserTest, DropsMovePresetsAndGroupsThroughThePresetManager)
{
    struct Case
    {
        const char* what;
        bool fromGroups;
        // Row indices in the source column; for presets they equal slots, because group 0 starts
        // at slot 0.
        std::vector<int> selectedRows; // of the source column (group 0's presets, or the groups)
        bool ontoGroups;
        int row;
        int offset;
        DropMode mode;
        const char* names;  // slots 0..7 afterwards
        const char* layout; // groups afterwards
    };
    // Worked case: s1 dropped onto group row 1 moves to g1's end, giving s0,s2 | s3,s4,s5,s1 |
    // s6,s7 and g0:2, g1:4.
    const Case cases[] = {
        {"a preset onto another group's row goes to its end",
         false,
         {1},
         true,
         1,
         10,
         DropMode::ontoRow,
         "s0,s2,s3,s4,s5,s1,s6,s7",
         "g0:2,g1:4,g2:2,g3:120"},
        {"two presets onto a group after it keep their order",
         false,
         {0, 1},
         true,
         2,
         10,
         DropMode::ontoRow,
         "s2,s3,s4,s5,s6,s7,s0,s1",
         "g0:1,g1:3,g2:4,g3:120"},
        {"a preset onto its own group's row stays",
         false,
         {1},
         true,
         0,
         10,
         DropMode::ontoRow,
         "s0,s1,s2,s3,s4,s5,s6,s7",
         "g0:3,g1:3,g2:2,g3:120"},
        {"a preset above its own row stays",
         false,
         {1},
         false,
         1,
         2,
         DropMode::aboveRow,
         "s0,s1,s2,s3,s4,s5,s6,s7",
         "g0:3,g1:3,g2:2,g3:120"},
        {"a preset below its own row stays",
         false,
         {1},
         false,
         1,
         15,
         DropMode::belowRow,
         "s0,s1,s2,s3,s4,s5,s6,s7",
         "g0:3,g1:3,g2:2,g3:120"},
        {"past the end of its own group does nothing",
         false,
         {0},
         false,
         5,
         10,
         DropMode::intoColumn,
         "s0,s1,s2,s3,s4,s5,s6,s7",
         "g0:3,g1:3,g2:2,g3:120"},
        {"the last preset above the first",
         false,
         {2},
         false,
         0,
         2,
         DropMode::aboveRow,
         "s2,s0,s1,s3,s4,s5,s6,s7",
         "g0:3,g1:3,g2:2,g3:120"},
        {"the first preset below the last",
         false,
         {0},
         false,
         2,
         15,
         DropMode::belowRow,
         "s1,s2,s0,s3,s4,s5,s6,s7",
         "g0:3,g1:3,g2:2,g3:120"},
        {"two presets cannot be inserted between rows",
         false,
         {0, 1},
         false,
         2,
         15,
         DropMode::intoColumn,
         "s0,s1,s2,s3,s4,s5,s6,s7",
         "g0:3,g1:3,g2:2,g3:120"},
        {"group 0 below group 2",
         true,
         {0},
         true,
         2,
         15,
         DropMode::belowRow,
         "s3,s4,s5,s6,s7,s0,s1,s2",
         "g1:3,g2:2,g0:3,g3:120"},
        {"group 2 above group 0",
         true,
         {2},
         true,
         0,
         2,
         DropMode::aboveRow,
         "s6,s7,s0,s1,s2,s3,s4,s5",
         "g2:2,g0:3,g1:3,g3:120"},
        {"two groups at once do nothing",
         true,
         {0, 1},
         true,
         3,
         15,
         DropMode::belowRow,
         "s0,s1,s2,s3,s4,s5,s6,s7",
         "g0:3,g1:3,g2:2,g3:120"},
        {"a group dropped into the presets column does nothing",
         true,
         {1},
         false,
         1,
         10,
         DropMode::none,
         "s0,s1,s2,s3,s4,s5,s6,s7",
         "g0:3,g1:3,g2:2,g3:120"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Rebuilt for every case, so each one starts from the same four-group bank.
        makeGroups({3, 3, 2, 120});
        // The user clicks the first row to drag (which loads it), then extends the selection.
        ColumnBrowser::ListColumn& source = c.fromGroups ? static_cast<ColumnBrowser::ListColumn&>(groups())
                                                         : static_cast<ColumnBrowser::ListColumn&>(presets());
        // A drag from the presets column begins with a click on its first row, which loads that
        // preset.
        if (!c.fromGroups)
            plugin.changePresetTo(c.selectedRows.front());
        source.selectRowQuietly(c.selectedRows.front());
        for (int row : c.selectedRows)
            source.getList().selectRow(row, true, false);
        // The current preset is tracked by name, since a move may change its slot number but must
        // keep it current.
        const juce::String currentName = plugin.getPresetName(plugin.getCurrentPreset());

        ColumnBrowser::ListColumn& target = c.ontoGroups ? static_cast<ColumnBrowser::ListColumn&>(groups())
                                                         : static_cast<ColumnBrowser::ListColumn&>(presets());
        // findDropTarget chooses the mode from the point alone; performDrop then applies it, and
        // afterwards the mode resets to none.
        const auto drop = target.findDropTarget(source, rowPoint(c.row, c.offset));
        EXPECT_EQ(drop.mode, c.mode);
        target.performDrop(source, drop);

        EXPECT_EQ(slotNames(8), c.names);
        EXPECT_EQ(groupLayout(), c.layout);
        EXPECT_EQ(plugin.getPresetName(plugin.getCurrentPreset()), currentName) << "the current preset stays";
        EXPECT_EQ(target.getDropMode(), DropMode::none);
    }
}

TEST_F(PresetBrowserTest, AMovedPresetOrGroupIsSelectedInItsNewPlace)
{
    makeGroups({3, 3, 2, 120});
    presets().selectRowQuietly(2);
    // Dropping s2 above row 0 makes it the first row, and the selection follows it there.
    presets().performDrop(presets(), presets().findDropTarget(presets(), rowPoint(0, 2)));
    EXPECT_EQ(presets().getFirstSelectedRow(), 0);
    EXPECT_EQ(presets().getItemName(0), "s2");

    groups().selectRowQuietly(0);
    // Group 0, now starting with s2, goes below group 2, lands at index 2 and its presets are
    // shown.
    groups().performDrop(groups(), groups().findDropTarget(groups(), rowPoint(2, 15)));
    EXPECT_EQ(browser.getSelectedGroup(), 2);
    EXPECT_EQ(presets().getGroup(), 2) << "its presets are shown";
    EXPECT_EQ(presets().getItemName(0), "s2");
}

TEST_F(PresetBrowserTest, RenamingInPlaceGoesThroughThePresetManager)
{
    struct Case
    {
        bool group;
        int row;
        const char* text;
    };
    // Empty and duplicate names are names like any other: the bank stores them as typed.
    for (const auto& c : {Case{false, 2, "Bright Squelch"}, Case{false, 0, ""}, Case{false, 1, "Acid Scream"},
                          Case{true, 1, "Drums and more"}, Case{true, 3, "_Acid lines"}, Case{true, 4, ""}})
    {
        ColumnBrowser::ListColumn& column = c.group ? static_cast<ColumnBrowser::ListColumn&>(groups())
                                                    : static_cast<ColumnBrowser::ListColumn&>(presets());
        // Renaming edits the selected row, so it is selected quietly first, without loading a
        // preset.
        column.selectRowQuietly(c.row);
        column.startRenaming(c.row);
        auto* item = column.getList().getItemComponent(c.row);
        ASSERT_NE(item, nullptr);
        auto* editor = item->getLabel().getEditor();
        ASSERT_TRUE(editor != nullptr && item->isRenaming()) << c.text;
        editor->setText(c.text);
        editor->endEditing(true);
        EXPECT_EQ(c.group ? plugin.getGroupName(c.row) : plugin.getPresetName(c.row), c.text);
        EXPECT_EQ(column.getItemName(c.row), c.text);
    }
    // The second case set slot 0, the current preset, to an empty name, which the current-name
    // parameter must mirror.
    EXPECT_EQ(
        plugin.getParameterSet().getParameterByIndex(ParameterManager::currentPresetNameIndex)->getText(), "")
        << "slot 0 is current: its new name is published";

    // Escape, or several selected rows, renames nothing.
    presets().selectRowQuietly(3);
    presets().startRenaming(3);
    auto* item = presets().getList().getItemComponent(3);
    item->getLabel().getEditor()->setText("discarded");
    // endEditing(false) discards the typed text; slot 3 keeps its factory name.
    item->getLabel().getEditor()->endEditing(false);
    EXPECT_EQ(plugin.getPresetName(3), "Low Squelch");
    // With two rows selected, startRenaming opens no editor.
    presets().getList().selectRow(4, true, false);
    presets().startRenaming(4);
    EXPECT_FALSE(presets().getList().getItemComponent(4)->isRenaming());
}

TEST_F(PresetBrowserTest, ChangesMadeInTheBrowserSurviveAHostStateRoundTrip)
{
    groups().getList().selectRow(1);
    presets().getList().selectRow(4);
    // Preset row 4 of group 1 is dropped onto group row 3, then group 0 is moved below row 5,
    // before the names change.
    groups().performDrop(presets(), groups().findDropTarget(presets(), rowPoint(3, 10)));
    groups().selectRowQuietly(0);
    groups().performDrop(groups(), groups().findDropTarget(groups(), rowPoint(5, 15)));
    plugin.setGroupName(2, "Renamed");
    plugin.addGroup(3);
    plugin.setPresetName(7, "Renamed preset");

    juce::MemoryBlock chunk;
    plugin.getStateInformation(chunk);
    Kolvrane restored;
    restored.initialise();
    restored.setStateInformation(chunk.getData(), static_cast<int>(chunk.getSize()));
    EXPECT_EQ(restored.bankToXml()->toString(), plugin.bankToXml()->toString());
    EXPECT_EQ(restored.getCurrentPreset(), plugin.getCurrentPreset());
    // The twelve factory groups plus the one added must come back from the host state.
    EXPECT_EQ(restored.getNumGroups(), 13);
}

TEST_F(PresetBrowserTest, SearchFiltersByNameIgnoringCase)
{
    struct Case
    {
        const char* query;
        bool allGroups;
        int group;
        juce::StringArray expected;
    };
    // Matching ignores case ("ACID", "wArMtH"); without all groups only the selected group is
    // searched, so "warmth" finds nothing in group 0.
    const Case cases[] = {
        {"", false, 0, {}}, // the group unchanged: checked by count below
        {"acid",
         false,
         0,
         {"Rubber Acid", "Acid Scream", "Wet Acid Blend", "Acid Fuzz", "Talking Acid", "Acid Crossover",
          "Tape Acid"}},
        {"ACID",
         true,
         3,
         {"Rubber Acid (_Acid lines)", "Acid Scream (_Acid lines)", "Wet Acid Blend (_Acid lines)",
          "Acid Fuzz (_Acid lines)", "Talking Acid (_Acid lines)", "Acid Crossover (_Acid lines)",
          "Tape Acid (_Acid lines)", "PY Acid Factory (Hollow Pylon)"}},
        {"warmth", false, 0, {}},
        {"wArMtH",
         true,
         0,
         {"Bass Warmth (_Basses)", "Vinyl Warmth (_Misc)", "Pad Warmth (_Pads)", "Felt Warmth (_Pianos)",
          "Analog Warmth (_Synths)"}},
        {"e-p", false, 7, {"E-Piano Bark"}},
        {"zzz", true, 0, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.query);
        groups().getList().selectRow(c.group);
        browser.setSearch(c.query, c.allGroups);
        // An empty query lists nothing to match, so only the row count is compared with the
        // group's size.
        if (juce::String(c.query).isEmpty())
            EXPECT_EQ(presets().getNumItems(), plugin.getGroupSize(c.group));
        else
            EXPECT_EQ(shownPresets(), c.expected);
        // Dragging is turned off only while a non-empty search spans all groups.
        EXPECT_EQ(presets().canDragItems(), !c.allGroups || juce::String(c.query).isEmpty());
    }

    // Clearing the search shows the selected group exactly as before.
    groups().getList().selectRow(4);
    // Group 4 is shown again with its ten presets and no group-name detail, although all groups
    // was ticked.
    browser.setSearch("", true);
    EXPECT_EQ(presets().getNumItems(), 10);
    EXPECT_EQ(presets().getItemName(0), "AM Radio");
    EXPECT_EQ(presets().getItemDetail(0), "");
}

TEST_F(PresetBrowserTest, TheSearchFieldLoadsClearsAndSteps)
{
    PresetSearchField field(browser);
    field.setSize(300, 22);
    auto& box = field.getTextEditor();
    auto typed = [&](const char* text)
    {
        box.setText(text, false);
        field.applySearch();
    };
    // Returns whether the text box handled the key.
    auto press = [&](int key) { return box.keyPressed(juce::KeyPress(key)); };

    field.getAllGroupsToggle().setToggleState(true, juce::dontSendNotification);
    typed("kb ");
    // Return loads the first match; Down, Down then Up goes Cassette Deck, Boombox Beat, Sampler
    // Crunch and back to Boombox Beat.
    EXPECT_TRUE(press(juce::KeyPress::returnKey));
    EXPECT_EQ(plugin.getPresetName(plugin.getCurrentPreset()), "KB Cassette Deck");
    EXPECT_FLOAT_EQ(dynamics()->getNormalizedValue(), plugin.getPresetValue(plugin.getCurrentPreset(), 0));
    EXPECT_TRUE(press(juce::KeyPress::downKey));
    EXPECT_TRUE(press(juce::KeyPress::downKey));
    EXPECT_EQ(plugin.getPresetName(plugin.getCurrentPreset()), "KB Sampler Crunch");
    EXPECT_TRUE(press(juce::KeyPress::upKey));
    EXPECT_EQ(plugin.getPresetName(plugin.getCurrentPreset()), "KB Boombox Beat");
    EXPECT_EQ(presets().getItemName(presets().getFirstSelectedRow()), "KB Boombox Beat");

    // Up at the first match stays there; a search without matches loads nothing.
    press(juce::KeyPress::upKey);
    // From Boombox Beat, the first Up reaches Cassette Deck, the first match, and the second
    // changes nothing.
    press(juce::KeyPress::upKey);
    EXPECT_EQ(plugin.getPresetName(plugin.getCurrentPreset()), "KB Cassette Deck");
    const int before = plugin.getCurrentPreset();
    typed("no such preset");
    // With no matches, neither Return nor Down may change the current slot.
    press(juce::KeyPress::returnKey);
    press(juce::KeyPress::downKey);
    EXPECT_EQ(plugin.getCurrentPreset(), before);

    // Escape empties the box, drops the filter and shows the current preset's group with its row
    // selected again.
    EXPECT_TRUE(press(juce::KeyPress::escapeKey));
    EXPECT_EQ(box.getText(), "");
    EXPECT_FALSE(browser.getFilter().isActive());
    EXPECT_EQ(presets().getNumItems(), plugin.getGroupSize(plugin.getGroupOfPreset(before)));
    EXPECT_TRUE(presets().isRowSelected(presets().getRowOfSlot(before)));

    // With the box empty, Down walks the current group and stops at its end.
    plugin.changePresetTo(plugin.getGroupEnd(0) - 1);
    browser.showCurrentPreset();
    press(juce::KeyPress::downKey);
    press(juce::KeyPress::downKey);
    // Starting one slot before getGroupEnd(0), two Downs end at getGroupEnd(0), so the second
    // press changes nothing.
    EXPECT_EQ(plugin.getCurrentPreset(), plugin.getGroupEnd(0));
}
