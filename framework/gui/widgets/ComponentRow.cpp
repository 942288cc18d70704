/*
 * Places its children one after another along one axis, in child order. It sizes itself to their
 * summed lengths plus spacing, with the largest cross size as its depth, and offsets each child
 * across by the alignment. Any child resize re-runs layout through childBoundsChanged. The
 * layingOut flag keeps the moves made by layout itself from re-entering it.
 */
#include "framework/gui/widgets/ComponentRow.h"

ComponentRow::ComponentRow(bool isVertical, int gap, Alignment across)
    : vertical(isVertical), spacing(gap), alignment(across)
{
}

void ComponentRow::addItem(juce::Component& item)
{
    addAndMakeVisible(item);
    layout();
}

void ComponentRow::setSpacing(int newSpacing)
{
    spacing = newSpacing;
    layout();
}

void ComponentRow::layout()
{
    // The flag is restored however layout exits.
    const juce::ScopedValueSetter<bool> busy(layingOut, true);
    int along = 0, across = 0;
    for (auto* child : getChildren())
    {
        along += vertical ? child->getHeight() : child->getWidth();
        across = juce::jmax(across, vertical ? child->getWidth() : child->getHeight());
    }
    // Spacing goes only between children; with no children, jmax keeps this at 0. Example: three
    // 20-wide children with spacing 4 give 60 + 8 = 68.
    along += juce::jmax(0, getNumChildComponents() - 1) * spacing;
    if (vertical)
        setSize(across, along);
    else
        setSize(along, across);

    int position = 0;
    for (auto* child : getChildren())
    {
        const int size = vertical ? child->getWidth() : child->getHeight();
        // Example: across 30 and a child 20 deep give offset 0 at start, 5 at centre and 10 at
        // end.
        const int offset = alignment == Alignment::start    ? 0
                           : alignment == Alignment::centre ? (across - size) / 2
                                                            : across - size;
        if (vertical)
            child->setTopLeftPosition(offset, position);
        else
            child->setTopLeftPosition(position, offset);
        position += (vertical ? child->getHeight() : child->getWidth()) + spacing;
    }
}

void ComponentRow::childBoundsChanged(juce::Component*)
{
    // Moving children during layout fires this again; the flag ignores those calls.
    if (!layingOut)
        layout();
}
