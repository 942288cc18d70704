#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kolvrane::bundlehost
{
// JUCE's own text form of a memory block ("SIZE." then six bits a character, lowest bits first),
// which its LV2 wrapper stores as the plug-in's state.
std::string toJuceBase64(const std::vector<uint8_t>& bytes);
std::vector<uint8_t> fromJuceBase64(const std::string& text);
} // namespace kolvrane::bundlehost
