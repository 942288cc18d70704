#pragma once

#include <juce_graphics/juce_graphics.h>

// The Tahoma-metric faces compiled into the plug-in (Wine's Tahoma, LGPL), so text looks the
// same on every machine and never depends on what fontconfig finds.
namespace EmbeddedFonts
{
constexpr const char* familyName = "Tahoma";

// Null only when the resource is missing or damaged.
juce::Typeface::Ptr getTypeface(bool bold);

// A font of that height on the embedded face; the family by name when the face is missing.
juce::Font tahoma(float height, bool bold = false);

// True for the names the embedded face answers: "Tahoma" (any case) and the library's default
// sans-serif placeholder.
bool isServedName(const juce::String& typefaceName);
} // namespace EmbeddedFonts
