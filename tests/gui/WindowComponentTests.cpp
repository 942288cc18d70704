/*
 * Checks the framework window, which works out its own size from a content size, an optional title
 * bar and an optional outline, and paints itself in fixed colours read back pixel by pixel. The
 * pseudo-modal showing is checked too: it moves the window into a covering component over the
 * nearest Desktop ancestor, which swallows clicks beneath and can dim. Without such an ancestor,
 * the window shows in place. The remaining tests cover the close button and destruction while
 * shown.
 */
#include "SkinTestSupport.h"

#include "framework/gui/lookandfeel/FrameworkColours.h"
#include "framework/gui/windows/WindowComponent.h"

namespace
{
// The editor's part: the component windows attach to.
struct TestDesktop : juce::Component, PseudoModalComponent::Desktop
{
    // A visible 600 x 400 white component, so the dimming test can tell white from a dimmed pixel.
    // Being a PseudoModalComponent::Desktop makes it the ancestor that the cover attaches to.
    TestDesktop()
    {
        setBounds(0, 0, 600, 400);
        setVisible(true);
    }
    void paint(juce::Graphics& g) override { g.fillAll(juce::Colours::white); }
};

// `dims` switches the dimming override, and `shownChanges` counts show and hide transitions, so a
// repeated show can be seen not to count twice.
struct CountingWindow : WindowComponent
{
    bool dims = false;
    int shownChanges = 0;
    bool dimsBackground() const override { return dims; }
    void shownStateChanged() override { ++shownChanges; }
};

// The snapshot includes the component's children, so it also shows the cover and its dimming.
juce::Colour pixel(juce::Component& component, int x, int y)
{
    return component.createComponentSnapshot(component.getLocalBounds()).getPixelAt(x, y);
}

struct SizeCase
{
    bool titleBar, outline;
    int contentWidth, contentHeight;
    int width, height;
    juce::Rectangle<int> content;
};
} // namespace

TEST(WindowComponent, ContentSizeGivesTheWindowSizeWithinTheMinimum)
{
    // The outline adds 8 pixels per side, or 5 without it, and the title bar adds 33 in height.
    // For 400 x 300 with both, that gives 416 x 349 with content at (8, 41). The window is at
    // least 250 x 120, so 100 x 50 is raised to that, and the content grows to 234 x 71.
    const SizeCase cases[] = {
        {true, true, 100, 50, 250, 120, {8, 41, 234, 71}}, // 116 x 99 is below the minimum
        {true, true, 400, 300, 416, 349, {8, 41, 400, 300}},
        {false, true, 400, 300, 416, 316, {8, 8, 400, 300}},
        {true, false, 400, 300, 410, 343, {5, 38, 400, 300}},
        {false, false, 400, 300, 410, 310, {5, 5, 400, 300}},
        {false, false, 10, 10, 250, 120, {5, 5, 240, 110}},
    };
    for (const auto& row : cases)
    {
        WindowComponent window;
        window.setTitleBarShown(row.titleBar);
        window.setOutlined(row.outline);
        window.setContentSize(row.contentWidth, row.contentHeight);
        EXPECT_EQ(window.getWidth(), row.width) << row.contentWidth << " x " << row.contentHeight;
        EXPECT_EQ(window.getHeight(), row.height) << row.contentWidth << " x " << row.contentHeight;
        EXPECT_EQ(window.getContentArea(), row.content) << row.contentWidth << " x " << row.contentHeight;
    }
}

TEST(WindowComponent, StartsRoundedWithTitleBarCloseButtonAndOutline)
{
    WindowComponent window;
    EXPECT_TRUE(window.isRounded());
    EXPECT_TRUE(window.isTitleBarShown());
    EXPECT_TRUE(window.isOutlined());
    EXPECT_EQ(window.getEdgeSide(), WindowComponent::EdgeSide::none);

    // The close button is a 27-pixel square, 10 pixels in from the right and 8 down, inside the
    // 28-pixel-high title bar.
    window.setSize(416, 349);
    EXPECT_EQ(window.getCloseButton().getName(), "CloseButton");
    EXPECT_EQ(window.getCloseButton().getBounds(), juce::Rectangle<int>(416 - 27 - 10, 8, 27, 27));
    EXPECT_EQ(window.getTitleBarArea(), juce::Rectangle<int>(8, 8, 400, 28));
    EXPECT_EQ(window.getTitleTextArea().getY(), 8);
    EXPECT_EQ(window.getTitleTextArea().getHeight(), 28);

    window.setTitleBarShown(false);
    EXPECT_FALSE(window.getCloseButton().isVisible());
}

TEST(WindowComponent, PaintsFrameTitleBarAndBackgroundInTheFrameworkColours)
{
    WindowComponent window;
    window.setSize(300, 200);
    const auto image = window.createComponentSnapshot(window.getLocalBounds());
    // The default window is rounded, outlined and titled, so each of these points lands on a
    // different part of the frame.
    EXPECT_EQ(image.getPixelAt(150, 150), juce::Colour(0xFFC5C5C5)); // background
    EXPECT_EQ(image.getPixelAt(1, 100), juce::Colour(0xFF444444));   // outline
    EXPECT_EQ(image.getPixelAt(150, 12), juce::Colour(0xFF444444));  // title bar
    EXPECT_EQ(image.getPixelAt(150, 8), juce::Colours::white);       // title bar outline
    EXPECT_EQ(image.getPixelAt(0, 0).getAlpha(), 0);                 // outside the rounded corner

    // With everything switched off, the background reaches the corner and the place the title bar
    // was.
    window.setRounded(false);
    window.setOutlined(false);
    window.setTitleBarShown(false);
    const auto plain = window.createComponentSnapshot(window.getLocalBounds());
    EXPECT_EQ(plain.getPixelAt(0, 0), juce::Colour(0xFFC5C5C5));
    EXPECT_EQ(plain.getPixelAt(150, 12), juce::Colour(0xFFC5C5C5));
}

TEST(PseudoModalComponent, ShowsCentredOverTheDesktopAncestorAndSwallowsClicksBeneath)
{
    TestDesktop desktop;
    juce::Component page;
    desktop.addAndMakeVisible(page);
    page.setBounds(10, 10, 100, 100);
    CountingWindow window;
    window.setSize(250, 120);
    page.addChildComponent(window);

    // The cover attaches to the desktop, not to the window's own parent, and fills it. The window
    // is centred within it: (600 - 250) / 2 = 175 and (400 - 120) / 2 = 140.
    window.showCentred();
    auto& cover = window.getCoveringWindow();
    EXPECT_EQ(cover.getParentComponent(), &desktop);
    EXPECT_EQ(window.getParentComponent(), &cover);
    EXPECT_TRUE(cover.isVisible());
    EXPECT_TRUE(window.isShown());
    EXPECT_EQ(cover.getBounds(), desktop.getLocalBounds());
    EXPECT_EQ(window.getPosition(), juce::Point<int>(175, 140));
    EXPECT_EQ(window.shownChanges, 1);
    // The page beneath can no longer be hit.
    EXPECT_EQ(desktop.getComponentAt(20, 20), &cover);

    window.showCentred();
    EXPECT_EQ(window.shownChanges, 1);

    // The cover follows the desktop, and the window stays centred.
    desktop.setSize(800, 600);
    EXPECT_EQ(cover.getBounds(), desktop.getLocalBounds());
    EXPECT_EQ(window.getPosition(), juce::Point<int>(275, 240));

    window.hideWindow();
    EXPECT_FALSE(cover.isVisible());
    EXPECT_FALSE(window.isShown());
    EXPECT_EQ(window.shownChanges, 2);
    EXPECT_EQ(desktop.getComponentAt(20, 20), &page);

    // Shown again after hiding, it still finds its place.
    window.showAt({30, 40}, &page);
    EXPECT_TRUE(window.isShown());
    EXPECT_EQ(window.getPlacement(), PseudoModalComponent::Placement::atPoint);
    EXPECT_EQ(window.getPosition(), juce::Point<int>(40, 50));
}

TEST(PseudoModalComponent, DimsOnlyWhenAskedAndShowsInPlaceWithoutADesktop)
{
    TestDesktop desktop;
    CountingWindow window;
    window.setSize(250, 120);
    desktop.addChildComponent(window);
    window.showCentred();
    EXPECT_EQ(pixel(desktop, 5, 5), juce::Colours::white);
    // `dims` is switched after showing and the next snapshot changes, so dimming is asked for when
    // painting. The dimmed pixel is grey: white scaled by 1 minus the dimming opacity.
    window.dims = true;
    const auto dimmed = pixel(desktop, 5, 5);
    EXPECT_NEAR(dimmed.getRed(), 255 * (1.0f - PseudoModalComponent::CoveringWindow::dimmingOpacity), 1.5f);
    EXPECT_EQ(dimmed.getRed(), dimmed.getBlue());

    // Without a Desktop ancestor, showCentred keeps the window under its own parent at its own
    // position and only makes it visible.
    juce::Component plainParent;
    CountingWindow inPlace;
    plainParent.addChildComponent(inPlace);
    inPlace.setTopLeftPosition(3, 4);
    inPlace.showCentred();
    EXPECT_TRUE(inPlace.isVisible());
    EXPECT_EQ(inPlace.getParentComponent(), &plainParent);
    EXPECT_EQ(inPlace.getPosition(), juce::Point<int>(3, 4));
    inPlace.hideWindow();
    EXPECT_FALSE(inPlace.isVisible());
}

TEST(WindowComponent, CloseButtonHidesTheWindow)
{
    TestDesktop desktop;
    CountingWindow window;
    desktop.addChildComponent(window);
    window.showCentred();
    ASSERT_TRUE(window.isShown());
    // The click arrives through the message loop, which is why the loop runs before the check.
    window.getCloseButton().triggerClick();
    runMessageLoop();
    EXPECT_FALSE(window.isShown());
}

TEST(WindowComponent, DestroyedWhileShownLeavesTheDesktopClean)
{
    TestDesktop desktop;
    {
        CountingWindow window;
        desktop.addChildComponent(window);
        window.showCentred();
        // The window sits inside the cover, so the cover is the desktop's only child; destroying
        // the shown window must remove it too.
        EXPECT_EQ(desktop.getNumChildComponents(), 1);
    }
    EXPECT_EQ(desktop.getNumChildComponents(), 0);
}
