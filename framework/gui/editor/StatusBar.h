#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The line under the skin where the editor tells the user what just happened. A message stays
// until its time-out, until something clears it, or until one of at least its priority
// replaces it; so a persistent notice is not pushed away by every knob movement.
class StatusBar : public juce::Component, private juce::Timer
{
public:
    enum Priority
    {
        nothingShown = 0,
        pendingSettingNotice = 4,
        midiMovedParameter = 5,
        userMovedParameter = 6,
        midiLearn = 7
    };

    static constexpr int noTimeOut = 0;
    static constexpr int parameterMessageTimeOutMs = 3000;
    static constexpr int barHeight = 16;

    StatusBar();

    // Ignored when the text is already shown or a message of higher priority is showing.
    void showMessage(const juce::String& text, int priority, int timeOutMs = noTimeOut);
    void clearMessage();

    const juce::String& getMessage() const noexcept { return message; }
    int getPriority() const noexcept { return priority; }
    bool isTimingOut() const { return isTimerRunning(); }

    void paint(juce::Graphics& g) override;

private:
    void timerCallback() override { clearMessage(); }

    juce::Font font{"Tahoma", 13.0f, juce::Font::plain};
    juce::String message;
    int priority = nothingShown;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(StatusBar)
};
