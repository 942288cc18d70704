/*
 * Shows a titled, rounded frame holding one round button per option, so that at most one option is
 * on at a time. The constructor makes the buttons and sizes the group. Every press, and every call
 * to setSelectedIndex, goes through one path: the selected index is stored, every button's tick is
 * set to match, selectionApplied runs, and then the listeners may be told. updateSize and resized
 * lay out from the same constants, so the buttons and the texts share the same rows.
 */
#include "framework/gui/widgets/RadioButtons.h"

#include "framework/gui/lookandfeel/DefaultLookAndFeel.h"

namespace
{
const juce::Colour frameColour{0xFF7C7C7C};
const juce::Colour titleBackground{0xFFC5C5C5};

// A round option button: a ring, and a dot while it is on. Fires on the press, as an option
// in a group should.
class RadioButton : public juce::Button
{
public:
    explicit RadioButton(const juce::String& name) : juce::Button(name)
    {
        setClickingTogglesState(true);
        setTriggeredOnMouseDown(true);
    }

    // Uses the look and feel's radio image when there is one and it is valid. Otherwise it draws a
    // white disc with a ring, and a dark dot while the button is on.
    void paintButton(juce::Graphics& g, bool isMouseOver, bool) override
    {
        if (auto* lookAndFeel = DefaultLookAndFeel::find(*this))
        {
            const auto& image = lookAndFeel->getRadioButtonImage(getToggleState());
            if (image.isValid())
            {
                g.setOpacity(isEnabled() ? 1.0f : 0.5f);
                image.draw(g, getLocalBounds(), {0, 0, image.getWidth(), image.getHeight()});
                return;
            }
        }
        const auto area = getLocalBounds().toFloat().reduced(1.0f);
        g.setColour(juce::Colours::white.withAlpha(isEnabled() ? 1.0f : 0.5f));
        g.fillEllipse(area);
        g.setColour(juce::Colour(isMouseOver ? 0xFF2A2A2A : 0xFF5B5B5B));
        g.drawEllipse(area, 1.0f);
        if (getToggleState())
        {
            g.setColour(juce::Colour(0xFF222222));
            // The dot is inset by 28% of the width on each side, so it covers the middle 44% of
            // the button.
            g.fillEllipse(area.reduced(area.getWidth() * 0.28f));
        }
    }
};
} // namespace

RadioButtons::RadioButtons(const juce::String& groupTitle, const juce::StringArray& optionTexts)
    : title(groupTitle), options(optionTexts)
{
    for (int i = 0; i < options.size(); ++i)
    {
        // The buttons are only told apart by their position in buttons; the name carries the index
        // just as text.
        auto* button = buttons.add(new RadioButton("RadioButton" + juce::String(i)));
        button->setSize(buttonWidth, buttonSize);
        button->addListener(this);
        addAndMakeVisible(button);
    }
    // Runs only after all buttons exist, because the height depends on the option count.
    updateSize();
}

RadioButtons::~RadioButtons()
{
    for (auto* button : buttons)
        button->removeListener(this);
}

void RadioButtons::updateSize()
{
    int widest = 0;
    for (const auto& option : options)
        widest = juce::jmax(widest, optionFont.getStringWidth(option));
    // Width is the largest of the current width, the title plus its indent on both sides, and the
    // widest option plus the button column. So it never shrinks: a widest option of 100 gives 100
    // + 12 + 6 + 15 + 2 = 135.
    const int width = juce::jmax(getWidth(), titleFont.getStringWidth(title) + 2 * titleIndent,
                                 widest + 2 * buttonX + labelGap + buttonWidth + 2);
    setSize(width, options.size() * rowHeight + 2 * verticalPadding + titleHeight());
}

void RadioButtons::setSelectedIndex(int index, bool notify)
{
    // An index of -1, or one outside 0 to size-1, clears the selection rather than being clamped.
    selectedIndex = juce::isPositiveAndBelow(index, options.size()) ? index : -1;
    for (int i = 0; i < buttons.size(); ++i)
        buttons[i]->setToggleState(i == selectedIndex, juce::dontSendNotification);
    selectionApplied();
    if (notify)
        for (int i = listeners.size(); --i >= 0;)
            listeners[i]->radioButtonChanged(this);
}

void RadioButtons::buttonClicked(juce::Button* button)
{
    // A button not in the group gives indexOf -1, which selects nothing.
    setSelectedIndex(buttons.indexOf(button), true);
}

juce::Rectangle<int> RadioButtons::getOptionTextArea(int index) const
{
    // Rows start below the title and the padding. With a 13-pixel title, row 1 starts at 20 + 13 +
    // 2 = 35, and its text starts at x = 15 + 6 + 6 + 1 = 28.
    const int top = index * rowHeight + titleHeight() + verticalPadding;
    return {textLeft(), top, juce::jmax(0, getWidth() - textLeft() - buttonX), rowHeight};
}

void RadioButtons::resized()
{
    for (int i = 0; i < buttons.size(); ++i)
        buttons[i]->setTopLeftPosition(buttonX + 1, i * rowHeight + (rowHeight - buttonSize) / 2 +
                                                        titleHeight() + verticalPadding);
}

void RadioButtons::paint(juce::Graphics& g)
{
    const float alpha = isEnabled() ? 1.0f : 0.5f;
    // The frame's top edge runs through the middle of the title's height, so the title sits on the
    // line.
    const auto frame = getLocalBounds().toFloat().withTrimmedTop(titleHeight() / 2.0f).reduced(0.5f);
    g.setColour(frameColour.withMultipliedAlpha(alpha));
    g.drawRoundedRectangle(frame, cornerRadius, 1.0f);

    const int titleWidth = titleFont.getStringWidth(title);
    g.setColour(titleBackground);
    // The title's background hides the frame line behind the title text; it is drawn before the
    // text.
    g.fillRect(titleIndent - titlePadding, 0, titleWidth + 2 * titlePadding, titleHeight());
    g.setColour(juce::Colours::black.withAlpha(alpha));
    g.setFont(titleFont);
    g.drawText(title, titleIndent, 0, titleWidth + titlePadding, titleHeight(),
               juce::Justification::centredLeft, false);

    g.setFont(optionFont);
    for (int i = 0; i < options.size(); ++i)
        g.drawText(options[i], getOptionTextArea(i), juce::Justification::centredLeft, true);
}
