#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

// The framework's own colour ids (0x0F00xxxx) and the values the look and feel gives them.
namespace FrameworkColours
{
enum Id : int
{
    windowBackground = 0x0F001000,
    windowOutline = 0x0F001001,
    titleBar = 0x0F001002,
    titleBarOutline = 0x0F001003, // and the title text

    keyboardWhiteKey = 0x0F002100, // keyboard and modulator controls, 0x0F002100 to 0x0F002104
    keyboardLast = 0x0F002104,

    pathFieldBackground = 0x0F002200,
    pathFieldText = 0x0F002201,
    pathFieldOutline = 0x0F002202,

    tabContent = 0x0F003000,
    frontTabText = 0x0F003001,
    tabOutline = 0x0F003002, // also the line behind the tabs and the other tabs' text

    columnBrowserFirst = 0x0F003100, // column browser, 0x0F003100 to 0x0F003108
    columnBrowserLast = 0x0F003108,

    statusBarBackground = 0x0F004001,
    statusBarText = 0x0F004002,
};

struct Entry
{
    int id;
    juce::uint32 argb;
};

// Every framework colour id with its value, in id order.
const std::vector<Entry>& getTable();

// The table's value of an id; opaque black for an id it does not know.
juce::Colour getDefault(int id);

// The colour a widget paints with: its look and feel's (or its own) when one is set, else the
// table's, so widgets look the same with the library's plain look and feel.
juce::Colour find(const juce::Component& component, int id);
} // namespace FrameworkColours
