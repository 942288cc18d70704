/*
 * Converts bytes to and from JUCE's text form: the byte count in decimal, a dot, then one alphabet
 * character for each six bits, with bits taken from the low end of each byte upward. toJuceBase64
 * reads six bits at a time through bitsAt. fromJuceBase64 sizes its output from the prefix and ORs
 * each character's bits back in at a running bit position.
 */
#include "JuceBase64.h"

#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace kolvrane::bundlehost
{
namespace
{
const char alphabet[] = ".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+";

// Bits past the last byte read as 0, which pads the final character with zeros.
int bitsAt(const std::vector<uint8_t>& bytes, size_t bit)
{
    int value = 0;
    for (int k = 0; k < 6; ++k, ++bit)
        if (bit / 8 < bytes.size() && (bytes[bit / 8] >> (bit % 8)) & 1)
            value |= 1 << k;
    return value;
}
} // namespace

std::string toJuceBase64(const std::vector<uint8_t>& bytes)
{
    std::string text = std::to_string(bytes.size()) + ".";
    // Rounds up: 3 bytes (24 bits) give 4 characters, and 1 byte gives 2.
    const size_t characters = (bytes.size() * 8 + 5) / 6;
    for (size_t i = 0; i < characters; ++i)
        text += alphabet[bitsAt(bytes, i * 6)];
    return text;
}

std::vector<uint8_t> fromJuceBase64(const std::string& text)
{
    const auto dot = text.find('.');
    if (dot == std::string::npos || dot == 0)
        throw std::runtime_error("not a JUCE base64 text");
    // strtoul stops at the first non-digit, and a prefix with no digits parses as 0, giving an
    // empty result.
    const unsigned long size = std::strtoul(text.substr(0, dot).c_str(), nullptr, 10);
    if (size > text.size() * 6 / 8 + 1)
        throw std::runtime_error("JUCE base64 text shorter than its size");
    std::vector<uint8_t> bytes(size);
    size_t bit = 0;
    for (size_t i = dot + 1; i < text.size() && text[i] != '\0'; ++i)
    {
        const char* found = std::strchr(alphabet, text[i]);
        // Characters outside the alphabet are skipped without moving the bit position.
        if (found == nullptr)
            continue;
        const int value = static_cast<int>(found - alphabet);
        // Bits past the declared size are dropped, so trailing padding is harmless.
        for (int k = 0; k < 6; ++k, ++bit)
            if (bit / 8 < bytes.size() && (value >> k) & 1)
                bytes[bit / 8] |= static_cast<uint8_t>(1 << (bit % 8));
    }
    return bytes;
}
} // namespace kolvrane::bundlehost
