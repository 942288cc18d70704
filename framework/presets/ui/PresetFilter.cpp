/*
 * Collects the slot indices a search shows by scanning either the whole bank or one group's slot
 * range, keeping only names that contain the query.
 */
#include "framework/presets/ui/PresetFilter.h"

#include "framework/processor/BasePluginOldStyle.h"

void PresetFilter::findSlots(const BasePluginOldStyle& presets, int group, juce::Array<int>& slots) const
{
    slots.clearQuick();
    int first = 0, last = presets.getNumPresets() - 1;
    if (!listsWholeBank())
    {
        first = presets.getGroupStart(group);
        last = presets.getGroupEnd(group);
        if (first < 0)
            return;
    }
    // When the filter is inactive, every slot in the range is kept.
    for (int slot = first; slot <= last; ++slot)
        if (!isActive() || presets.getPresetName(slot).containsIgnoreCase(query))
            slots.add(slot);
}
