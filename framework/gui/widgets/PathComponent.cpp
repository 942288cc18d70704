/*
 * Shows a path in a rounded field to the left of a Browse button, and lets the user pick a file
 * through an asynchronous FileChooser. A chosen file becomes the path, and listeners are notified.
 * When the path's width in the font exceeds the field minus its insets, paint draws the longest
 * prefix that leaves room for the ellipsis, with the ellipsis right-aligned after it. The field
 * rectangle is computed in resized, so showsEllipsis and getShownPath measure against its last
 * layout.
 */
#include "framework/gui/widgets/PathComponent.h"

#include "framework/gui/lookandfeel/FrameworkColours.h"

const juce::String PathComponent::ellipsis{"[...]"};

PathComponent::PathComponent()
{
    browseButton.juce::Button::addListener(this);
    addAndMakeVisible(browseButton);
    // The default size is 300 wide and the button's height tall.
    setSize(300, browseButton.getHeight());
}

PathComponent::~PathComponent()
{
    browseButton.juce::Button::removeListener(this);
}

void PathComponent::setPath(const juce::String& newPath, bool notify)
{
    // Paths differing only in case count as equal: nothing is stored, repainted or reported.
    if (path.equalsIgnoreCase(newPath))
        return;
    path = newPath;
    repaint();
    if (notify)
        for (int i = listeners.size(); --i >= 0;)
            listeners[i]->pathChanged(this);
}

bool PathComponent::showsEllipsis() const
{
    // Measured against the field width minus the inset on both sides.
    return font.getStringWidth(path) > field.getWidth() - 2 * textInset;
}

juce::String PathComponent::getShownPath() const
{
    if (!showsEllipsis())
        return path;
    // Reserves the ellipsis width. Example: field 200 and inset 4 leave 192; an ellipsis 20 wide
    // leaves 172 for the prefix.
    const int room = field.getWidth() - 2 * textInset - font.getStringWidth(ellipsis);
    int length = path.length();
    // Drops one character at a time from the end. When even one character is too wide, the prefix
    // is empty.
    while (length > 0 && font.getStringWidth(path.substring(0, length)) > room)
        --length;
    return path.substring(0, length);
}

void PathComponent::resized()
{
    browseButton.setTopLeftPosition(getWidth() - browseButton.getWidth(),
                                    (getHeight() - browseButton.getHeight()) / 2);
    // The field is the bounds minus the button and gap on the right, inset fieldTopOffset at top
    // and bottom.
    field = getLocalBounds()
                .withTrimmedRight(browseButton.getWidth() + buttonGap)
                .withTrimmedTop(fieldTopOffset)
                .withTrimmedBottom(fieldTopOffset);
}

void PathComponent::paint(juce::Graphics& g)
{
    const float alpha = isEnabled() ? 1.0f : 0.5f;
    // The half-pixel inset keeps the 1-pixel outline inside the field.
    const auto area = field.toFloat().reduced(0.5f);
    // All field colours come from FrameworkColours and are halved in alpha while disabled.
    g.setColour(
        FrameworkColours::find(*this, FrameworkColours::pathFieldBackground).withMultipliedAlpha(alpha));
    g.fillRoundedRectangle(area, 4.0f);
    g.setColour(FrameworkColours::find(*this, FrameworkColours::pathFieldOutline).withMultipliedAlpha(alpha));
    g.drawRoundedRectangle(area, 4.0f, 1.0f);

    g.setColour(FrameworkColours::find(*this, FrameworkColours::pathFieldText).withMultipliedAlpha(alpha));
    g.setFont(font);
    const auto text = field.reduced(textInset, 0);
    if (!showsEllipsis())
    {
        g.drawText(path, text, juce::Justification::centredLeft, false);
        return;
    }
    const int ellipsisWidth = font.getStringWidth(ellipsis);
    // The prefix is drawn in the text area minus the ellipsis width; the ellipsis fills that
    // reserved strip at the right.
    g.drawText(getShownPath(), text.withTrimmedRight(ellipsisWidth), juce::Justification::centredLeft, false);
    g.drawText(ellipsis, text.withTrimmedLeft(text.getWidth() - ellipsisWidth),
               juce::Justification::centredRight, false);
}

void PathComponent::buttonClicked(juce::Button*)
{
    // Held in a member so it lives while the chooser is open; a new click replaces it.
    chooser = std::make_unique<juce::FileChooser>(chooserTitle, initialLocation, wildcard);
    juce::Component::SafePointer<PathComponent> self(this);
    chooser->launchAsync(juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
                         [self](const juce::FileChooser& chosen)
                         {
                             // Cancelled: no result, nothing changes.
                             const auto file = chosen.getResult();
                             // The component may be gone when the chooser answers. notify true
                             // tells listeners unless the path only differs in case.
                             if (self != nullptr && file != juce::File())
                                 self->setPath(file.getFullPathName(), true);
                         });
}
