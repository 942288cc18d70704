#pragma once

#include "framework/gui/widgets/ComponentRow.h"
#include "framework/gui/widgets/TextButtonEx.h"
#include "framework/gui/windows/WindowComponent.h"

namespace Q42
{
// A question inside the editor: a message and a row of buttons, each with its result. A button
// hides the window and tells the caller; the close button only hides it.
class AlertWindow : public WindowComponent
{
public:
    class Caller
    {
    public:
        virtual ~Caller() = default;
        virtual void alertWindowClosed(AlertWindow* window, int result) = 0;
    };

    static constexpr int yesResult = 1;
    static constexpr int noResult = 0;

    // "Yes" (1) and "No" (0). The caller adds the window to its component and shows it.
    static std::unique_ptr<AlertWindow> createYesNoQuestion(const juce::String& title,
                                                            const juce::String& message, Caller* caller);

    AlertWindow();
    ~AlertWindow() override;

    void setMessage(const juce::String& text);
    const juce::String& getMessage() const noexcept { return message; }
    void setCaller(Caller* newCaller) noexcept { caller = newCaller; }
    void addButton(const juce::String& text, int result);
    int getNumButtons() const noexcept { return buttons.size(); }
    TextButtonEx* getButton(int index) const noexcept { return buttons[index]; }
    juce::Rectangle<int> getMessageArea() const noexcept { return messageArea; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void lookAndFeelChanged() override;
    void buttonClicked(juce::Button* button) override;

    static constexpr int buttonSpacing = 6;
    static constexpr int messageGap = 10;

private:
    juce::Font messageFont() const;
    void sizeToContent();
    int indexOfAnswerButton(const juce::Button* button) const;

    juce::String message;
    ComponentRow buttonRow{false, buttonSpacing, ComponentRow::Alignment::end};
    juce::OwnedArray<TextButtonEx> buttons;
    juce::Array<int> results;
    juce::Rectangle<int> messageArea;
    Caller* caller = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(AlertWindow)
};
} // namespace Q42
