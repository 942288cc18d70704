#include "SkinTestSupport.h"
#include "SnapshotComparison.h"

#include "framework/gui/lookandfeel/DefaultLookAndFeel.h"
#include "framework/gui/windows/AboutWindow.h"
#include "framework/processor/SoftwareDesignation.h"

namespace
{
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
    for (const float scale : {1.0f, 2.0f})
    {
        const auto image = about.createComponentSnapshot(about.getLocalBounds(), true, scale);
        const auto result = SnapshotComparison::fromEnvironment().check(
            image, scale == 1.0f ? "about-window" : "about-window-2x", 8);
        EXPECT_TRUE(result.matches) << result.message;
    }
    about.setLookAndFeel(nullptr);
}
