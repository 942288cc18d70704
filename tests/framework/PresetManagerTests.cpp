/*
 * Tests the preset manager through its public calls: stepping between slots and its limits, the
 * storing modes, copy and paste, renaming, program changes, silent changing through a preset
 * changer, and the group layout of the bank, including moves of single presets, selections and
 * whole groups. Each test gets a fresh fixture in which every slot holds its own Dynamics value,
 * so the value read back shows which slot was applied. The current preset can be read in four
 * ways: the slot index, the number parameter, the name parameter and the live values.
 * expectCurrent checks that all four agree. makeGroups replaces the bank from XML, so group sizes
 * and slot names are known by position.
 */
#include "AllocationCounter.h"
#include "product/Kolvrane.h"

#include <gtest/gtest.h>

namespace
{
// Stands in for the core: it only counts requests; the test calls applyCurrentPreset itself
// where the core would, once its fade-out is silent.
struct FadingChanger : BasePluginOldStyle::PresetChanger
{
    // Only counts requests, so nothing is applied until the test calls applyCurrentPreset itself.
    void changePreset() override { ++requests; }
    int requests = 0;
};

// Counts notifications for one parameter. It shows that a move updates the number parameter
// without telling that parameter's listeners.
struct ChangeCounter : Parameter::Listener
{
    void parameterChanged(Parameter*) override { ++changes; }
    int changes = 0;
};

// Counts how many times the manager reports that a preset was applied.
struct AppliedCounter : BasePluginOldStyle::PresetManagerListener
{
    void presetChanged() override { ++applied; }
    int applied = 0;
};

class PresetManagerTest : public ::testing::Test
{
protected:
    // Every test starts from a cleared bank in which each slot has been stored, with slot 0 then
    // selected and applied.
    void SetUp() override
    {
        plugin.initialise();
        plugin.clearPresets();
        // Give each slot a recognisable Dynamics value: slot / 200.
        for (int slot = 0; slot < BasePluginOldStyle::numPresetSlots; ++slot)
        {
            // Worked values used below: slot 2 stores 0.01, slot 3 stores 0.015, slot 4 stores
            // 0.02 and slot 5 stores 0.025.
            dynamics()->setNormalizedValue(slot / 200.0f, false);
            plugin.storeParametersToPreset(slot);
        }
        // After the loop the live Dynamics is the last slot's value. Applying slot 0 resets it, so
        // every test begins with Dynamics and the number parameter both at 0.
        plugin.selectPreset(0, false);
        plugin.applyCurrentPreset();
    }

    Parameter* parameter(int index) { return plugin.getParameterSet().getParameterByIndex(index); }
    Parameter* dynamics() { return parameter(0); }
    Parameter* number() { return parameter(ParameterManager::currentPresetNumberIndex); }
    Parameter* name() { return parameter(ParameterManager::currentPresetNameIndex); }

    // Compares the slot index, the number parameter, the name parameter's text and the live
    // Dynamics against what the slot stores.
    void expectCurrent(int slot)
    {
        EXPECT_EQ(plugin.getCurrentPreset(), slot);
        EXPECT_EQ(number()->getIntValue(), slot);
        EXPECT_EQ(name()->getText(), plugin.getPresetName(slot));
        EXPECT_FLOAT_EQ(dynamics()->getNormalizedValue(), plugin.getPresetValue(slot, 0));
    }

    // The range includes both ends, so (0, 7) returns eight names.
    std::vector<juce::String> slotNames(int from, int to)
    {
        std::vector<juce::String> names;
        for (int slot = from; slot <= to; ++slot)
            names.push_back(plugin.getPresetName(slot));
        return names;
    }

    std::vector<int> groupSizes()
    {
        std::vector<int> sizes;
        for (int g = 0; g < plugin.getNumGroups(); ++g)
            sizes.push_back(plugin.getGroupSize(g));
        return sizes;
    }

    // Groups of the given sizes named "g0", "g1", ... and slots named by position.
    void makeGroups(std::initializer_list<int> sizes)
    {
        // Slot names run on across groups, so sizes {3, 5} give g0 = s0..s2 and g1 = s3..s7. The
        // slots left over form one more group, as the size checks in the tests show.
        juce::String text = "<PresetBank>";
        int slot = 0;
        int g = 0;
        for (int size : sizes)
        {
            text << "<PresetGroup name=\"g" << g++ << "\">";
            for (int i = 0; i < size; ++i)
                text << "<Preset application=\"Kolvrane\" rev=\"1\" name=\"s" << slot++ << "\"/>";
            text << "</PresetGroup>";
        }
        // Loading replaces the whole bank, so a second call within one test starts the layout
        // over.
        plugin.bankFromXml(*juce::parseXML(text + "</PresetBank>"));
    }

    Kolvrane plugin;
};
} // namespace

// Previous stops at slot 0 and next stops at slot 127. Anywhere else, each event moves one slot.
TEST_F(PresetManagerTest, NextAndPreviousStopAtTheEnds)
{
    struct Case
    {
        int from;
        int event;
        int expected;
    };
    const Case cases[] = {
        {0, EventsMap::selectPreviousPreset, 0}, {0, EventsMap::selectNextPreset, 1},
        {127, EventsMap::selectNextPreset, 127}, {127, EventsMap::selectPreviousPreset, 126},
        {64, EventsMap::selectNextPreset, 65},
    };
    for (const auto& c : cases)
    {
        plugin.changePresetTo(c.from);
        plugin.handleEvent(c.event);
        expectCurrent(c.expected);
    }
}

// Indexes below 0 or past the last slot are ignored by all three selection calls, so slot 3 stays
// current and applied.
TEST_F(PresetManagerTest, SelectionOutsideTheSlotsIsIgnored)
{
    plugin.changePresetTo(3);
    for (int slot : {-1, 128, 1000})
    {
        plugin.changePresetTo(slot);
        plugin.selectPreset(slot, true);
        plugin.selectPresetFromProgramChange(slot);
        expectCurrent(3);
    }
}

// In on-demand mode the 0.9 edit is dropped when leaving slot 2, so coming back reloads 2 / 200 =
// 0.01. In automatic mode the edit is first written into slot 2, so both the live value and the
// stored value read 0.9.
TEST_F(PresetManagerTest, UnstoredEditsSurviveOnlyInAutomaticMode)
{
    struct Case
    {
        int mode;
        float expected;
    };
    for (const auto& c :
         {Case{BasePluginOldStyle::onDemandStoring, 0.01f}, Case{BasePluginOldStyle::automaticStoring, 0.9f}})
    {
        plugin.setStoringMode(c.mode);
        plugin.changePresetTo(2);
        dynamics()->setNormalizedValue(0.9f, true);
        plugin.selectNextPreset();
        plugin.selectPreviousPreset();
        EXPECT_FLOAT_EQ(dynamics()->getNormalizedValue(), c.expected) << c.mode;
        EXPECT_FLOAT_EQ(plugin.getPresetValue(2, 0), c.expected) << c.mode;
    }
}

// After the unstored edit, slot 4 still holds 4 / 200 = 0.02. Switching to automatic writes the
// live 0.7 into the current slot straight away, without waiting for the next preset change.
TEST_F(PresetManagerTest, SwitchingToAutomaticStoresAtOnce)
{
    plugin.changePresetTo(4);
    dynamics()->setNormalizedValue(0.7f, true);
    EXPECT_FLOAT_EQ(plugin.getPresetValue(4, 0), 0.02f);
    plugin.setStoringMode(BasePluginOldStyle::automaticStoring);
    EXPECT_FLOAT_EQ(plugin.getPresetValue(4, 0), 0.7f);
    EXPECT_EQ(plugin.getStoringMode(), BasePluginOldStyle::automaticStoring);
}

// Storing copies the live value of parameter 21 into slot 6 and leaves the slot's name unchanged.
TEST_F(PresetManagerTest, StoreEventWritesTheLiveValuesIntoTheCurrentSlot)
{
    plugin.changePresetTo(6);
    parameter(21)->setNormalizedValue(0.3f, true);
    parameter(22)->setNormalizedValue(1.0f, true); // Quality is never part of a preset
    plugin.handleEvent(EventsMap::storeCurrentPreset);
    EXPECT_FLOAT_EQ(plugin.getPresetValue(6, 21), 0.3f);
    EXPECT_EQ(plugin.getPresetName(6), "Preset 6");
}

// Changing to the slot that is already current keeps the live edit. A program change for that same
// slot reloads its stored 5 / 200 = 0.025. Programs 0 and 127 reach both ends of the range.
TEST_F(PresetManagerTest, ProgramChangeReappliesTheCurrentSlotButChangePresetToDoesNot)
{
    plugin.changePresetTo(5);
    dynamics()->setNormalizedValue(0.9f, true);
    plugin.changePresetTo(5);
    EXPECT_FLOAT_EQ(dynamics()->getNormalizedValue(), 0.9f);
    plugin.selectPresetFromProgramChange(5);
    EXPECT_FLOAT_EQ(dynamics()->getNormalizedValue(), 0.025f);
    for (int program : {0, 127})
    {
        plugin.selectPresetFromProgramChange(program);
        expectCurrent(program);
    }
}

// With silent changing and a changer set, the index moves at once, but the number parameter and
// live values keep slot 0's values until applyCurrentPreset runs. Normal changing, or silent
// changing with no changer, applies at once and sends no request.
TEST_F(PresetManagerTest, SilentChangesPublishTheNewPresetOnlyWhenTheFadeHasFinished)
{
    FadingChanger changer;
    plugin.setPresetChanger(&changer);
    plugin.setChangingType(BasePluginOldStyle::silentChanging);

    plugin.changePresetTo(9);
    EXPECT_EQ(changer.requests, 1);
    EXPECT_EQ(plugin.getCurrentPreset(), 9);
    EXPECT_EQ(number()->getIntValue(), 0);
    EXPECT_FLOAT_EQ(dynamics()->getNormalizedValue(), 0.0f);
    plugin.applyCurrentPreset(); // the core, once silent
    expectCurrent(9);

    // A program change for the slot that is already current also goes through the changer.
    plugin.selectPresetFromProgramChange(9);
    EXPECT_EQ(changer.requests, 2);

    plugin.setChangingType(BasePluginOldStyle::normalChanging);
    plugin.changePresetTo(10);
    EXPECT_EQ(changer.requests, 2);
    expectCurrent(10);

    plugin.setChangingType(BasePluginOldStyle::silentChanging);
    plugin.setPresetChanger(nullptr);
    plugin.changePresetTo(11);
    expectCurrent(11);
}

// Registering the same listener twice still produces one notification per apply. Every program
// change reapplies, including the repeated 7, which gives 1 + 4 = 5.
TEST_F(PresetManagerTest, ApplyingTellsListenersAndProgramChangesAllocateNothing)
{
    AppliedCounter listener;
    plugin.addPresetManagerListener(&listener);
    plugin.addPresetManagerListener(&listener);
    plugin.changePresetTo(1);
    EXPECT_EQ(listener.applied, 1);

    for (int program : {7, 7, 100, 0})
    {
        // A fresh counter each round measures only that one program change.
        AllocationCounter counter;
        plugin.selectPresetFromProgramChange(program);
        EXPECT_EQ(counter.count(), 0) << program;
    }
    EXPECT_EQ(listener.applied, 5);
}

// Copy takes the live values, including the unstored 0.8. Each paste writes those values, plus the
// name with _copy appended, into the current slot and applies it. Slot 3 itself keeps 0.015.
TEST_F(PresetManagerTest, CopyTakesLiveValuesAndPastesIntoAnySlot)
{
    plugin.changePresetTo(3);
    dynamics()->setNormalizedValue(0.8f, true); // unstored edit
    plugin.handleEvent(EventsMap::copyCurrentPreset);
    for (int target : {20, 40})
    {
        plugin.changePresetTo(target);
        plugin.handleEvent(EventsMap::pasteCopiedPreset);
        EXPECT_EQ(plugin.getPresetName(target), "Preset 3_copy");
        EXPECT_FLOAT_EQ(plugin.getPresetValue(target, 0), 0.8f);
        expectCurrent(target);
    }
    EXPECT_FLOAT_EQ(plugin.getPresetValue(3, 0), 0.015f);
}

// With no earlier copy, paste changes neither the live values nor the slot's name.
TEST_F(PresetManagerTest, PasteWithoutCopyDoesNothing)
{
    plugin.changePresetTo(2);
    dynamics()->setNormalizedValue(0.8f, true);
    plugin.pasteCopiedPreset();
    EXPECT_FLOAT_EQ(dynamics()->getNormalizedValue(), 0.8f);
    EXPECT_EQ(plugin.getPresetName(2), "Preset 2");
}

// Text set on the name parameter renames the current slot, even when the text is empty.
// setPresetName on the current slot also updates the parameter; on another slot it changes only
// that slot; past the last slot it is ignored.
TEST_F(PresetManagerTest, RenamingThroughTheNameParameterOrTheSlot)
{
    plugin.changePresetTo(8);
    name()->setText("Loud", true);
    EXPECT_EQ(plugin.getPresetName(8), "Loud");
    name()->setText({}, true);
    EXPECT_EQ(plugin.getPresetName(8), "");

    plugin.setPresetName(8, "Again");
    EXPECT_EQ(name()->getText(), "Again");
    plugin.setPresetName(9, "Other");
    EXPECT_EQ(name()->getText(), "Again");
    EXPECT_EQ(plugin.getPresetName(9), "Other");
    plugin.setPresetName(128, "nowhere");
    EXPECT_EQ(plugin.getPresetName(128), "");
}

TEST_F(PresetManagerTest, GroupQueries)
{
    makeGroups({3, 0, 5});
    // Sizes {3, 0, 5} leave 128 - 8 = 120 slots for a trailing group. An empty group starts where
    // the next group begins and ends one slot earlier, so group 1 spans 3 to 2. Unknown groups
    // give -1 bounds, an empty name and size 0.
    EXPECT_EQ(groupSizes(), (std::vector<int>{3, 0, 5, 120}));
    struct Case
    {
        int group, start, end;
    };
    for (const auto& c :
         {Case{0, 0, 2}, Case{1, 3, 2}, Case{2, 3, 7}, Case{3, 8, 127}, Case{4, -1, -1}, Case{-1, -1, -1}})
    {
        EXPECT_EQ(plugin.getGroupStart(c.group), c.start) << c.group;
        EXPECT_EQ(plugin.getGroupEnd(c.group), c.end) << c.group;
    }
    // Slot 3 belongs to group 2 because group 1 is empty. Index 4 of group 2 is slot 3 + 4 = 7,
    // and index 5 is past the group's size.
    EXPECT_EQ(plugin.getGroupOfPreset(3), 2);
    EXPECT_EQ(plugin.getGroupOfPreset(128), -1);
    EXPECT_EQ(plugin.getPresetIndexInGroup(2, 4), 7);
    EXPECT_EQ(plugin.getPresetIndexInGroup(2, 5), -1);
    EXPECT_EQ(plugin.getPresetIndexInGroup(1, 0), -1);
    EXPECT_EQ(plugin.getGroupName(9), "");
    EXPECT_EQ(plugin.getGroupSize(9), 0);
}

TEST_F(PresetManagerTest, AddingAndRemovingGroups)
{
    makeGroups({3, 5});
    // Positions -1 and 3 are both rejected, 3 being equal to the group count. Position 1 inserts
    // an empty group named New Group, and removing it restores the original layout.
    plugin.addGroup(-1);
    plugin.addGroup(3);
    EXPECT_EQ(plugin.getNumGroups(), 3);
    plugin.addGroup(1);
    EXPECT_EQ(groupSizes(), (std::vector<int>{3, 0, 5, 120}));
    EXPECT_EQ(plugin.getGroupName(1), "New Group");
    plugin.setGroupName(1, "Renamed");
    EXPECT_EQ(plugin.getGroupName(1), "Renamed");
    plugin.removeGroup(1);
    EXPECT_EQ(groupSizes(), (std::vector<int>{3, 5, 120}));
}

TEST_F(PresetManagerTest, MovingThePresetKeepsItCurrentWithoutNotifying)
{
    makeGroups({3, 5});
    plugin.changePresetTo(1);
    ChangeCounter numberListener;
    number()->addListener(&numberListener);

    // Moving s1 from slot 1 into group 1 at slot 6 shifts s2..s6 down by one. The current preset
    // follows s1 to slot 6, and the number parameter changes without notifying its listeners.
    plugin.movePreset(1, 6, 0, 1);
    EXPECT_EQ(groupSizes(), (std::vector<int>{2, 6, 120}));
    EXPECT_EQ(slotNames(0, 7), (std::vector<juce::String>{"s0", "s2", "s3", "s4", "s5", "s6", "s1", "s7"}));
    EXPECT_EQ(plugin.getCurrentPreset(), 6);
    EXPECT_EQ(number()->getIntValue(), 6);
    EXPECT_EQ(numberListener.changes, 0);
    EXPECT_EQ(name()->getText(), "s1");

    // Moving another preset across the current one shifts it.
    plugin.movePreset(7, 0, 1, 0);
    // Inserting s7 at slot 0 pushes slots 0 to 6 up by one, so the current preset moves from 6 to
    // 7 and group 0 gets its third slot back.
    EXPECT_EQ(plugin.getCurrentPreset(), 7);
    EXPECT_EQ(groupSizes(), (std::vector<int>{3, 5, 120}));

    // Moves onto the same slot, past the last slot or into group 9 are ignored.
    for (auto [from, to, fromGroup, toGroup] : {std::tuple{1, 1, 0, 0}, {1, 128, 0, 0}, {1, 2, 0, 9}})
        plugin.movePreset(from, to, fromGroup, toGroup);
    EXPECT_EQ(groupSizes(), (std::vector<int>{3, 5, 120}));
    EXPECT_EQ(plugin.getCurrentPreset(), 7);
    number()->removeListener(&numberListener);
}

TEST_F(PresetManagerTest, MovingSelectionsToTheEndOfAnotherGroup)
{
    juce::SparseSet<int> selection;
    // SparseSet ranges are half-open, so {0, 1} and {2, 4} select rows 0, 2 and 3.
    selection.addRange({0, 1});
    selection.addRange({2, 4});

    makeGroups({4, 2, 3});
    plugin.changePresetTo(2);
    plugin.movePresets(2, 0, selection); // down: rows 0, 2, 3 of g0
    // g0 keeps only s1, and g2 gains s0, s2 and s3 at its end. The current s2 therefore moves from
    // slot 2 to slot 7.
    EXPECT_EQ(groupSizes(), (std::vector<int>{1, 2, 6, 119}));
    EXPECT_EQ(slotNames(0, 8),
              (std::vector<juce::String>{"s1", "s4", "s5", "s6", "s7", "s8", "s0", "s2", "s3"}));
    EXPECT_EQ(plugin.getCurrentPreset(), 7);

    makeGroups({2, 4});
    plugin.movePresets(0, 1, selection); // up: rows 0, 2, 3 of g1
    // s2, s4 and s5 leave g1 for the end of g0, which gives sizes 5 and 1.
    EXPECT_EQ(groupSizes(), (std::vector<int>{5, 1, 122}));
    EXPECT_EQ(slotNames(0, 5), (std::vector<juce::String>{"s0", "s1", "s2", "s4", "s5", "s3"}));

    // A move within one group and an empty selection both change nothing.
    plugin.movePresets(0, 0, selection);
    plugin.movePresets(0, 1, {});
    EXPECT_EQ(groupSizes(), (std::vector<int>{5, 1, 122}));
}

TEST_F(PresetManagerTest, MovingGroupsMovesTheirBlocks)
{
    makeGroups({2, 3, 1});
    plugin.changePresetTo(0);
    plugin.moveGroup(0, 1); // down: lands after g1
    // The block s0, s1 moves as a whole to after s2..s4 and takes the group name with it. The
    // current s0 goes from slot 0 to slot 3.
    EXPECT_EQ(slotNames(0, 5), (std::vector<juce::String>{"s2", "s3", "s4", "s0", "s1", "s5"}));
    EXPECT_EQ(plugin.getGroupName(1), "g0");
    EXPECT_EQ(plugin.getCurrentPreset(), 3);

    plugin.moveGroup(2, 0); // up: g2 (s5) first
    EXPECT_EQ(slotNames(0, 5), (std::vector<juce::String>{"s5", "s2", "s3", "s4", "s0", "s1"}));
    EXPECT_EQ(plugin.getGroupName(0), "g2");
    EXPECT_EQ(groupSizes(), (std::vector<int>{1, 3, 2, 122}));
    // Putting s5 ahead of the other blocks pushes the current s0 from slot 3 to slot 4.
    EXPECT_EQ(plugin.getCurrentPreset(), 4);

    // Moving a group onto itself, or moving from index -1, changes nothing.
    plugin.moveGroup(1, 1);
    plugin.moveGroup(-1, 0);
    EXPECT_EQ(groupSizes(), (std::vector<int>{1, 3, 2, 122}));
}

TEST_F(PresetManagerTest, StartUpModesChooseTheBank)
{
    // Cleared mode builds a single group of default-named presets. The factory bank, seen below,
    // has 12 groups.
    plugin.setDefaultPresetsMode(BasePluginOldStyle::clearedPresets);
    plugin.setupPresets();
    EXPECT_EQ(plugin.getNumGroups(), 1);
    EXPECT_EQ(plugin.getPresetName(0), "Preset 0");

    plugin.setDefaultPresetsMode(BasePluginOldStyle::userDefinedPresets);
    // A missing user file falls back to the factory bank. The mode stays user-defined, and slot 0
    // is still applied to the name parameter.
    plugin.setUserDefinedPresetsFile(juce::File::getCurrentWorkingDirectory().getChildFile("missing.kvprsb"));
    plugin.setupPresets();
    EXPECT_EQ(plugin.getNumGroups(), 12); // falls back to the factory bank
    EXPECT_EQ(name()->getText(), plugin.getPresetName(0));
    EXPECT_EQ(plugin.getDefaultPresetsMode(), BasePluginOldStyle::userDefinedPresets);

    juce::TemporaryFile bankFile(".kvprsb");
    // A saved one-group bank is loaded only while the mode is user-defined. Loading restores its
    // name and its sizes {1, 127}.
    makeGroups({1});
    plugin.setBankName("User bank");
    ASSERT_TRUE(plugin.saveBankFile(bankFile.getFile()));
    plugin.setUserDefinedPresetsFile(bankFile.getFile());
    plugin.setDefaultPresetsMode(BasePluginOldStyle::factoryPresets);
    plugin.setupPresets();
    EXPECT_EQ(plugin.getNumGroups(), 12);
    plugin.setDefaultPresetsMode(BasePluginOldStyle::userDefinedPresets);
    plugin.setupPresets();
    EXPECT_EQ(plugin.getBankName(), "User bank");
    EXPECT_EQ(groupSizes(), (std::vector<int>{1, 127}));

    // A user-defined file that turned out to hold no bank of ours gives the factory bank too.
    ASSERT_TRUE(bankFile.getFile().replaceWithText("<PresetBank><PresetGroup name=\"g\">"
                                                   "<Preset application=\"Other\" name=\"x\"/>"
                                                   "</PresetGroup></PresetBank>"));
    plugin.setupPresets();
    EXPECT_EQ(plugin.getNumGroups(), 12);
}
