/*
 * A labelled tick box. An owned toggle button draws the box at the left, and the component paints
 * the label to its right and sizes itself to fit both. A user click reaches the listeners through
 * buttonClicked and tellListeners. setTicked changes the state without notifying anyone unless
 * notify asks for it. The box uses the look and feel's image when one is found and valid;
 * otherwise it is drawn as a rounded rectangle with a stroked tick.
 */
#include "framework/gui/widgets/CheckBox.h"

#include "framework/gui/lookandfeel/DefaultLookAndFeel.h"

namespace
{
class TickButton : public juce::Button
{
public:
    TickButton() : juce::Button("CheckBox") { setClickingTogglesState(true); }

    void paintButton(juce::Graphics& g, bool isMouseOver, bool) override
    {
        const float alpha = isEnabled() ? 1.0f : 0.5f;
        // The look and feel's image wins; a missing look and feel or an invalid image falls
        // through to the vector drawing below.
        if (auto* lookAndFeel = DefaultLookAndFeel::find(*this))
        {
            const auto& image = lookAndFeel->getCheckBoxImage(getToggleState());
            if (image.isValid())
            {
                g.setOpacity(alpha);
                // The whole source image is scaled into the button's bounds.
                image.draw(g, getLocalBounds(), {0, 0, image.getWidth(), image.getHeight()});
                return;
            }
        }
        // Worked tick for the 15 by 14 button: the area becomes x 0.5, y 0.5, 14 by 13, so the
        // stroke runs (3.5, 7) to (6.5, 10) to (11.5, 3.5).
        const auto area = getLocalBounds().toFloat().reduced(0.5f);
        g.setColour(juce::Colours::white.withAlpha(alpha));
        g.fillRoundedRectangle(area, 2.0f);
        // The outline darkens while the mouse is over the box.
        g.setColour(juce::Colour(isMouseOver ? 0xFF2A2A2A : 0xFF5B5B5B).withMultipliedAlpha(alpha));
        g.drawRoundedRectangle(area, 2.0f, 1.0f);
        if (!getToggleState())
            return;
        juce::Path tick;
        tick.startNewSubPath(area.getX() + 3.0f, area.getCentreY());
        tick.lineTo(area.getCentreX() - 1.0f, area.getBottom() - 3.5f);
        tick.lineTo(area.getRight() - 3.0f, area.getY() + 3.0f);
        g.setColour(juce::Colour(0xFF222222).withMultipliedAlpha(alpha));
        g.strokePath(tick, juce::PathStrokeType(2.0f));
    }
};
} // namespace

CheckBox::CheckBox(const juce::String& labelText) : button(std::make_unique<TickButton>())
{
    // The box keeps this fixed size; only the label's width varies.
    button->setSize(boxWidth, boxSize);
    button->addListener(this);
    addAndMakeVisible(*button);
    setText(labelText);
}

CheckBox::~CheckBox()
{
    button->removeListener(this);
}

void CheckBox::setText(const juce::String& newText)
{
    text = newText;
    // With the 13-point font, the height is max(14, 13) = 14, so the box sets the height.
    setSize(boxWidth + gap + font.getStringWidth(text),
            juce::jmax(boxSize, juce::roundToInt(font.getHeight())));
    repaint();
}

void CheckBox::setTicked(bool ticked, bool notify)
{
    // The button's own notification is suppressed, so listeners are told only through
    // tellListeners and only when notify is set.
    button->setToggleState(ticked, juce::dontSendNotification);
    if (notify)
        tellListeners();
}

void CheckBox::buttonClicked(juce::Button*)
{
    tellListeners();
}

void CheckBox::tellListeners()
{
    // Counts down, so a listener that removes itself during its call does not make the loop skip
    // the next one.
    for (int i = listeners.size(); --i >= 0;)
        listeners[i]->checkBoxChanged(this);
}

void CheckBox::resized()
{
    // Centres the box vertically when the component is taller than boxSize.
    button->setTopLeftPosition(0, (getHeight() - button->getHeight()) / 2);
}

void CheckBox::paint(juce::Graphics& g)
{
    g.setColour(juce::Colours::black.withAlpha(isEnabled() ? 1.0f : 0.5f));
    g.setFont(font);
    // The label fills everything right of the box and the gap, and is not shrunk with an ellipsis.
    g.drawText(text, boxWidth + gap, 0, getWidth() - boxWidth - gap, getHeight(),
               juce::Justification::centredLeft, false);
}
