/*
 * Checks the default look and feel against fixed expectations: its colour table, layout metrics,
 * fonts, embedded images, and the geometry it gives tooltips, tabs, scroll arrows and windows. The
 * font tests load the embedded font files directly through faceFromFile and compare measurements,
 * so a face that only shares the name would fail. Two tests depend on the machine and skip when
 * the packaged fonts are absent or when system fonts are still visible.
 */
#include "SkinTestSupport.h"

#include "framework/gui/lookandfeel/DefaultLookAndFeel.h"
#include "framework/gui/windows/WindowComponent.h"

namespace
{
// Builds a typeface from a font file's bytes, or returns null when the file cannot be read, so
// callers can assert or skip.
juce::Typeface::Ptr faceFromFile(const juce::File& file)
{
    juce::MemoryBlock data;
    if (!file.loadFileAsData(data))
        return nullptr;
    return juce::Typeface::createSystemTypefaceFor(data.getData(), data.getSize());
}

// A macro gives the folder holding the embedded font files.
const juce::File fontFolder(KOLVRANE_EMBEDDED_FONT_DIR);
// Mixes cases, digits and punctuation, so width comparisons cover many glyphs.
const char* const sample = "Midi Learn mode: CC# 7 is assigned to parameter 'Preamp'.";
} // namespace

TEST(DefaultLookAndFeel, GivesEveryFrameworkColourAndTheLibraryColoursItSets)
{
    // Pairs of colour id and expected ARGB value. Every id must be set explicitly on the look and
    // feel, not inherited.
    const std::pair<int, juce::uint32> colours[] = {
        {0x0F001000, 0xFFC5C5C5},
        {0x0F001001, 0xFF444444},
        {0x0F001002, 0xFF444444},
        {0x0F001003, 0xFFFFFFFF},
        {0x0F002200, 0xFFE3E3E3},
        {0x0F002201, 0xFF000000},
        {0x0F002202, 0xFFFFFFFF},
        {0x0F003000, 0xFFC5C5C5},
        {0x0F003001, 0xFF000000},
        {0x0F003002, 0xFF5B5B5B},
        {0x0F003100, 0xFFC5C5C5},
        {0x0F003101, 0xFFE3E3E3},
        {0x0F003102, 0xFFFFFFFF},
        {0x0F003103, 0xFFE3E3E3},
        {0x0F003104, 0xFF000000},
        {0x0F003105, 0xFFADADAD},
        {0x0F003106, 0xFFFFFFFF},
        {0x0F003107, 0xFF5B5B5B},
        {0x0F003108, 0xFFFFFFFF},
        {0x0F002100, 0xFF000000},
        {0x0F002101, 0xFFFFFFFF},
        {0x0F002102, 0xFF000000},
        {0x0F004001, 0xFF444444},
        {0x0F004002, 0xFFFFFFFF},
        {juce::ScrollBar::thumbColourId, 0xFF6E6E6E},
        {juce::ScrollBar::trackColourId, 0xFFCCCCCC},
        {juce::Slider::rotarySliderFillColourId, 0xFF808080},
        {juce::Slider::rotarySliderOutlineColourId, 0xFF000000},
        {juce::TooltipWindow::outlineColourId, 0xFF444444},
        {juce::TooltipWindow::textColourId, 0xFF000000},
    };
    DefaultLookAndFeel lookAndFeel;
    for (const auto& [id, argb] : colours)
    {
        EXPECT_TRUE(lookAndFeel.isColourSpecified(id)) << std::hex << id;
        EXPECT_EQ(lookAndFeel.findColour(id), juce::Colour(argb)) << std::hex << id;
    }
    // These two are checked only by value, as grey levels.
    EXPECT_EQ(lookAndFeel.findColour(0x0F002103), juce::Colour::greyLevel(0.7f));
    EXPECT_EQ(lookAndFeel.findColour(0x0F002104), juce::Colour::greyLevel(0.5f));
    // 26 is the 24 framework ids listed above plus these two greys.
    EXPECT_EQ(FrameworkColours::getTable().size(), 26u);

    // A window under the library's own look and feel paints the same colours.
    WindowComponent window;
    // The window never has this look and feel set, yet the framework lookup still finds the
    // expected colour.
    EXPECT_EQ(FrameworkColours::find(window, FrameworkColours::windowOutline), juce::Colour(0xFF444444));
}

TEST(DefaultLookAndFeel, MetricsAndFonts)
{
    DefaultLookAndFeel lookAndFeel;
    const std::pair<const char*, int> metrics[] = {
        {"check box gap", lookAndFeel.getCheckBoxGap()},
        {"radio title indent", lookAndFeel.getRadioTitleIndent()},
        {"radio title padding", lookAndFeel.getRadioTitlePadding()},
        {"radio button x", lookAndFeel.getRadioButtonX()},
        {"radio vertical padding", lookAndFeel.getRadioVerticalPadding()},
        {"radio row height", lookAndFeel.getRadioRowHeight()},
        {"radio corner radius", lookAndFeel.getRadioCornerRadius()},
        {"radio label gap", lookAndFeel.getRadioLabelGap()},
        {"text height", lookAndFeel.getTextHeight()},
        {"text gap", lookAndFeel.getTextGap()},
        {"tab depth", lookAndFeel.getTabDepth()},
        {"tab edge indent", lookAndFeel.getTabEdgeIndent()},
        {"status bar height", lookAndFeel.getStatusBarHeight()},
        {"default icon size", lookAndFeel.getDefaultIconSizeVariant()},
        {"default text button style", lookAndFeel.getDefaultTextButtonStyle()},
        {"tab overlap", lookAndFeel.getTabButtonOverlap(23)},
        {"space around tab image", lookAndFeel.getTabButtonSpaceAroundImage()},
    };
    // Listed in the same order as the names above. The index links the two lists, so they must
    // change together.
    const int expected[] = {5, 13, 4, 6, 2, 20, 4, 6, 13, 4, 23, 8, 16, 1, 1, 4, 1};
    for (size_t i = 0; i < std::size(metrics); ++i)
        EXPECT_EQ(metrics[i].second, expected[i]) << metrics[i].first;
    // BorderSize takes top, left, bottom and right, so the top is 18 and the other sides are 8.
    EXPECT_EQ(lookAndFeel.getPageBorder(), juce::BorderSize<int>(18, 8, 8, 8));

    const std::pair<juce::Font, bool> fonts[] = {
        {lookAndFeel.getCheckBoxFont(), false},  {lookAndFeel.getRadioOptionFont(), false},
        {lookAndFeel.getStatusBarFont(), false}, {lookAndFeel.getRadioTitleFont(), true},
        {lookAndFeel.getBoldFont(), true},       {lookAndFeel.getTabFont(), true},
    };
    for (const auto& [font, bold] : fonts)
    {
        EXPECT_EQ(font.getTypefaceName(), "Tahoma");
        EXPECT_FLOAT_EQ(font.getHeight(), 13.0f);
        EXPECT_EQ(font.isBold(), bold);
        // Must be the very typeface object the embedded fonts hold, not another face with the same
        // name.
        EXPECT_EQ(font.getTypefacePtr(), EmbeddedFonts::getTypeface(bold));
    }
}

TEST(DefaultLookAndFeel, TahomaInEverySizeAndWeightMeasuresAsTheEmbeddedFace)
{
    const auto regular = faceFromFile(fontFolder.getChildFile("Tahoma.ttf"));
    const auto bold = faceFromFile(fontFolder.getChildFile("TahomaBold.ttf"));
    // Another face, used only to show the measurement can tell faces apart. It may be absent, and
    // its check is then skipped.
    const auto fallback = faceFromFile(juce::File("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
    ASSERT_NE(regular, nullptr);
    ASSERT_NE(bold, nullptr);
    ASSERT_EQ(EmbeddedFonts::getTypeface(false)->getName(), "Tahoma");

    // Installed as the library's default, any font named "Tahoma" resolves to the embedded face.
    DefaultLookAndFeel::getInstance();
    // Six heights in both weights make twelve cases, each compared by width and ascent with the
    // file's face.
    for (const float height : {9.0f, 12.0f, 13.0f, 15.0f, 17.0f, 24.0f})
        for (const bool isBold : {false, true})
        {
            const juce::Font named("Tahoma", height, isBold ? juce::Font::bold : juce::Font::plain);
            const auto reference = juce::Font(isBold ? bold : regular).withHeight(height);
            EXPECT_FLOAT_EQ(named.getStringWidthFloat(sample), reference.getStringWidthFloat(sample))
                << height << (isBold ? " bold" : "");
            EXPECT_FLOAT_EQ(named.getAscent(), reference.getAscent());
            if (fallback != nullptr)
            {
                // Guards against a comparison that would pass for any face.
                EXPECT_NE(named.getStringWidthFloat(sample),
                          juce::Font(fallback).withHeight(height).getStringWidthFloat(sample));
            }
        }
    // The library's default sans-serif font is the embedded face too, so no text depends on
    // what the system has installed.
    EXPECT_FLOAT_EQ(juce::Font(13.0f).getStringWidthFloat(sample),
                    juce::Font(regular).withHeight(13.0f).getStringWidthFloat(sample));
}

TEST(DefaultLookAndFeel, EmbeddedFacesAreDebiansWineFonts)
{
    const juce::File wine("/usr/share/wine/fonts");
    if (!wine.isDirectory())
        GTEST_SKIP() << "fonts-wine is not installed";
    // Must match the packaged system copies byte for byte, with the licence text kept beside them.
    EXPECT_TRUE(fontFolder.getChildFile("Tahoma.ttf").hasIdenticalContentTo(wine.getChildFile("tahoma.ttf")));
    EXPECT_TRUE(
        fontFolder.getChildFile("TahomaBold.ttf").hasIdenticalContentTo(wine.getChildFile("tahomabd.ttf")));
    EXPECT_TRUE(fontFolder.getChildFile("LGPL-2.1.txt").existsAsFile());
}

TEST(DefaultLookAndFeel, EmbeddedImagesHaveTheirSizesAndTwiceAsLargeSiblings)
{
    DefaultLookAndFeel lookAndFeel;
    for (const bool on : {false, true})
    {
        // Both states of the check box and radio images are 15 by 14.
        EXPECT_EQ(lookAndFeel.getCheckBoxImage(on).getImage().getBounds(), juce::Rectangle<int>(15, 14));
        EXPECT_EQ(lookAndFeel.getRadioButtonImage(on).getImage().getBounds(), juce::Rectangle<int>(15, 14));
    }
    struct Piece
    {
        int style, leftWidth, middleWidth, rightWidth, height;
    };
    // Styles 0 and 1 share one set of piece sizes. Style 2 is taller, with a wider middle and a
    // narrower right edge.
    for (const auto& piece : {Piece{0, 15, 31, 15, 28}, Piece{1, 15, 31, 15, 28}, Piece{2, 15, 44, 14, 32}})
    {
        const auto& images = lookAndFeel.getTextButtonImages(piece.style);
        // Highlighted pieces are the same size as their normal ones.
        for (const auto* left : {&images.left, &images.leftHighlighted})
            EXPECT_EQ(left->getImage().getBounds(), juce::Rectangle<int>(piece.leftWidth, piece.height));
        for (const auto* middle : {&images.middle, &images.middleHighlighted})
            EXPECT_EQ(middle->getImage().getBounds(), juce::Rectangle<int>(piece.middleWidth, piece.height));
        for (const auto* right : {&images.right, &images.rightHighlighted})
            EXPECT_EQ(right->getImage().getBounds(), juce::Rectangle<int>(piece.rightWidth, piece.height));
    }

    const std::pair<const char*, juce::Rectangle<int>> files[] = {
        {"WindowIcon.png", {24, 24}},       {"WindowEdgeTop.png", {40, 10}},
        {"WindowEdgeBottom.png", {40, 10}}, {"WindowEdgeLeft.png", {10, 40}},
        {"WindowEdgeRight.png", {10, 40}},  {"CheckBoxOn.png", {15, 14}},
    };
    for (const auto& [name, size] : files)
    {
        SkinBitmap normal, large;
        ASSERT_TRUE(normal.load(name)) << name;
        // Each image has a high-DPI sibling at double size: WindowIcon is 24 by 24 and its sibling
        // 48 by 48.
        ASSERT_TRUE(large.load(SkinBitmap::hiDpiFileName(name))) << name;
        EXPECT_EQ(normal.getImage().getBounds(), size) << name;
        EXPECT_EQ(large.getImage().getBounds(), size * 2) << name;
    }

    // Small buttons are 27 square and large ones 43. The centre pixel must differ between the
    // normal and pressed images.
    for (const int icon : {0, 4, 12, 15, 16})
    {
        const auto small = lookAndFeel.createImageButton(icon);
        const auto large = lookAndFeel.createImageButton(icon, DefaultLookAndFeel::largeIcons);
        EXPECT_EQ(small->getBounds(), juce::Rectangle<int>(27, 27)) << icon;
        EXPECT_EQ(large->getBounds(), juce::Rectangle<int>(43, 43)) << icon;
        EXPECT_TRUE(small->getNormalImage().isValid());
        EXPECT_TRUE(small->getDownImage().isValid());
        EXPECT_NE(small->getNormalImage().getPixelAt(13, 13), small->getDownImage().getPixelAt(13, 13))
            << icon;
    }
    juce::ImageButton unknown;
    // An icon id with no images is rejected with false.
    EXPECT_FALSE(lookAndFeel.setImageButtonImages(unknown, 99, 1));
}

TEST(DefaultLookAndFeel, TooltipTabAndScrollBarGeometry)
{
    DefaultLookAndFeel lookAndFeel;
    const auto font = lookAndFeel.getDefaultFont();
    const auto tip = lookAndFeel.getTooltipBounds("Open map", {100, 100}, {0, 0, 1000, 1000});
    // The tooltip is 12 pixels wider than its rounded text width and 20 pixels high.
    EXPECT_EQ(tip.getWidth(), juce::roundToInt(font.getStringWidthFloat("Open map")) + 12);
    EXPECT_EQ(tip.getHeight(), 20);

    juce::TabbedButtonBar bar(juce::TabbedButtonBar::TabsAtTop);
    bar.setLookAndFeel(&lookAndFeel);
    bar.addTab("Midi Control", juce::Colour(0xFFC5C5C5), -1);
    auto* tab = bar.getTabButton(0);
    // For tab depth 23, the best width is the text width in the tab font plus 30.
    EXPECT_EQ(lookAndFeel.getTabButtonBestWidth(*tab, 23),
              juce::roundToInt(lookAndFeel.getTabFont().getStringWidthFloat("Midi Control")) + 30);
    // Cleared so the bar keeps no pointer to the local look and feel.
    bar.setLookAndFeel(nullptr);

    // Arrow 0 points up, with bounds from (1.75, 1.6) to (11.25, 11).
    const auto up = DefaultLookAndFeel::createScrollArrow(0).getBounds();
    EXPECT_FLOAT_EQ(up.getX(), 1.75f);
    EXPECT_FLOAT_EQ(up.getY(), 1.6f);
    EXPECT_FLOAT_EQ(up.getRight(), 11.25f);
    EXPECT_FLOAT_EQ(up.getBottom(), 11.0f);
    // Down is the up arrow turned about (6.5, 6.5): its tip at the bottom.
    const auto down = DefaultLookAndFeel::createScrollArrow(2).getBounds();
    // Turning about 6.5 maps y to 13 - y: the top at 1.6 becomes a bottom at 11.4, and the bottom
    // at 11 becomes a top at 2.
    EXPECT_NEAR(down.getBottom(), 13.0f - 1.6f, 1e-4f);
    EXPECT_NEAR(down.getY(), 2.0f, 1e-4f);
}

TEST(DefaultLookAndFeel, WindowTakesTheCloseButtonImagesAndTheTitleFont)
{
    DefaultLookAndFeel lookAndFeel;
    WindowComponent window;
    window.setLookAndFeel(&lookAndFeel);
    window.setSize(300, 200);
    auto* close = dynamic_cast<juce::ImageButton*>(&window.getCloseButton());
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(close->getNormalImage().isValid());
    // The close button sits 10 pixels in from the right edge: 300 - 27 - 10 gives x 263, at y 8,
    // 27 pixels square.
    EXPECT_EQ(window.getCloseButton().getBounds(), juce::Rectangle<int>(300 - 27 - 10, 8, 27, 27));
    EXPECT_EQ(window.getTitleFont().getTypefacePtr(), EmbeddedFonts::getTypeface(true));
    EXPECT_FLOAT_EQ(window.getTitleFont().getHeight(), 15.0f);
    // The title text starts 38 pixels in, that is 14 plus 24.
    EXPECT_EQ(window.getTitleTextArea().getX(), 14 + 24);
    // Detached before the local look and feel is destroyed at the end of the test.
    window.setLookAndFeel(nullptr);
}

TEST(DefaultLookAndFeel, TextStaysWhenTheSystemHasNoFonts)
{
    // Run by gui_snapshots_without_system_fonts with every system font hidden.
    if (std::getenv("JUCE_FONT_PATH") == nullptr)
        GTEST_SKIP() << "system fonts are visible";
    // With fonts hidden no system typeface is listed, yet text still has width because the
    // embedded face supplies it.
    EXPECT_TRUE(juce::Font::findAllTypefaceNames().isEmpty());
    EXPECT_GT(juce::Font("Tahoma", 13.0f, juce::Font::plain).getStringWidthFloat("Midi Learn mode"), 50.0f);
    EXPECT_GT(DefaultLookAndFeel().getDefaultBoldFont().getStringWidthFloat("Midi Learn mode"), 50.0f);
}
