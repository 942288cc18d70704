/*
 * Couples a CheckBox with a PathComponent. Ticking the box enables the path field. A tick change
 * or a user path change is forwarded to listeners as defaultResourceChanged. setPath sets both
 * parts silently and ticks the box exactly when the path is non-empty.
 */
#include "framework/gui/widgets/DefaultResourceCheckBox.h"

DefaultResourceCheckBox::DefaultResourceCheckBox(const juce::String& text) : checkBox(text)
{
    checkBox.addListener(this);
    pathField.addListener(this);
    addAndMakeVisible(checkBox);
    addAndMakeVisible(pathField);
    // Starts disabled to match the initially unticked box.
    pathField.setEnabled(false);
    // Height follows the path field, whose constructor sizes it to the Browse button.
    setSize(400, pathField.getHeight());
}

DefaultResourceCheckBox::~DefaultResourceCheckBox()
{
    checkBox.removeListener(this);
    pathField.removeListener(this);
}

void DefaultResourceCheckBox::setPath(const juce::String& path)
{
    // Both updates pass notify false, so no listener hears setPath.
    checkBox.setTicked(path.isNotEmpty(), false);
    pathField.setPath(path, false);
    pathField.setEnabled(checkBox.isTicked());
}

void DefaultResourceCheckBox::checkBoxChanged(CheckBox*)
{
    pathField.setEnabled(checkBox.isTicked());
    tellListeners();
}

void DefaultResourceCheckBox::pathChanged(PathComponent*)
{
    tellListeners();
}

void DefaultResourceCheckBox::tellListeners()
{
    for (int i = listeners.size(); --i >= 0;)
        listeners[i]->defaultResourceChanged(this);
}

void DefaultResourceCheckBox::resized()
{
    checkBox.setTopLeftPosition(0, (getHeight() - checkBox.getHeight()) / 2);
    const int left = checkBox.getWidth() + CheckBox::gap;
    // The field takes the width right of the box and gap, never less than 0.
    pathField.setBounds(left, 0, juce::jmax(0, getWidth() - left), getHeight());
}
