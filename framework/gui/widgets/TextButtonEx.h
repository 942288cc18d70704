#pragma once

#include "framework/gui/controls/GFXButton.h"

// A text button of the framework's windows, in one of three styles: 0 and 1 are 28 pixels
// high (1 is the default), 2 is the larger 32-pixel button. It is as wide as its text plus
// its caps, at least its minimum width.
class TextButtonEx : public GFXButton
{
public:
    enum Style
    {
        plainStyle = 0,
        defaultStyle = 1,
        largeStyle = 2
    };

    explicit TextButtonEx(const juce::String& text, int style = defaultStyle);

    void setStyle(int newStyle);
    int getStyle() const noexcept { return style; }
    // Width for the text, height for the style.
    void sizeToText();
    int getStyleHeight() const noexcept { return style == largeStyle ? 32 : 28; }

    void paintButton(juce::Graphics& g, bool isMouseOver, bool isButtonDown) override;

private:
    // The look and feel's cap and middle images; false when there are none.
    bool paintImages(juce::Graphics& g, bool highlighted) const;

    juce::Font font{"Tahoma", 13.0f, juce::Font::bold};
    int style = defaultStyle;
};
