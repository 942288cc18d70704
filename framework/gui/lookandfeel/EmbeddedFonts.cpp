#include "framework/gui/lookandfeel/EmbeddedFonts.h"

#include "framework/resources/Resources.h"

namespace
{
juce::Typeface::Ptr loadFace(const char* fileName)
{
    juce::MemoryBlock data;
    if (!loadResource(fileName, data))
        return nullptr;
    return juce::Typeface::createSystemTypefaceFor(data.getData(), data.getSize());
}

// Kept by the library's shutdown, like its own typeface cache.
struct Faces : private juce::DeletedAtShutdown
{
    juce::Typeface::Ptr regular = loadFace("Tahoma.ttf");
    juce::Typeface::Ptr bold = loadFace("TahomaBold.ttf");

    ~Faces() override { instance = nullptr; }

    static Faces& get()
    {
        if (instance == nullptr)
            instance = new Faces();
        return *instance;
    }

    static inline Faces* instance = nullptr;
};
} // namespace

namespace EmbeddedFonts
{
juce::Typeface::Ptr getTypeface(bool bold)
{
    auto& faces = Faces::get();
    return bold ? faces.bold : faces.regular;
}

juce::Font tahoma(float height, bool bold)
{
    if (auto face = getTypeface(bold))
        return juce::Font(face).withHeight(height);
    return juce::Font(familyName, height, bold ? juce::Font::bold : juce::Font::plain);
}

bool isServedName(const juce::String& typefaceName)
{
    return typefaceName.equalsIgnoreCase(familyName) ||
           typefaceName == juce::Font::getDefaultSansSerifFontName();
}
} // namespace EmbeddedFonts
