#pragma once

#include <juce_data_structures/juce_data_structures.h>

class BasePluginOldStyle;

// What the user hears of the preset manager: the current slot, that slot's stored record and
// the present values of the presetable parameters.
struct PresetManagerState
{
    int slot = 0;
    std::unique_ptr<juce::XmlElement> record;
    juce::Array<float> values;

    static PresetManagerState capture(const BasePluginOldStyle& presets);
    // The values a change to another slot is about to apply (a silent change applies them
    // only after its fade-out).
    static PresetManagerState captureArrivingAt(const BasePluginOldStyle& presets);
    bool sameAs(const PresetManagerState& other) const;
    void restoreInto(BasePluginOldStyle& presets) const;
};

// A preset step, paste or store made from the editor, between two captured states.
class PresetChangeAction : public juce::UndoableAction
{
public:
    PresetChangeAction(BasePluginOldStyle& presetManager, PresetManagerState from, PresetManagerState to)
        : presets(presetManager), before(std::move(from)), after(std::move(to))
    {
    }

    bool perform() override;
    bool undo() override;
    int getSizeInUnits() override { return 1; }

private:
    BasePluginOldStyle& presets;
    PresetManagerState before, after;
};

// A preset renamed through the name display.
class PresetRenameAction : public juce::UndoableAction
{
public:
    PresetRenameAction(BasePluginOldStyle& presetManager, int renamedSlot, juce::String from, juce::String to)
        : presets(presetManager), slot(renamedSlot), before(std::move(from)), after(std::move(to))
    {
    }

    bool perform() override;
    bool undo() override;
    int getSizeInUnits() override { return 1; }

private:
    BasePluginOldStyle& presets;
    const int slot;
    const juce::String before, after;
};
