/*
 * Adds a path field to a RadioButtons group and enables it only while the last option is selected.
 * The base calls selectionApplied to keep that in step. resized puts the field on the last
 * option's row, just after its text.
 */
#include "framework/gui/widgets/DefaultResourcesRadioButtons.h"

DefaultResourcesRadioButtons::DefaultResourcesRadioButtons(const juce::String& title,
                                                           const juce::StringArray& options)
    : RadioButtons(title, options)
{
    pathField.addListener(this);
    addAndMakeVisible(pathField);
    // Called once here so the field's enablement matches the initial selection.
    selectionApplied();
}

DefaultResourcesRadioButtons::~DefaultResourcesRadioButtons()
{
    pathField.removeListener(this);
}

void DefaultResourcesRadioButtons::selectionApplied()
{
    const int last = getNumOptions() - 1;
    // last >= 0 keeps the field disabled when there are no options.
    pathField.setEnabled(last >= 0 && getSelectedIndex() == last);
}

void DefaultResourcesRadioButtons::resized()
{
    RadioButtons::resized();
    const int last = getNumOptions() - 1;
    if (last < 0)
        return;
    const auto row = getOptionTextArea(last);
    const int left = row.getX() + optionFont.getStringWidth(getOptionText(last)) + labelGap;
    // The field is 8 pixels taller than the row and raised by 4, so it sits centred on the row's
    // text.
    pathField.setBounds(left, row.getY() - 4, juce::jmax(0, getWidth() - left - buttonX),
                        row.getHeight() + 8);
}
