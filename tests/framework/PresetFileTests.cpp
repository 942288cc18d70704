/*
 * Exercises the plug-in's preset and bank files on a fresh Kolvrane instance in a temporary folder
 * that is made before each test and deleted after it. The tests cover saving a slot and reading it
 * back, applying a file loaded into the current slot, and refusing malformed, foreign or
 * mismatched files without changing anything. They also cover how bank files set the recent
 * folder, and saves that either replace the whole file or fail and keep the old one. Parameter 0,
 * reached through dynamics(), is the probe that shows whether a file's values were applied.
 */
#include "framework/xml/XmlFile.h"
#include "product/Kolvrane.h"

#include <gtest/gtest.h>

namespace
{
class PresetFileTest : public ::testing::Test
{
protected:
    // createTempFile only supplies an unused name, and createDirectory turns it into a folder. The
    // ASSERT stops the test if the folder cannot be made.
    void SetUp() override
    {
        folder = juce::File::createTempFile("presets");
        ASSERT_TRUE(folder.createDirectory());
        plugin.initialise();
    }

    void TearDown() override { folder.deleteRecursively(); }

    // Index 0 is the parameter that preset files write under the name Dynamics, as the layout test
    // checks.
    Parameter* dynamics() { return plugin.getParameterSet().getParameterByIndex(0); }

    juce::File file(const char* name) const { return folder.getChildFile(name); }

    juce::File folder;
    Kolvrane plugin;
};
} // namespace

TEST_F(PresetFileTest, PresetFileRoundTripAndLayout)
{
    // 0.98800104 is written with six significant digits, as 0.988001, and slot 10 reads back that
    // rounded value.
    dynamics()->setNormalizedValue(0.98800104f, true);
    plugin.storeParametersToPreset(3);
    plugin.setPresetName(3, "Written");
    const auto target = file("one.kvprs");
    ASSERT_TRUE(plugin.savePresetFile(target, 3));

    const auto text = target.loadFileAsString();
    EXPECT_TRUE(text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")) << text;
    EXPECT_TRUE(text.contains("<Preset application=\"Kolvrane\" name=\"Written\" rev=\"1\">")) << text;
    EXPECT_TRUE(text.contains("\n  <param name=\"Dynamics\" value=\"0.988001\"/>")) << text;

    ASSERT_TRUE(plugin.loadPresetFile(target, 10));
    EXPECT_EQ(plugin.getPresetName(10), "Written");
    EXPECT_FLOAT_EQ(plugin.getPresetValue(10, 0), 0.988001f);
    // Saving slot 128 fails, because it lies outside the slots the plug-in accepts.
    EXPECT_FALSE(plugin.savePresetFile(file("bad.kvprs"), 128));
}

TEST_F(PresetFileTest, LoadingIntoTheCurrentSlotApplies)
{
    plugin.changePresetTo(1);
    dynamics()->setNormalizedValue(0.3f, true);
    plugin.storeParametersToPreset(1);
    ASSERT_TRUE(plugin.savePresetFile(file("p.kvprs"), 1));

    plugin.changePresetTo(2);
    // Slot 2 is the current preset here, so loading into it sets the live parameter to 0.3 and the
    // current-preset-name text to the slot's name.
    ASSERT_TRUE(plugin.loadPresetFile(file("p.kvprs"), 2));
    EXPECT_FLOAT_EQ(dynamics()->getNormalizedValue(), 0.3f);
    EXPECT_EQ(plugin.getParameterSet().getText(ParameterManager::currentPresetNameIndex),
              plugin.getPresetName(2));
}

TEST_F(PresetFileTest, BadFilesChangeNothing)
{
    plugin.changePresetTo(2);
    const juce::String slotName = plugin.getPresetName(2);
    const float stored = plugin.getPresetValue(2, 0);
    // The bank's XML text is the reference for proving that no refused file changed any slot.
    const auto bankBefore = plugin.bankToXml()->toString();

    struct Case
    {
        const char* name;
        const char* content;
    };
    // Each file is refused by both the preset loader and the bank loader.
    const Case unreadable[] = {
        {"malformed.kvprs", "<Preset application=\"Kolvrane\" name=\"x\"><param"},
        {"empty.kvprs", ""},
        {"text.kvprs", "not xml at all"},
        // A processing instruction followed by text inside an element sends JUCE's parser round
        // in circles: refused before parsing.
        {"instruction.kvprs", "<?xml version=\"1.0\"?><Preset application=\"Kolvrane\" name=\"x\">"
                              "<param n\"\"2<?xml version=\"1.0\"?>w<PresetBank/></Preset>"},
    };
    for (const auto& c : unreadable)
    {
        ASSERT_TRUE(file(c.name).replaceWithText(c.content));
        // The live value is set to 0.77 before each attempt, so any part of a file that was
        // applied would show up.
        dynamics()->setNormalizedValue(0.77f, true);
        EXPECT_FALSE(plugin.loadPresetFile(file(c.name), 2)) << c.name;
        EXPECT_FALSE(plugin.loadBankFile(file(c.name))) << c.name;
        EXPECT_FLOAT_EQ(dynamics()->getNormalizedValue(), 0.77f) << c.name; // nothing applied
    }
    // A missing file, and a folder given in place of a bank file, are refused in the same way.
    EXPECT_FALSE(plugin.loadPresetFile(file("missing.kvprs"), 2));
    EXPECT_FALSE(plugin.loadBankFile(folder));
    EXPECT_EQ(plugin.bankToXml()->toString(), bankBefore);

    // A foreign preset parses but is refused: the slot keeps its content and the edit survives.
    ASSERT_TRUE(file("foreign.kvprs")
                    .replaceWithText("<Preset application=\"Other\" name=\"x\" rev=\"1\"><param "
                                     "name=\"Dynamics\" value=\"0.1\"/></Preset>"));
    EXPECT_FALSE(plugin.loadPresetFile(file("foreign.kvprs"), 2));
    EXPECT_EQ(plugin.getPresetName(2), slotName);
    EXPECT_FLOAT_EQ(plugin.getPresetValue(2, 0), stored);
    EXPECT_FLOAT_EQ(dynamics()->getNormalizedValue(), 0.77f);

    // Another plug-in's bank would leave every slot empty, and a preset chosen as a bank is no
    // bank: both are refused, so the bank and the unstored edit survive.
    const char* notOurBanks[] = {
        "<PresetBank name=\"b\"><PresetGroup name=\"g\"><Preset application=\"Other\" name=\"x\" "
        "rev=\"1\"/></PresetGroup></PresetBank>",
        "<PresetBank name=\"empty\"/>",
        "<Preset application=\"Kolvrane\" name=\"x\" rev=\"1\"/>",
    };
    // The recent folder is cleared first, so a refused bank can be seen to leave it unset.
    plugin.setRecentDirectory(juce::File());
    for (const char* text : notOurBanks)
    {
        ASSERT_TRUE(file("foreign.kvprsb").replaceWithText(text));
        EXPECT_FALSE(plugin.loadBankFile(file("foreign.kvprsb"))) << text;
        EXPECT_EQ(plugin.bankToXml()->toString(), bankBefore) << text;
        EXPECT_FLOAT_EQ(dynamics()->getNormalizedValue(), 0.77f) << text;
        EXPECT_EQ(plugin.getRecentDirectory(), juce::File()) << text;
    }
}

TEST_F(PresetFileTest, BankFilesSetTheRecentFolderAndApplyTheCurrentPreset)
{
    // A subfolder is used so that the recent folder can be told apart from the test folder set
    // later.
    const auto sub = folder.getChildFile("banks");
    ASSERT_TRUE(sub.createDirectory());
    plugin.setPresetName(0, "First");
    ASSERT_TRUE(plugin.saveBankFile(sub.getChildFile("b.kvprsb")));
    EXPECT_EQ(plugin.getRecentDirectory(), sub);

    plugin.setRecentDirectory(folder);
    // clearPresets wipes the names, so getting First back shows that the bank was read. The live
    // value of 0.66 must then give way to slot 0's stored value.
    plugin.clearPresets();
    dynamics()->setNormalizedValue(0.66f, true);
    ASSERT_TRUE(plugin.loadBankFile(sub.getChildFile("b.kvprsb")));
    EXPECT_EQ(plugin.getRecentDirectory(), sub);
    EXPECT_EQ(plugin.getPresetName(0), "First");
    EXPECT_EQ(plugin.getNumGroups(), 12);
    EXPECT_FLOAT_EQ(dynamics()->getNormalizedValue(), plugin.getPresetValue(0, 0));
}

TEST_F(PresetFileTest, SavingReplacesTheWholeFileAndLeavesNoTemporaries)
{
    const auto target = file("bank.kvprsb");
    // About 1.2 MB of old text (12 characters repeated 100000 times), far longer than the bank
    // written over it, so any leftover tail would show.
    ASSERT_TRUE(target.replaceWithText(juce::String::repeatedString("old content ", 100000)));
    plugin.clearPresets();
    ASSERT_TRUE(plugin.saveBankFile(target));
    auto xml = XmlFile::read(target);
    ASSERT_NE(xml, nullptr);
    EXPECT_TRUE(plugin.isPresetBankXml(*xml));
    EXPECT_FALSE(target.loadFileAsString().contains("old content"));
    // Counting with and without hidden files, exactly one entry either way means no visible or
    // hidden temporary copy is left beside the target.
    EXPECT_EQ(folder.getNumberOfChildFiles(
                  juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, "*"),
              1);
    EXPECT_EQ(folder.getNumberOfChildFiles(juce::File::findFilesAndDirectories, "*"), 1);
}

TEST_F(PresetFileTest, FailedSavesReportFailureAndKeepTheOldFile)
{
    const auto recent = plugin.getRecentDirectory();
    // A path whose parent folders do not exist makes the save fail.
    EXPECT_FALSE(plugin.saveBankFile(folder.getChildFile("missing/sub/bank.kvprsb")));
    EXPECT_FALSE(plugin.saveBankFile(folder)); // a folder is never replaced
    EXPECT_TRUE(folder.isDirectory());
    // The failed saves leave the recent folder unchanged.
    EXPECT_EQ(plugin.getRecentDirectory(), recent);

    // A target that cannot be replaced (a non-empty folder of the same name) keeps its content.
    const auto blocked = file("blocked.kvprs");
    ASSERT_TRUE(blocked.createDirectory());
    ASSERT_TRUE(blocked.getChildFile("keep").replaceWithText("kept"));
    EXPECT_FALSE(plugin.savePresetFile(blocked, 0));
    EXPECT_EQ(blocked.getChildFile("keep").loadFileAsString(), "kept");
    // Only the blocked folder remains among the test folder's entries, so the failed saves left no
    // other files behind.
    EXPECT_EQ(folder.getNumberOfChildFiles(juce::File::findFilesAndDirectories, "*"), 1);
}
