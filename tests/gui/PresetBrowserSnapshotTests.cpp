// The preset browser as the user sees it, docked below the skin: compared with the PNGs in
// snapshots/ (KOLVRANE_UPDATE_SNAPSHOTS=1 writes them anew).
#include "SkinTestSupport.h"
#include "SnapshotComparison.h"

#include "framework/gui/editor/QuarryEffectEditor.h"
#include "framework/gui/lookandfeel/DefaultLookAndFeel.h"
#include "framework/presets/ui/OldStylePresetBrowserWindow.h"
#include "framework/processor/PluginEntry.h"
#include "product/Kolvrane.h"

#include <gtest/gtest.h>

namespace
{
// Anti-aliased text may round differently between library builds.
constexpr int browserTolerance = 8;

// The whole editor with the browser opened by "Browse presets", as the host's window shows it.
class PresetBrowserSnapshotTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The framework's look and feel, as in the plug-in, whichever test ran before.
        DefaultLookAndFeel::getInstance();
        plugin.reset(static_cast<Kolvrane*>(createInitialisedPlugin<Kolvrane>()));
        editor = dynamic_cast<QuarryEffectEditor*>(plugin->getEditorComponent());
        ASSERT_NE(editor, nullptr);
        editor->controllerEventTriggered(nullptr, EventsMap::browsePresets);
        window = dynamic_cast<OldStylePresetBrowserWindow*>(editor->getPresetBrowser());
        ASSERT_TRUE(window != nullptr && window->isVisible());
        runMessageLoop(30);
    }

    void expectSnapshot(const char* name)
    {
        runMessageLoop(30);
        const auto image = editor->createComponentSnapshot(editor->getLocalBounds(), true, 1.0f);
        const auto result = SnapshotComparison::fromEnvironment().check(image, name, browserTolerance);
        EXPECT_TRUE(result.matches) << result.message;
    }

    std::unique_ptr<Kolvrane> plugin;
    QuarryEffectEditor* editor = nullptr;
    OldStylePresetBrowserWindow* window = nullptr;
};
} // namespace

TEST_F(PresetBrowserSnapshotTest, FactoryBank)
{
    EXPECT_EQ(editor->getHeight(), 207 + 256 + 16);
    plugin->changePresetTo(plugin->getGroupStart(1) + 2);
    expectSnapshot("preset-browser-factory");
}

TEST_F(PresetBrowserSnapshotTest, SearchInProgress)
{
    auto& field = window->getSearchField();
    field.getAllGroupsToggle().setToggleState(true, juce::dontSendNotification);
    field.getTextEditor().setText("warm", false);
    field.applySearch();
    window->getBrowser().loadFirstMatch();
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
