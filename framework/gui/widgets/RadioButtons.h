#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A titled frame of mutually exclusive options, one round button per option. Its height
// follows from the option count; its width is at least what the title and the texts need.
class RadioButtons : public juce::Component, public juce::Button::Listener
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void radioButtonChanged(RadioButtons* group) = 0;
    };

    static constexpr int titleIndent = 13;
    static constexpr int titlePadding = 4;
    static constexpr int buttonX = 6;
    static constexpr int verticalPadding = 2;
    static constexpr int rowHeight = 20;
    static constexpr float cornerRadius = 4.0f;
    static constexpr int labelGap = 6;
    // The size of the look and feel's radio images.
    static constexpr int buttonWidth = 15;
    static constexpr int buttonSize = 14;

    RadioButtons(const juce::String& title, const juce::StringArray& options);
    ~RadioButtons() override;

    // Index -1 or out of range selects nothing; with notify the listeners hear of it.
    void setSelectedIndex(int index, bool notify);
    int getSelectedIndex() const noexcept { return selectedIndex; }
    int getNumOptions() const noexcept { return options.size(); }
    const juce::String& getOptionText(int index) const { return options.getReference(index); }
    const juce::String& getTitle() const noexcept { return title; }
    juce::Button* getButton(int index) const { return buttons[index]; }
    void addListener(Listener* listener) { listeners.addIfNotAlreadyThere(listener); }
    void removeListener(Listener* listener) { listeners.removeFirstMatchingValue(listener); }

    // Grows the width to what the title and the widest option need and sets the height.
    void updateSize();
    juce::Rectangle<int> getOptionTextArea(int index) const;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* button) override;

protected:
    // The selection has been shown; the listeners have not yet heard of it.
    virtual void selectionApplied() {}

    juce::Font titleFont{"Tahoma", 13.0f, juce::Font::bold};
    juce::Font optionFont{"Tahoma", 13.0f, juce::Font::plain};

private:
    int titleHeight() const { return juce::roundToInt(titleFont.getHeight()); }
    int textLeft() const { return buttonWidth + buttonX + labelGap + 1; }

    juce::String title;
    juce::StringArray options;
    juce::OwnedArray<juce::Button> buttons;
    int selectedIndex = -1;
    juce::Array<Listener*> listeners;
};
