#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Lays its children out in a row (or a column), a spacing apart, aligned across at the start,
// the centre or the end, and sizes itself to fit them.
class ComponentRow : public juce::Component
{
public:
    enum class Alignment
    {
        start,
        centre,
        end
    };

    explicit ComponentRow(bool isVertical = false, int spacing = 4, Alignment alignment = Alignment::centre);

    // Not owned; shown and laid out at once.
    void addItem(juce::Component& item);
    void setSpacing(int newSpacing);
    // Sizes the row to its children and places them.
    void layout();

    void childBoundsChanged(juce::Component* child) override;

private:
    bool vertical;
    int spacing;
    Alignment alignment;
    bool layingOut = false;
};
