#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The tabs of the options window: pages on a light panel outlined below the tab bar, and
// listeners told whenever another tab comes to the front.
class TabbedComponentEx : public juce::TabbedComponent
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void tabChanged(TabbedComponentEx* tabs) = 0;
    };

    static constexpr int tabDepth = 23;
    static constexpr int edgeIndent = 8;
    static const juce::Colour tabColour;

    TabbedComponentEx();

    void addListener(Listener* listener) { listeners.addIfNotAlreadyThere(listener); }
    void removeListener(Listener* listener) { listeners.removeFirstMatchingValue(listener); }
    // Adds a page (not owned) under name at index (-1 appends).
    void addPage(const juce::String& name, juce::Component* page, int index = -1);

    void paint(juce::Graphics& g) override;
    void currentTabChanged(int newIndex, const juce::String& newName) override;

private:
    juce::Array<Listener*> listeners;
};
