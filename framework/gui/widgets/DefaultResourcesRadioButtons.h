#pragma once

#include "framework/gui/widgets/PathComponent.h"
#include "framework/gui/widgets/RadioButtons.h"

// Where the start-up resources come from: the options of a radio group whose last one is "a
// file of the user's", with the path field on that option's row, enabled only while it is
// selected.
class DefaultResourcesRadioButtons : public RadioButtons, public PathComponent::Listener
{
public:
    DefaultResourcesRadioButtons(const juce::String& title, const juce::StringArray& options);
    ~DefaultResourcesRadioButtons() override;

    PathComponent& getPathComponent() noexcept { return pathField; }

    void resized() override;
    void pathChanged(PathComponent*) override {}

protected:
    void selectionApplied() override;

private:
    PathComponent pathField;
};
