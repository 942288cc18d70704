#pragma once

#include "framework/gui/lookandfeel/IconButton.h"
#include "framework/gui/skin/SkinBitmap.h"
#include "framework/gui/windows/PseudoModalComponent.h"

// A framed window inside the editor: optional rounded corners, a 3-pixel outline, a title bar
// with the window icon, the title and a close button, and an edge image along one side (a
// window docked to the skin shows the edge instead of a frame).
class WindowComponent : public PseudoModalComponent, public juce::Button::Listener
{
public:
    enum class EdgeSide
    {
        none = 0,
        top = 1,
        bottom = 2,
        left = 3,
        right = 4,
    };

    WindowComponent();
    ~WindowComponent() override;

    void setTitle(const juce::String& newTitle);
    const juce::String& getTitle() const noexcept { return title; }

    // Sizes the window so that its content area is w x h, but never below the minimum.
    void setContentSize(int contentWidth, int contentHeight);
    juce::Rectangle<int> getContentArea() const;

    void setRounded(bool shouldBeRounded);
    void setTitleBarShown(bool shouldShow);
    void setOutlined(bool shouldBeOutlined);
    void setEdgeSide(EdgeSide side);
    bool isRounded() const noexcept { return rounded; }
    bool isTitleBarShown() const noexcept { return titleBarShown; }
    bool isOutlined() const noexcept { return outlined; }
    EdgeSide getEdgeSide() const noexcept { return edgeSide; }

    juce::Button& getCloseButton() noexcept { return closeButton; }
    juce::Rectangle<int> getTitleBarArea() const noexcept { return titleBarArea; }
    juce::Rectangle<int> getTitleTextArea() const noexcept { return titleTextArea; }
    juce::Font getTitleFont() const;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void lookAndFeelChanged() override;
    void parentHierarchyChanged() override;
    void buttonClicked(juce::Button* button) override;

    static constexpr int minimumWidth = 250;
    static constexpr int minimumHeight = 120;
    static constexpr float cornerRadius = 8.0f;
    static constexpr int outlineThickness = 3;
    static constexpr int contentMargin = 5;
    static constexpr int titleBarHeight = 28;
    static constexpr int titleBarInset = 8;
    static constexpr int titleBarSpace = 33; // above the content when the title bar is shown
    static constexpr int closeButtonSize = 27;
    static constexpr int closeButtonRightGap = 10;
    static constexpr float titleFontHeight = 15.0f;

private:
    const SkinBitmap& edgeImage() const;
    // The edge image's thickness across its side: its height for top and bottom, its width for
    // left and right, 0 without an edge.
    int edgeThickness() const;
    juce::Rectangle<float> frameArea() const;
    void paintEdge(juce::Graphics& g) const;
    void paintTitleBar(juce::Graphics& g) const;
    // The close button's images and the title font come from the framework look and feel.
    void applyLookAndFeel();

    SkinBitmap icon;
    SkinBitmap edges[4];
    IconButton closeButton{"CloseButton"};
    juce::String title;
    juce::Rectangle<int> titleBarArea, titleTextArea;
    bool rounded = true;
    bool titleBarShown = true;
    bool outlined = true;
    EdgeSide edgeSide = EdgeSide::none;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(WindowComponent)
};
