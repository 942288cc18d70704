/*
 * Captures what the preset manager plays and puts it back, so that undo actions can move between
 * two recorded states. capture reads the current slot, that slot's stored record and the heard
 * parameter values. restoreInto writes the record back, selects the slot and then sets the
 * parameters. Each action applies its "after" side on perform and its "before" side on undo.
 */
#include "framework/presets/ui/PresetEditActions.h"

#include "framework/processor/BasePluginOldStyle.h"

PresetManagerState PresetManagerState::capture(const BasePluginOldStyle& presets)
{
    PresetManagerState state;
    state.slot = presets.getCurrentPreset();
    state.record = presets.createPresetXml(state.slot);
    // The values are read from what is heard rather than from the slot, so edits that are not yet
    // stored are kept.
    const auto heard = presets.getCurrentPresetAsHeard();
    for (int i = 0; i < presets.getNumPresetParams(); ++i)
        state.values.add(heard.getValue(i));
    return state;
}

PresetManagerState PresetManagerState::captureArrivingAt(const BasePluginOldStyle& presets)
{
    auto state = capture(presets);
    // The heard values are replaced with the slot's stored ones, because the heard values can
    // still be those of the preset being left.
    for (int i = 0; i < state.values.size(); ++i)
        state.values.set(i, presets.getPresetValue(state.slot, i));
    return state;
}

bool PresetManagerState::sameAs(const PresetManagerState& other) const
{
    // Two records compare by content. When either is missing, they match only if both are missing.
    const bool sameRecord = record != nullptr && other.record != nullptr
                                ? record->isEquivalentTo(other.record.get(), false)
                                : record == other.record;
    return slot == other.slot && values == other.values && sameRecord;
}

void PresetManagerState::restoreInto(BasePluginOldStyle& presets) const
{
    // The slot's record goes back before the slot is selected. The captured values are set last,
    // so they override anything that selecting applies.
    if (record != nullptr)
        presets.loadPresetXml(*record, slot);
    presets.selectPreset(slot, true);
    auto& parameters = presets.getParameterSet();
    for (int i = 0; i < values.size(); ++i)
        if (auto* parameter = parameters.getParameterByIndex(i))
            parameter->setNormalizedValue(values[i], true);
}

bool PresetChangeAction::perform()
{
    after.restoreInto(presets);
    return true;
}

bool PresetChangeAction::undo()
{
    before.restoreInto(presets);
    return true;
}

bool PresetRenameAction::perform()
{
    presets.setPresetName(slot, after);
    return true;
}

bool PresetRenameAction::undo()
{
    presets.setPresetName(slot, before);
    return true;
}
