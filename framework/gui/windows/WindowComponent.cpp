/*
 * Draws and lays out a framed window that lives inside the editor, on top of the pseudo-modal
 * window it derives from. The constructor loads the icon and the four edge images and adds the
 * close button. Each setter stores its flag, then calls resized() and repaint(). resized()
 * recomputes the title-bar and title-text rectangles that paint() and setTitle() use later.
 * getContentArea() and setContentSize() apply the same insets in opposite directions: outline,
 * edge, margin and title bar.
 */
#include "framework/gui/windows/WindowComponent.h"

#include "framework/gui/lookandfeel/DefaultLookAndFeel.h"

namespace
{
// Kept in EdgeSide order, top to right, because edgeImage() indexes edges[] with the enum value
// minus one.
const char* const edgeFileNames[] = {"WindowEdgeTop.png", "WindowEdgeBottom.png", "WindowEdgeLeft.png",
                                     "WindowEdgeRight.png"};
// Title font height used only when no framework look and feel is found.
constexpr float defaultTitleFontHeight = 14.0f;
} // namespace

WindowComponent::WindowComponent()
{
    setOpaque(false);
    icon.load("WindowIcon.png");
    for (int side = 0; side < 4; ++side)
        edges[side].load(edgeFileNames[side]);
    closeButton.setSize(closeButtonSize, closeButtonSize);
    closeButton.addListener(this);
    addAndMakeVisible(closeButton);
    // Starts at the minimum size, so resized() below already has a width to lay the title bar out
    // against.
    setSize(minimumWidth, minimumHeight);
    applyLookAndFeel();
}

WindowComponent::~WindowComponent()
{
    closeButton.removeListener(this);
}

void WindowComponent::setTitle(const juce::String& newTitle)
{
    title = newTitle;
    // Only the text rectangle is repainted, and only when the title bar is visible.
    if (titleBarShown)
        repaint(titleTextArea);
}

const SkinBitmap& WindowComponent::edgeImage() const
{
    static const SkinBitmap none;
    // A shared empty bitmap stands in when there is no edge, so callers can always take a
    // reference. For top (1) the index is 0, and for right (4) it is 3.
    return edgeSide == EdgeSide::none ? none : edges[static_cast<int>(edgeSide) - 1];
}

int WindowComponent::edgeThickness() const
{
    switch (edgeSide)
    {
    case EdgeSide::top:
    case EdgeSide::bottom:
        return edgeImage().getHeight();
    case EdgeSide::left:
    case EdgeSide::right:
        return edgeImage().getWidth();
    case EdgeSide::none:
        break;
    }
    return 0;
}

void WindowComponent::setContentSize(int contentWidth, int contentHeight)
{
    const int frame = outlined ? 2 * outlineThickness : 0;
    const bool horizontalEdge = edgeSide == EdgeSide::left || edgeSide == EdgeSide::right;
    const bool verticalEdge = edgeSide == EdgeSide::top || edgeSide == EdgeSide::bottom;
    // Only a left or right edge adds to the width, and only a top or bottom edge adds to the
    // height. Worked example: content 200x100, outlined, title bar shown, no edge. The width is
    // 200+10+6=216, which is raised to the 250 minimum. The height is 100+33+10+6=149.
    const int width = contentWidth + 2 * contentMargin + frame + (horizontalEdge ? edgeThickness() : 0);
    const int height = contentHeight +
                       (titleBarShown ? titleBarSpace + 2 * contentMargin : 2 * contentMargin) + frame +
                       (verticalEdge ? edgeThickness() : 0);
    setSize(juce::jmax(minimumWidth, width), juce::jmax(minimumHeight, height));
}

juce::Rectangle<int> WindowComponent::getContentArea() const
{
    // Removes, in order: the outline, the edge thickness on its one side, the margin all round,
    // and the title bar space. Example: 250x149 shrinks to 244x143 at (3,3), then to 234x133 at
    // (8,8). The content area ends as (8,41) 234x100, wider than asked because of the minimum
    // width.
    auto area = getLocalBounds();
    if (outlined)
        area.reduce(outlineThickness, outlineThickness);
    switch (edgeSide)
    {
    case EdgeSide::top:
        area.removeFromTop(edgeThickness());
        break;
    case EdgeSide::bottom:
        area.removeFromBottom(edgeThickness());
        break;
    case EdgeSide::left:
        area.removeFromLeft(edgeThickness());
        break;
    case EdgeSide::right:
        area.removeFromRight(edgeThickness());
        break;
    case EdgeSide::none:
        break;
    }
    area.reduce(contentMargin, contentMargin);
    if (titleBarShown)
        area.removeFromTop(titleBarSpace);
    return area;
}

void WindowComponent::setRounded(bool shouldBeRounded)
{
    rounded = shouldBeRounded;
    repaint();
}

void WindowComponent::setTitleBarShown(bool shouldShow)
{
    titleBarShown = shouldShow;
    // The close button is hidden together with the title bar. resized() still places it.
    closeButton.setVisible(shouldShow);
    resized();
    repaint();
}

void WindowComponent::setOutlined(bool shouldBeOutlined)
{
    outlined = shouldBeOutlined;
    resized();
    repaint();
}

void WindowComponent::setEdgeSide(EdgeSide side)
{
    edgeSide = side;
    resized();
    repaint();
}

juce::Font WindowComponent::getTitleFont() const
{
    // With the framework look and feel the font has titleFontHeight. Otherwise a bold 14 is used.
    if (auto* lookAndFeel = DefaultLookAndFeel::find(*this))
        return lookAndFeel->getFont(titleFontHeight, true);
    return juce::Font(defaultTitleFontHeight, juce::Font::bold);
}

void WindowComponent::applyLookAndFeel()
{
    // Called again when the look and feel or the parents change, so the close button images follow
    // whatever framework look and feel is then found for this component.
    if (auto* lookAndFeel = DefaultLookAndFeel::find(*this))
        lookAndFeel->setImageButtonImages(closeButton, DefaultLookAndFeel::closeIcon,
                                          DefaultLookAndFeel::smallIcons);
    resized();
    repaint();
}

void WindowComponent::resized()
{
    const int width = getWidth();
    // Example at width 250: the close button sits at (213,8). The bar is (8,8) 234x28. With a
    // 16-pixel icon, the text area is x=30, width 250-27-16-28=179.
    closeButton.setTopLeftPosition(width - closeButton.getWidth() - closeButtonRightGap, titleBarInset);
    titleBarArea = {titleBarInset, titleBarInset, width - 2 * titleBarInset, titleBarHeight};
    titleTextArea = {14 + icon.getWidth(), titleBarInset,
                     width - closeButton.getWidth() - icon.getWidth() - 28, titleBarHeight};
}

void WindowComponent::lookAndFeelChanged()
{
    applyLookAndFeel();
}

void WindowComponent::parentHierarchyChanged()
{
    applyLookAndFeel();
}

juce::Rectangle<float> WindowComponent::frameArea() const
{
    auto area = getLocalBounds().toFloat();
    // The fill is inset by one pixel under an outline, so the background stays inside the stroke.
    return outlined ? area.reduced(1.0f) : area;
}

void WindowComponent::paint(juce::Graphics& g)
{
    g.setColour(FrameworkColours::find(*this, FrameworkColours::windowBackground));
    if (rounded)
        g.fillRoundedRectangle(frameArea(), cornerRadius);
    else
        g.fillRect(frameArea());

    paintEdge(g);

    if (outlined)
    {
        // The stroke lies inside the bounds, covering the 3 pixels the content area leaves.
        const auto outline = getLocalBounds().toFloat().reduced(outlineThickness * 0.5f);
        g.setColour(FrameworkColours::find(*this, FrameworkColours::windowOutline));
        if (rounded)
            g.drawRoundedRectangle(outline, cornerRadius, static_cast<float>(outlineThickness));
        else
            g.drawRect(getLocalBounds(), outlineThickness);
    }

    if (titleBarShown)
        paintTitleBar(g);
}

void WindowComponent::paintEdge(juce::Graphics& g) const
{
    const auto& edge = edgeImage();
    // A side with no loaded image draws nothing.
    if (!edge.isValid())
        return;
    // The whole bitmap is stretched along its side: across the full width for top and bottom, or
    // the full height for left and right.
    const juce::Rectangle<int> source(0, 0, edge.getWidth(), edge.getHeight());
    const int width = getWidth(), height = getHeight();
    switch (edgeSide)
    {
    case EdgeSide::top:
        edge.draw(g, {0, 0, width, edge.getHeight()}, source);
        break;
    case EdgeSide::bottom:
        edge.draw(g, {0, height - edge.getHeight(), width, edge.getHeight()}, source);
        break;
    case EdgeSide::left:
        edge.draw(g, {0, 0, edge.getWidth(), height}, source);
        break;
    case EdgeSide::right:
        edge.draw(g, {width - edge.getWidth(), 0, edge.getWidth(), height}, source);
        break;
    case EdgeSide::none:
        break;
    }
}

void WindowComponent::paintTitleBar(juce::Graphics& g) const
{
    const auto bar = titleBarArea.toFloat();
    g.setColour(FrameworkColours::find(*this, FrameworkColours::titleBar));
    // The bar is filled with radius 4, then stroked half a pixel inside with radius 5, so the
    // one-pixel line stays within the filled area.
    g.fillRoundedRectangle(bar, 4.0f);
    const auto titleColour = FrameworkColours::find(*this, FrameworkColours::titleBarOutline);
    g.setColour(titleColour);
    g.drawRoundedRectangle(bar.reduced(0.5f), 5.0f, 1.0f);

    if (icon.isValid())
        icon.draw(g, {titleBarArea.getX() + 3, titleBarArea.getY() + 2, icon.getWidth(), icon.getHeight()},
                  {0, 0, icon.getWidth(), icon.getHeight()});

    g.setColour(titleColour);
    g.setFont(getTitleFont());
    g.drawText(title, titleTextArea, juce::Justification::centredLeft, true);
}

void WindowComponent::buttonClicked(juce::Button* button)
{
    // The close button hides the window through the pseudo-modal base. Other buttons that report
    // here are ignored.
    if (button == &closeButton)
        hideWindow();
}
