/*
 * Draws a text button either from the look and feel's three-piece images (left cap, stretched
 * middle, right cap) or, when those are missing, as a gradient pill. setStyle clamps the style,
 * then resizes and repaints the button. Its width comes from the bold text plus two caps, at least
 * 60 pixels, and its height comes from the style.
 */
#include "framework/gui/widgets/TextButtonEx.h"

#include "framework/gui/lookandfeel/DefaultLookAndFeel.h"

namespace
{
constexpr int capWidth = 15;
constexpr int minimumWidth = 60;
} // namespace

TextButtonEx::TextButtonEx(const juce::String& text, int newStyle)
{
    setButtonText(text);
    setName(text);
    setStyle(newStyle);
}

void TextButtonEx::setStyle(int newStyle)
{
    // Out-of-range styles are clamped: 5 becomes largeStyle and -1 becomes plainStyle.
    style = juce::jlimit(0, 2, newStyle);
    sizeToText();
    repaint();
}

void TextButtonEx::sizeToText()
{
    // A 20-pixel-wide text gives 20 + 30 = 50, which is raised to the 60-pixel minimum.
    setSize(juce::jmax(minimumWidth, font.getStringWidth(getButtonText()) + 2 * capWidth), getStyleHeight());
}

bool TextButtonEx::paintImages(juce::Graphics& g, bool highlighted) const
{
    auto* lookAndFeel = DefaultLookAndFeel::find(*this);
    if (lookAndFeel == nullptr)
        return false;
    const auto& pieces = lookAndFeel->getTextButtonImages(style);
    const auto& left = highlighted ? pieces.leftHighlighted : pieces.left;
    const auto& middle = highlighted ? pieces.middleHighlighted : pieces.middle;
    const auto& right = highlighted ? pieces.rightHighlighted : pieces.right;
    // All three pieces must be valid, or nothing is drawn and the vector fallback takes over.
    if (!left.isValid() || !middle.isValid() || !right.isValid())
        return false;
    const int h = getHeight();
    const auto whole = [](const SkinBitmap& image)
    { return juce::Rectangle<int>(image.getWidth(), image.getHeight()); };
    left.draw(g, {0, 0, left.getWidth(), h}, whole(left));
    // The middle stretches between the caps; if the button is narrower than both caps together,
    // its width is 0, not negative.
    middle.draw(g, {left.getWidth(), 0, juce::jmax(0, getWidth() - left.getWidth() - right.getWidth()), h},
                whole(middle));
    right.draw(g, {getWidth() - right.getWidth(), 0, right.getWidth(), h}, whole(right));
    return true;
}

void TextButtonEx::paintButton(juce::Graphics& g, bool isMouseOver, bool isButtonDown)
{
    const float alpha = isEnabled() ? 1.0f : 0.5f;
    // Set before either path, so a disabled button's images are drawn at half opacity as well.
    g.setOpacity(alpha);
    if (paintImages(g, isMouseOver || isButtonDown))
    {
        g.setColour(juce::Colours::black.withAlpha(alpha));
        g.setFont(font);
        g.drawText(getButtonText(), getLocalBounds().translated(0, isButtonDown ? 1 : 0),
                   juce::Justification::centred, true);
        return;
    }
    // The large style is inset more vertically: 32 - 7 gives a 25-pixel pill, and 28 - 5 gives 23.
    const auto area = getLocalBounds().toFloat().reduced(1.5f, style == largeStyle ? 3.5f : 2.5f);
    // A radius of half the height makes the ends fully round.
    const float radius = area.getHeight() * 0.5f;
    const juce::Colour top(isButtonDown ? 0xFF3A3A3A : (isMouseOver ? 0xFF6A6A6A : 0xFF5A5A5A));
    const juce::Colour bottom(isButtonDown ? 0xFF4A4A4A : 0xFF333333);
    g.setGradientFill(juce::ColourGradient(top.withMultipliedAlpha(alpha), 0.0f, area.getY(),
                                           bottom.withMultipliedAlpha(alpha), 0.0f, area.getBottom(), false));
    g.fillRoundedRectangle(area, radius);
    g.setColour(juce::Colour(0xFF222222).withMultipliedAlpha(alpha));
    g.drawRoundedRectangle(area, radius, 1.0f);
    g.setColour(juce::Colours::white.withAlpha(alpha));
    g.setFont(font);
    // Both paths shift the text down one pixel while pressed, so the button looks pushed in.
    g.drawText(getButtonText(), area.toNearestInt().translated(0, isButtonDown ? 1 : 0),
               juce::Justification::centred, true);
}
