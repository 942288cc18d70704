// The preset browser as the user sees it, docked below the skin: compared with the PNGs in
// snapshots/ (KOLVRANE_UPDATE_SNAPSHOTS=1 writes them anew).
#include "SkinTestSupport.h"
#include "SnapshotComparison.h"

#include "framework/presets/ui/OldStylePresetBrowserWindow.h"
#include "product/Kolvrane.h"

#include <gtest/gtest.h>

namespace
{
// Anti-aliased text may round differently between library builds.
constexpr int browserTolerance = 8;

class PresetBrowserSnapshotTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        plugin.initialise();
        window = std::make_unique<OldStylePresetBrowserWindow>(plugin);
        window->setDocked();
        window->setSize(633, 256);
        window->setVisible(true);
        runMessageLoop(30);
    }

    void expectSnapshot(const char* name)
    {
        const auto image = window->createComponentSnapshot(window->getLocalBounds(), true, 1.0f);
        const auto result = SnapshotComparison::fromEnvironment().check(image, name, browserTolerance);
        EXPECT_TRUE(result.matches) << result.message;
    }

    Kolvrane plugin;
    std::unique_ptr<OldStylePresetBrowserWindow> window;
};
} // namespace

TEST_F(PresetBrowserSnapshotTest, FactoryBank)
{
    plugin.changePresetTo(plugin.getGroupStart(1) + 2);
    runMessageLoop(30);
    expectSnapshot("preset-browser-factory");
}

TEST_F(PresetBrowserSnapshotTest, SearchInProgress)
{
    auto& field = window->getSearchField();
    field.getAllGroupsToggle().setToggleState(true, juce::dontSendNotification);
    field.getTextEditor().setText("warm", false);
    field.applySearch();
    window->getBrowser().loadFirstMatch();
    runMessageLoop(30);
    expectSnapshot("preset-browser-search");
}

TEST_F(PresetBrowserSnapshotTest, Rename)
{
    auto& presets = *window->getBrowser().getPresetColumn();
    presets.startRenaming(0);
    auto* item = presets.getList().getItemComponent(0);
    ASSERT_TRUE(item != nullptr && item->isRenaming());
    item->getLabel().getEditor()->setText("Squelch Bo", false);
    expectSnapshot("preset-browser-rename");
    item->getLabel().getEditor()->endEditing(false);
}
