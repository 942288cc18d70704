#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A tick box with its label to the right; it sizes itself to both.
class CheckBox : public juce::Component, public juce::Button::Listener
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void checkBoxChanged(CheckBox* box) = 0;
    };

    static constexpr int gap = 5;
    // The size of the look and feel's check box images.
    static constexpr int boxWidth = 15;
    static constexpr int boxSize = 14;

    explicit CheckBox(const juce::String& text = {});
    ~CheckBox() override;

    void setText(const juce::String& newText);
    const juce::String& getText() const noexcept { return text; }
    bool isTicked() const { return button->getToggleState(); }
    // With notify the listeners hear of it, as after a click.
    void setTicked(bool ticked, bool notify);
    juce::Button& getButton() noexcept { return *button; }
    void addListener(Listener* listener) { listeners.addIfNotAlreadyThere(listener); }
    void removeListener(Listener* listener) { listeners.removeFirstMatchingValue(listener); }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* clicked) override;

private:
    void tellListeners();

    std::unique_ptr<juce::Button> button;
    juce::String text;
    juce::Font font{"Tahoma", 13.0f, juce::Font::plain};
    juce::Array<Listener*> listeners;
};
