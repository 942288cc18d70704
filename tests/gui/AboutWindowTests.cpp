/*
 * Tests the about window built from a product identity: its default size, title and text lines,
 * and pixel snapshots at normal and double scale. Inside a full editor, it checks that a
 * ctrl-click on the options button shows the window centred over a dimming cover and that the
 * close button hides it again.
 */
#include "EditorTestSupport.h"
#include "SnapshotComparison.h"

#include "framework/gui/lookandfeel/DefaultLookAndFeel.h"
#include "framework/gui/windows/AboutWindow.h"
#include "framework/processor/SoftwareDesignation.h"

namespace
{
// Fixed identity values, so every text line of the window can be compared exactly.
struct KolvraneIdentity : SoftwareDesignation
{
    juce::String getProductName() const override { return "Kolvrane"; }
    juce::String getDescription() const override { return "Multiband Distortion Unit"; }
    juce::String getVersionString() const override { return "1.3.1"; }
    juce::String getFirstYear() const override { return "2008"; }
    juce::String getPluginFile() const override { return "/tmp/Kolvrane.so"; }
    juce::String getReleaseDate() const override { return "2012-02-09"; }
    juce::String getBuildString() const override { return "409.1304"; }
    juce::String getPluginFormat() const override { return "VST"; }
    juce::String getPlatform() const override { return "64bit"; }
};
} // namespace

TEST(AboutWindow, ShowsTheProductIdentityAndDimsTheEditor)
{
    KolvraneIdentity identity;
    AboutWindow about(identity, "Quarry Audio Works");
    EXPECT_EQ(about.getWidth(), 640);
    EXPECT_EQ(about.getHeight(), 480);
    EXPECT_TRUE(about.dimsBackground());
    EXPECT_EQ(about.getTitle(), "About Kolvrane");
    const juce::StringArray expected{
        "KOLVRANE",
        "Multiband Distortion Unit",
        "Version 1.3.1",
        "VST 64bit",
        "409.1304; 2012-02-09",
        juce::String(juce::CharPointer_UTF8("\xc2\xa9 2008-2012 Quarry Audio Works")),
        "VST Plug-In Technology by Steinberg."};
    EXPECT_EQ(about.getLines(), expected);
}

TEST(AboutWindow, Snapshot)
{
    auto& lookAndFeel = DefaultLookAndFeel::getInstance();
    KolvraneIdentity identity;
    AboutWindow about(identity, "Quarry Audio Works");
    about.setLookAndFeel(&lookAndFeel);
    about.setSize(550, 190);
    // Each scale is compared with its own reference image, using the same tolerance for both.
    for (const float scale : {1.0f, 2.0f})
    {
        const auto image = about.createComponentSnapshot(about.getLocalBounds(), true, scale);
        const auto result = SnapshotComparison::fromEnvironment().check(
            image, scale == 1.0f ? "about-window" : "about-window-2x", 8);
        EXPECT_TRUE(result.matches) << result.message;
    }
    // Detaches the shared look-and-feel instance before the window is destroyed.
    about.setLookAndFeel(nullptr);
}

TEST(AboutWindow, CtrlClickOnTheOptionsButtonShowsItCentredOverTheDimmedEditor)
{
    auto plugin = createKolvrane();
    auto& editor = editorOf(*plugin);
    runMessageLoop(60);
    auto* about = dynamic_cast<AboutWindow*>(editor.getAboutWindow());
    ASSERT_NE(about, nullptr);
    // The window already exists, filled from the plugin's own identity, before it is ever shown.
    EXPECT_FALSE(about->isShown());
    EXPECT_EQ(about->getLines()[0], "KOLVRANE");
    EXPECT_EQ(about->getLines()[2], "Version " + plugin->getVersionString());
    EXPECT_TRUE(about->getCopyrightLine().endsWith("Quarry Audio Works"));

    auto* options = dynamic_cast<juce::Button*>(editor.findControl("OptionsButton"));
    ASSERT_NE(options, nullptr);
    const auto ctrl = juce::ModifierKeys(juce::ModifierKeys::ctrlModifier);
    // A press and release with the ctrl modifier on the button is what opens the about window.
    send(&juce::Component::mouseDown, *options, mouseAt(*options, {10, 10}, {10, 10}, ctrl));
    send(&juce::Component::mouseUp, *options, mouseAt(*options, {10, 10}, {10, 10}, ctrl));
    runMessageLoop(60);

    ASSERT_TRUE(about->isShown());
    auto& cover = about->getCoveringWindow();
    // The cover spans the whole editor. The window sits on the editor's centre at 550 by 190, not
    // at its default 640 by 480.
    EXPECT_EQ(cover.getBounds(), editor.getLocalBounds());
    EXPECT_EQ(about->getBounds().getCentre(), editor.getLocalBounds().getCentre());
    EXPECT_EQ(about->getWidth(), 550);
    EXPECT_EQ(about->getHeight(), 190);
    const auto image = editor.createComponentSnapshot(editor.getLocalBounds());
    const auto result = SnapshotComparison::fromEnvironment().check(image, "editor-about", 8);
    EXPECT_TRUE(result.matches) << result.message;

    about->getCloseButton().triggerClick();
    runMessageLoop(30);
    EXPECT_FALSE(about->isShown());
}
