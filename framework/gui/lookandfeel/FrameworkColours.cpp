/*
 * Maps each framework colour id to its fixed ARGB value through one table, and resolves the colour
 * a widget paints with by preferring colours set on the widget or its look and feel over the
 * table.
 */
#include "framework/gui/lookandfeel/FrameworkColours.h"

namespace FrameworkColours
{
const std::vector<Entry>& getTable()
{
    // Built once on first call and kept for the program's life; entries stay in ascending id
    // order.
    static const std::vector<Entry> table{
        {windowBackground, 0xFFC5C5C5},    {windowOutline, 0xFF444444}, {titleBar, 0xFF444444},
        {titleBarOutline, 0xFFFFFFFF},     {0x0F002100, 0xFF000000},    {0x0F002101, 0xFFFFFFFF},
        {0x0F002102, 0xFF000000},          {0x0F002103, 0xFFB2B2B2}, // grey level 0.7
        {0x0F002104, 0xFF808080},                                    // grey level 0.5
        {pathFieldBackground, 0xFFE3E3E3}, {pathFieldText, 0xFF000000}, {pathFieldOutline, 0xFFFFFFFF},
        {tabContent, 0xFFC5C5C5},          {frontTabText, 0xFF000000},  {tabOutline, 0xFF5B5B5B},
        {0x0F003100, 0xFFC5C5C5},          {0x0F003101, 0xFFE3E3E3},    {0x0F003102, 0xFFFFFFFF},
        {0x0F003103, 0xFFE3E3E3},          {0x0F003104, 0xFF000000},    {0x0F003105, 0xFFADADAD},
        {0x0F003106, 0xFFFFFFFF},          {0x0F003107, 0xFF5B5B5B},    {0x0F003108, 0xFFFFFFFF},
        {statusBarBackground, 0xFF444444}, {statusBarText, 0xFFFFFFFF},
    };
    return table;
}

juce::Colour getDefault(int id)
{
    // A linear scan; the first entry with a matching id wins.
    for (const auto& entry : getTable())
        if (entry.id == id)
            return juce::Colour(entry.argb);
    return juce::Colours::black;
}

juce::Colour find(const juce::Component& component, int id)
{
    // The table's value is used only when neither the component itself nor its look and feel has
    // the id set.
    if (component.isColourSpecified(id) || component.getLookAndFeel().isColourSpecified(id))
        return component.findColour(id);
    return getDefault(id);
}
} // namespace FrameworkColours
