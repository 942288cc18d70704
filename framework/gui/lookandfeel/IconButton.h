#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// An image button that draws its twice-as-large images on screens of high density.
class IconButton : public juce::ImageButton
{
public:
    explicit IconButton(const juce::String& name = {});

    // Normal and pressed images, with their 2x siblings (either may be invalid).
    void setIconImages(const juce::Image& normal, const juce::Image& pressed, const juce::Image& normal2x,
                       const juce::Image& pressed2x);

protected:
    void paintButton(juce::Graphics& g, bool isMouseOver, bool isButtonDown) override;

private:
    juce::Image normalImage, pressedImage, normalImage2x, pressedImage2x;
};
