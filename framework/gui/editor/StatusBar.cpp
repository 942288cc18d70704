/*
 * Draws the one-line status message and keeps its priority rule: showMessage replaces the text
 * only when it differs and its priority is at least the shown one, then arms or stops the time-out
 * timer. clearMessage resets the priority even when no text is shown.
 */
#include "framework/gui/editor/StatusBar.h"

namespace
{
const juce::Colour background{0xFF444444};
const juce::Colour textColour{0xFFFFFFFF};
constexpr int textLeft = 5;
} // namespace

StatusBar::StatusBar()
{
    setOpaque(true);
    setInterceptsMouseClicks(false, false);
}

void StatusBar::showMessage(const juce::String& text, int newPriority, int timeOutMs)
{
    // Equal priority replaces the shown message; lower priority is dropped.
    if (text == message || priority > newPriority)
        return;
    message = text;
    priority = newPriority;
    if (timeOutMs > 0)
        startTimer(timeOutMs);
    else
        stopTimer();
    repaint();
}

void StatusBar::clearMessage()
{
    priority = nothingShown;
    if (message.isEmpty())
        return;
    message.clear();
    stopTimer();
    repaint();
}

void StatusBar::paint(juce::Graphics& g)
{
    g.fillAll(background);
    g.setColour(textColour);
    g.setFont(font);
    g.drawText(message, getLocalBounds().withTrimmedLeft(textLeft), juce::Justification::centredLeft, false);
}
