/*
 * Shows the preset options as three radio groups plus a file path, and writes each choice straight
 * into the preset manager. The constructor loads the current settings into the controls before
 * adding itself as a listener, so the loading does not call the setters back. Callbacks are routed
 * by which group or path sent them. The "changing" group appears only when the manager supports
 * changing type, and resized lays out the top row to match.
 */
#include "framework/presets/ui/PresetsSettingsComponent.h"

#include "framework/processor/BasePluginOldStyle.h"

BasePluginEditorOldStyle::PresetsSettingsComponent::PresetsSettingsComponent(
    BasePluginOldStyle& presetManager, const juce::String& bankWildcards)
    : presets(presetManager)
{
    addAndMakeVisible(storing);
    addChildComponent(changing);
    changing.setVisible(presets.supportsChangingType());
    addAndMakeVisible(defaultPresets);

    // These run before the listeners are added below, and they also pass false, so no setter is
    // called while the page fills in.
    storing.setSelectedIndex(presets.getStoringMode(), false);
    changing.setSelectedIndex(presets.getChangingType(), false);
    defaultPresets.setSelectedIndex(presets.getDefaultPresetsMode(), false);
    auto& path = defaultPresets.getPathComponent();
    path.setPath(presets.getUserDefinedPresetsFile().getFullPathName(), false);
    path.setWildcard(bankWildcards);
    path.setChooserTitle("Choose the bank loaded at start");
    path.setInitialLocation(presets.getRecentDirectory());

    storing.addListener(this);
    changing.addListener(this);
    defaultPresets.addListener(this);
    path.addListener(this);
}

BasePluginEditorOldStyle::PresetsSettingsComponent::~PresetsSettingsComponent()
{
    storing.removeListener(this);
    changing.removeListener(this);
    defaultPresets.removeListener(this);
    defaultPresets.getPathComponent().removeListener(this);
}

void BasePluginEditorOldStyle::PresetsSettingsComponent::radioButtonChanged(RadioButtons* group)
{
    const int index = group->getSelectedIndex();
    // A negative index means no button is selected, and nothing is written.
    if (index < 0)
        return;
    if (group == &storing)
        presets.setStoringMode(index);
    else if (group == &changing)
        presets.setChangingType(index);
    else if (group == &defaultPresets)
        presets.setDefaultPresetsMode(index);
}

void BasePluginEditorOldStyle::PresetsSettingsComponent::pathChanged(PathComponent* component)
{
    // An empty path stores a default File, which clears the choice. Relative text is ignored, so
    // the stored file stays unchanged.
    const auto& path = component->getPath();
    // Only a full path names a file; anything else would be read against the host's folder.
    if (path.isEmpty() || juce::File::isAbsolutePath(path))
        presets.setUserDefinedPresetsFile(path.isEmpty() ? juce::File() : juce::File(path));
}

void BasePluginEditorOldStyle::PresetsSettingsComponent::resized()
{
    const int width = getWidth();
    // Example: width 400 gives half 197. For groups 197 wide, storing sits at x 0 and changing at
    // x 203, leaving a 6 px gap.
    const int half = width / 2 - 3;
    // Without the changing group, storing takes the full width.
    storing.setSize(changing.isVisible() ? half : width, 0);
    storing.updateSize();
    storing.setTopLeftPosition(0, 0);
    if (changing.isVisible())
    {
        changing.setSize(half, 0);
        changing.updateSize();
        changing.setTopLeftPosition(width - changing.getWidth(), 0);
    }
    defaultPresets.setSize(width, 0);
    defaultPresets.updateSize();
    // Placed groupGap below the storing group. The changing group shares storing's top.
    defaultPresets.setTopLeftPosition(0, storing.getBottom() + groupGap);
}
