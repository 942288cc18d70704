#pragma once

#include <juce_core/juce_core.h>

class BasePluginOldStyle;

// Which presets a search shows: the slots whose names contain the query, ignoring case, either
// within one group or across the whole bank (in slot order, so grouped as the bank is). An
// empty query filters nothing.
class PresetFilter
{
public:
    void setQuery(const juce::String& text) { query = text; }
    const juce::String& getQuery() const noexcept { return query; }
    void setAllGroups(bool shouldSearchAllGroups) noexcept { allGroups = shouldSearchAllGroups; }
    bool searchesAllGroups() const noexcept { return allGroups; }

    bool isActive() const noexcept { return query.isNotEmpty(); }
    // The rows of the presets column list the whole bank's matches rather than one group's.
    bool listsWholeBank() const noexcept { return isActive() && allGroups; }

    // Fills slots with the matching slot indices (cleared first; keeps its storage).
    void findSlots(const BasePluginOldStyle& presets, int group, juce::Array<int>& slots) const;

private:
    juce::String query;
    bool allGroups = false;
};
