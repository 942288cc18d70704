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

// Wine's bold face carries bold widths and kerning but outlines of the regular weight (it is
// drawn from its bitmap strikes on Windows): drawn from the outlines, bold text would come out
// thin and spaced. This face takes the bold face's metrics and widens each outline by a stroke.
class EmboldenedTypeface : public juce::CustomTypeface
{
public:
    explicit EmboldenedTypeface(juce::Typeface::Ptr metricsFace) : source(std::move(metricsFace))
    {
        setCharacteristics(source->getName(), source->getStyle(), source->getAscent(), L' ');
    }

    // In units of the font height; about the stem difference between the two weights.
    static constexpr float strokeWidth = 0.045f;
    static constexpr float dotLift = 0.07f;

protected:
    bool loadGlyphIfPossible(juce::juce_wchar character) override
    {
        const auto text = juce::String::charToString(character);
        juce::Array<int> glyphs;
        juce::Array<float> offsets;
        source->getGlyphPositions(text, glyphs, offsets);
        if (glyphs.size() != 1 || offsets.size() < 2)
            return false;
        juce::Path outline;
        source->getOutlineForGlyph(glyphs[0], outline);
        if (character == 'i' || character == 'j')
            outline = withDotRaised(outline);
        addGlyph(character, widened(outline), offsets[1]);
        addKerningWithLoadedGlyphs(character, offsets[1]);
        loaded.add(character);
        return true;
    }

private:
    // Widening closes the gap between the dot of an i or j and its stem by a stroke's width, and
    // at list sizes the dot then runs into the stem (an i reads as an l): the dot, the contour
    // above the others, goes up by that much and a little more.
    static juce::Path withDotRaised(const juce::Path& outline)
    {
        juce::Array<juce::Path> contours;
        for (juce::Path::Iterator element(outline); element.next();)
        {
            using Type = juce::Path::Iterator::PathElementType;
            if (element.elementType == Type::startNewSubPath || contours.isEmpty())
                contours.add({});
            auto& contour = contours.getReference(contours.size() - 1);
            switch (element.elementType)
            {
            case Type::startNewSubPath:
                contour.startNewSubPath(element.x1, element.y1);
                break;
            case Type::lineTo:
                contour.lineTo(element.x1, element.y1);
                break;
            case Type::quadraticTo:
                contour.quadraticTo(element.x1, element.y1, element.x2, element.y2);
                break;
            case Type::cubicTo:
                contour.cubicTo(element.x1, element.y1, element.x2, element.y2, element.x3, element.y3);
                break;
            case Type::closePath:
                contour.closeSubPath();
                break;
            }
        }
        int top = -1;
        for (int i = 0; i < contours.size(); ++i)
            if (top < 0 || contours[i].getBounds().getY() < contours[top].getBounds().getY())
                top = i;
        // Only a dot wholly above everything else moves.
        for (int i = 0; i < contours.size(); ++i)
            if (i != top && contours[i].getBounds().getY() < contours[top].getBounds().getBottom())
                return outline;
        juce::Path raised;
        for (int i = 0; i < contours.size(); ++i)
            raised.addPath(contours[i], i == top ? juce::AffineTransform::translation(0.0f, -dotLift)
                                                 : juce::AffineTransform());
        raised.setUsingNonZeroWinding(outline.isUsingNonZeroWinding());
        return raised;
    }

    static juce::Path widened(const juce::Path& outline)
    {
        if (outline.isEmpty())
            return outline;
        juce::Path shape;
        // Glyphs are one unit high: flatten finely enough for large text.
        juce::PathStrokeType(strokeWidth, juce::PathStrokeType::curved)
            .createStrokedPath(shape, outline, {}, 256.0f);
        // The glyph three times over the stroke: with non-zero winding the union is filled
        // whichever way the stroke's contours turn.
        for (int i = 0; i < 3; ++i)
            shape.addPath(outline);
        shape.setUsingNonZeroWinding(true);
        return shape;
    }

    void addKerningWithLoadedGlyphs(juce::juce_wchar character, float width)
    {
        for (const auto other : loaded)
        {
            const float otherWidth = source->getStringWidth(juce::String::charToString(other));
            addKerning(other, character, otherWidth + width);
            addKerning(character, other, otherWidth + width);
        }
        addKerning(character, character, 2.0f * width);
    }

    void addKerning(juce::juce_wchar first, juce::juce_wchar second, float unkernedWidth)
    {
        const juce::juce_wchar pair[] = {first, second, 0};
        const float extra =
            source->getStringWidth(juce::String(juce::CharPointer_UTF32(pair))) - unkernedWidth;
        if (std::abs(extra) > 1.0e-6f)
            addKerningPair(first, second, extra);
    }

    juce::Typeface::Ptr source;
    juce::Array<juce::juce_wchar> loaded;
};

juce::Typeface::Ptr emboldened(juce::Typeface::Ptr face)
{
    if (face == nullptr)
        return nullptr;
    return new EmboldenedTypeface(std::move(face));
}

// Kept by the library's shutdown, like its own typeface cache.
struct Faces : private juce::DeletedAtShutdown
{
    juce::Typeface::Ptr regular = loadFace("Tahoma.ttf");
    juce::Typeface::Ptr bold = emboldened(loadFace("TahomaBold.ttf"));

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
