/*
 * Builds an in-editor question: a message line above a right-aligned row of answer buttons, where
 * each button maps to a result value. The window sizes its content again whenever the message, the
 * buttons or the look and feel change. Any answer button hides the window and then passes its
 * result to the Caller, if one is set. Any other button, such as the close button, goes to
 * WindowComponent's handling.
 */
#include "framework/gui/windows/AlertWindow.h"

#include "framework/gui/lookandfeel/DefaultLookAndFeel.h"

namespace Q42
{
std::unique_ptr<AlertWindow> AlertWindow::createYesNoQuestion(const juce::String& title,
                                                              const juce::String& message, Caller* caller)
{
    // The window is returned without a parent, unshown.
    auto window = std::make_unique<AlertWindow>();
    window->setTitle(title);
    window->setMessage(message);
    window->addButton("Yes", yesResult);
    window->addButton("No", noResult);
    window->setCaller(caller);
    return window;
}

AlertWindow::AlertWindow()
{
    addAndMakeVisible(buttonRow);
}

AlertWindow::~AlertWindow()
{
    for (auto* button : buttons)
        static_cast<juce::Button*>(button)->removeListener(this);
}

juce::Font AlertWindow::messageFont() const
{
    if (auto* lookAndFeel = DefaultLookAndFeel::find(*this))
        return lookAndFeel->getDefaultFont();
    return EmbeddedFonts::tahoma(DefaultLookAndFeel::defaultFontHeight);
}

void AlertWindow::setMessage(const juce::String& text)
{
    message = text;
    sizeToContent();
    repaint();
}

void AlertWindow::addButton(const juce::String& text, int result)
{
    auto* button = buttons.add(new TextButtonEx(text, TextButtonEx::plainStyle));
    // results runs parallel to buttons, so a button's index finds its result.
    results.add(result);
    static_cast<juce::Button*>(button)->addListener(this);
    buttonRow.addItem(*button);
    sizeToContent();
}

void AlertWindow::sizeToContent()
{
    const auto font = messageFont();
    // The message is measured as one line, so the content is as wide as the longer of the message
    // and the button row.
    const int messageWidth = static_cast<int>(std::ceil(font.getStringWidthFloat(message)));
    const int fontHeight = static_cast<int>(std::ceil(font.getHeight()));
    // Height is the button row plus one message line plus the gap.
    setContentSize(juce::jmax(messageWidth, buttonRow.getWidth()),
                   buttonRow.getHeight() + fontHeight + messageGap);
    // Called directly so the row and the message area follow the new size at once.
    resized();
}

void AlertWindow::resized()
{
    WindowComponent::resized();
    const auto content = getContentArea();
    buttonRow.setTopLeftPosition(content.getRight() - buttonRow.getWidth(),
                                 content.getBottom() - buttonRow.getHeight());
    // The message gets everything above the button row and its gap.
    messageArea = content.withTrimmedBottom(buttonRow.getHeight() + messageGap);
}

void AlertWindow::lookAndFeelChanged()
{
    WindowComponent::lookAndFeelChanged();
    // A new look and feel can change the message font, so the content is measured again.
    sizeToContent();
}

void AlertWindow::paint(juce::Graphics& g)
{
    WindowComponent::paint(g);
    g.setColour(juce::Colours::black);
    g.setFont(messageFont());
    g.drawText(message, messageArea, juce::Justification::centredLeft, false);
}

int AlertWindow::indexOfAnswerButton(const juce::Button* button) const
{
    // Compared as plain buttons: the close button is no TextButtonEx, so it must never be cast to one.
    for (int i = 0; i < buttons.size(); ++i)
        if (static_cast<const juce::Button*>(buttons[i]) == button)
            return i;
    return -1;
}

void AlertWindow::buttonClicked(juce::Button* button)
{
    const int index = indexOfAnswerButton(button);
    if (index < 0)
    {
        WindowComponent::buttonClicked(button);
        return;
    }
    // The window is already hidden when the caller hears of the result.
    hideWindow();
    if (caller != nullptr)
        caller->alertWindowClosed(this, results[index]);
}
} // namespace Q42
