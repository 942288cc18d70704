#pragma once

#include "framework/gui/windows/WindowComponent.h"

class SoftwareDesignation;

// The product's identity over the dimmed editor: name, description, version, format and
// platform, build, release date and maker.
class AboutWindow : public WindowComponent
{
public:
    AboutWindow(const SoftwareDesignation& designation, const juce::String& vendor);

    bool dimsBackground() const override { return true; }
    void paint(juce::Graphics& g) override;

    // The texts as shown, in reading order.
    juce::StringArray getLines() const;
    juce::String getVersionLine() const;
    juce::String getFormatLine() const;
    juce::String getBuildLine() const;
    juce::String getCopyrightLine() const;

    static constexpr int initialWidth = 640;
    static constexpr int initialHeight = 480;
    static constexpr const char* technologyNotice = "VST Plug-In Technology by Steinberg.";

private:
    juce::Font font(float height, bool bold = false) const;

    const SoftwareDesignation& identity;
    juce::String vendorName;
};
