#pragma once

#include "framework/gui/widgets/DefaultResourcesRadioButtons.h"
#include "framework/presets/ui/BasePluginEditorOldStyle.h"

// The "Presets" page of the options window: how edits reach the preset slots, how presets
// change, and which presets are loaded at start.
class BasePluginEditorOldStyle::PresetsSettingsComponent : public juce::Component,
                                                           public RadioButtons::Listener,
                                                           public PathComponent::Listener
{
public:
    static constexpr int groupGap = 10;

    // bankWildcards: the file patterns of the start-up bank's chooser.
    PresetsSettingsComponent(BasePluginOldStyle& presetManager, const juce::String& bankWildcards);
    ~PresetsSettingsComponent() override;

    RadioButtons& getStoringGroup() noexcept { return storing; }
    RadioButtons& getChangingGroup() noexcept { return changing; }
    DefaultResourcesRadioButtons& getDefaultPresetsGroup() noexcept { return defaultPresets; }

    void resized() override;
    void radioButtonChanged(RadioButtons* group) override;
    void pathChanged(PathComponent* component) override;

private:
    BasePluginOldStyle& presets;
    RadioButtons storing{"Preset storing", {"Automatic", "On demand"}};
    RadioButtons changing{"Changing type", {"Normal", "Silent"}};
    DefaultResourcesRadioButtons defaultPresets{"Default presets",
                                                {"Factory presets", "Clear presets", "User defined"}};
};
