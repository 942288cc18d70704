/*
 * An image button that keeps normal and pressed images plus optional double-size versions, and at
 * paint time picks one by press or toggle state and by the screen's physical pixel scale.
 */
#include "framework/gui/lookandfeel/IconButton.h"

#include "framework/gui/skin/SkinBitmap.h"

IconButton::IconButton(const juce::String& name) : juce::ImageButton(name) {}

void IconButton::setIconImages(const juce::Image& normal, const juce::Image& pressed,
                               const juce::Image& normal2x, const juce::Image& pressed2x)
{
    normalImage = normal;
    // An invalid pressed image falls back to the normal one, so a press always has something to
    // draw.
    pressedImage = pressed.isValid() ? pressed : normal;
    normalImage2x = normal2x;
    pressedImage2x = pressed2x.isValid() ? pressed2x : normal2x;
    // The normal image is also passed as the hover image.
    setImages(false, false, true, normalImage, 1.0f, {}, normalImage, 1.0f, {}, pressedImage, 1.0f, {});
    // The button takes the normal image's size; with no valid normal image its size is left alone.
    if (normalImage.isValid())
        setSize(normalImage.getWidth(), normalImage.getHeight());
}

void IconButton::paintButton(juce::Graphics& g, bool isMouseOver, bool isButtonDown)
{
    const bool pressed = isButtonDown || getToggleState();
    auto image = pressed ? pressedImage : normalImage;
    const auto large = pressed ? pressedImage2x : normalImage2x;
    // The double-size image is used only when it exists and the context's physical scale reaches
    // the skin's high-density threshold.
    if (large.isValid() &&
        g.getInternalContext().getPhysicalPixelScaleFactor() >= SkinBitmap::hiDpiScaleThreshold)
        image = large;
    if (!image.isValid())
        return;
    getLookAndFeel().drawImageButton(g, &image, 0, 0, getWidth(), getHeight(),
                                     juce::Colours::transparentBlack, 1.0f, *this);
}
