#pragma once

#include <juce_graphics/juce_graphics.h>

#include <map>

// The file names of the look and feel's images (the plug-in reads them by the same names).
namespace LookAndFeelImages
{
juce::String textButtonPiece(int style, const char* piece, bool highlighted);
juce::String icon(int iconType, bool large, bool pressed);
} // namespace LookAndFeelImages

// Every image of the framework's look and feel at the scale (1 or 2), by file name.
std::map<juce::String, juce::Image> paintLookAndFeelImages(int scale);
