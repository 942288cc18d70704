/*
 * Implements the framework's look and feel as a process-wide default. getInstance creates the
 * single instance lazily, installs it as the library default and clears the typeface cache, so
 * named fonts resolve through getTypefaceForFont to the embedded face. The constructor layers
 * colours and loads the check box, radio and text button images once; other icon images are loaded
 * on demand by file name and cached in a map. The remaining methods size and draw tabs, tooltips,
 * scroll bars and image buttons with fixed pixel offsets.
 */
#include "framework/gui/lookandfeel/DefaultLookAndFeel.h"

#include "framework/gui/skin/ImageResource.h"

namespace
{
const juce::Colour scrollThumb{0xFF6E6E6E};
const juce::Colour scrollTrack{0xFFCCCCCC};

// Each style has six files named from the style number: style 1's left cap is
// "TextButton1Left.png".
void loadTextButtonImages(DefaultLookAndFeel::TextButtonImages& pieces, int style)
{
    const juce::String prefix = "TextButton" + juce::String(style);
    pieces.left.load(prefix + "Left.png");
    pieces.middle.load(prefix + "Middle.png");
    pieces.right.load(prefix + "Right.png");
    pieces.leftHighlighted.load(prefix + "LeftHighlighted.png");
    pieces.middleHighlighted.load(prefix + "MiddleHighlighted.png");
    pieces.rightHighlighted.load(prefix + "RightHighlighted.png");
}

// Example: icon type 4, largeIcons, pressed gives "Icon4LargePressed.png"; any variant other than
// largeIcons gives "Small".
juce::String iconFileName(int iconType, int sizeVariant, bool pressed)
{
    return "Icon" + juce::String(iconType) +
           (sizeVariant == DefaultLookAndFeel::largeIcons ? "Large" : "Small") +
           (pressed ? "Pressed" : "Normal") + ".png";
}
} // namespace

DefaultLookAndFeel& DefaultLookAndFeel::getInstance()
{
    // Only the first call creates and installs the instance; later calls return the same one.
    if (instance == nullptr)
    {
        // The desktop first: the library deletes at shutdown in reverse order of creation, so
        // this look and feel goes before the desktop that holds it as the default.
        juce::Desktop::getInstance();
        instance = new DefaultLookAndFeel();
        juce::LookAndFeel::setDefaultLookAndFeel(instance);
        // Faces looked up before now may be fallbacks.
        juce::Typeface::clearTypefaceCache();
    }
    return *instance;
}

DefaultLookAndFeel* DefaultLookAndFeel::find(const juce::Component& component)
{
    // Null when the component uses a look and feel of another class.
    return dynamic_cast<DefaultLookAndFeel*>(&component.getLookAndFeel());
}

// Colours are layered: the library's light scheme first, then the framework colour table, then the
// scroll bar, rotary slider and tooltip colours set below, each overriding the one before.
DefaultLookAndFeel::DefaultLookAndFeel() : juce::LookAndFeel_V4(getLightColourScheme())
{
    for (const auto& entry : FrameworkColours::getTable())
        setColour(entry.id, juce::Colour(entry.argb));
    setColour(juce::ScrollBar::thumbColourId, scrollThumb);
    setColour(juce::ScrollBar::trackColourId, scrollTrack);
    setColour(juce::Slider::rotarySliderFillColourId, juce::Colour(0xFF808080));
    setColour(juce::Slider::rotarySliderOutlineColourId, juce::Colours::black);
    setColour(juce::TooltipWindow::outlineColourId, juce::Colour(0xFF444444));
    setColour(juce::TooltipWindow::textColourId, juce::Colours::black);

    checkBoxOff.load("CheckBoxOff.png");
    checkBoxOn.load("CheckBoxOn.png");
    radioOff.load("RadioButtonOff.png");
    radioOn.load("RadioButtonOn.png");
    for (int style = 0; style < 3; ++style)
        loadTextButtonImages(textButtons[style], style);
}

DefaultLookAndFeel::~DefaultLookAndFeel()
{
    // Only the process-wide instance clears the static pointer, and the library default only while
    // it still points here, so getInstance never returns a deleted object and another instance's
    // deletion changes neither.
    if (instance == this)
    {
        instance = nullptr;
        if (&juce::LookAndFeel::getDefaultLookAndFeel() == this)
            juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
    }
}

juce::Typeface::Ptr DefaultLookAndFeel::getTypefaceForFont(const juce::Font& font)
{
    // Fonts with a name the embedded fonts serve get the embedded face of the matching weight;
    // when that lookup returns null, the library's own lookup is used.
    if (EmbeddedFonts::isServedName(font.getTypefaceName()))
        if (auto face = EmbeddedFonts::getTypeface(font.isBold()))
            return face;
    return juce::LookAndFeel_V4::getTypefaceForFont(font);
}

const SkinBitmap& DefaultLookAndFeel::getCheckBoxImage(bool on) const
{
    return on ? checkBoxOn : checkBoxOff;
}

const SkinBitmap& DefaultLookAndFeel::getRadioButtonImage(bool on) const
{
    return on ? radioOn : radioOff;
}

const DefaultLookAndFeel::TextButtonImages& DefaultLookAndFeel::getTextButtonImages(int style) const
{
    // A style outside 0 to 2 uses the default style's images: style 5 gives style 1 unless
    // getDefaultTextButtonStyle is overridden.
    return textButtons[style >= 0 && style < 3 ? style : getDefaultTextButtonStyle()];
}

juce::Image DefaultLookAndFeel::image(const juce::String& fileName) const
{
    // Each file name is loaded at most once; whatever loadImageResource returns, valid or not, is
    // cached, and the map is mutable so this const method can fill it.
    auto found = images.find(fileName);
    if (found == images.end())
        found = images.emplace(fileName, loadImageResource(fileName)).first;
    return found->second;
}

bool DefaultLookAndFeel::setImageButtonImages(juce::ImageButton& button, int iconType, int sizeVariant) const
{
    // The normal image decides: without it the button is left as it was and the result is false.
    const auto normal = image(iconFileName(iconType, sizeVariant, false));
    if (!normal.isValid())
        return false;
    const auto pressed = image(iconFileName(iconType, sizeVariant, true));
    if (auto* icon = dynamic_cast<IconButton*>(&button))
    {
        // An IconButton also gets the hi-DPI versions named by SkinBitmap::hiDpiFileName.
        icon->setIconImages(normal, pressed,
                            image(SkinBitmap::hiDpiFileName(iconFileName(iconType, sizeVariant, false))),
                            image(SkinBitmap::hiDpiFileName(iconFileName(iconType, sizeVariant, true))));
        return true;
    }
    // A plain ImageButton shows the normal image when idle and hovered and the pressed image when
    // down, falling back to the normal one when no pressed image loads; the button then takes the
    // normal image's size.
    button.setImages(false, false, true, normal, 1.0f, {}, normal, 1.0f, {},
                     pressed.isValid() ? pressed : normal, 1.0f, {});
    button.setSize(normal.getWidth(), normal.getHeight());
    return true;
}

std::unique_ptr<IconButton> DefaultLookAndFeel::createImageButton(int iconType, int sizeVariant) const
{
    auto button = std::make_unique<IconButton>();
    // The result is ignored, so an icon type without images still yields a button, only without
    // images.
    setImageButtonImages(*button, iconType, sizeVariant);
    return button;
}

juce::Font DefaultLookAndFeel::getTabButtonFont(juce::TabBarButton&, float)
{
    return getTabFont();
}

int DefaultLookAndFeel::getTabButtonBestWidth(juce::TabBarButton& button, int)
{
    // The trimmed text's width plus 30 pixels of padding: text 60 pixels wide gives a 90-pixel
    // tab.
    return juce::roundToInt(getTabFont().getStringWidthFloat(button.getButtonText().trim())) + 30;
}

void DefaultLookAndFeel::drawTabButton(juce::TabBarButton& button, juce::Graphics& g, bool, bool)
{
    // A tab counts as disabled when it, or its parent, is disabled, or when it has no parent;
    // disabled outline and text are drawn at half alpha.
    const bool front = button.isFrontTab();
    const bool enabled = button.isEnabled() && button.getParentComponent() != nullptr &&
                         button.getParentComponent()->isEnabled();
    const float width = static_cast<float>(button.getWidth());
    const float height = static_cast<float>(button.getHeight());
    const auto outline = FrameworkColours::find(button, FrameworkColours::tabOutline);

    juce::Path shape;
    // The shape is 4 pixels taller than the button, so its lower rounded corners fall outside it
    // and only the top corners show; the half-pixel offsets put the 1-pixel stroke on pixel
    // centres.
    shape.addRoundedRectangle(4.5f, 0.5f, width - 4.0f, height + 4.0f, 4.0f);
    // Back tabs are filled at inactiveTabOpacity (0.66) of their background colour's alpha.
    g.setColour(button.getTabBackgroundColour().withMultipliedAlpha(front ? 1.0f : inactiveTabOpacity));
    g.fillPath(shape);
    g.setColour(outline.withMultipliedAlpha(enabled ? 1.0f : 0.5f));
    g.strokePath(shape, juce::PathStrokeType(1.0f));

    // Only the front tab uses the front-text colour; back tabs draw their text in the outline
    // colour.
    const auto textColour = front ? FrameworkColours::find(button, FrameworkColours::frontTabText) : outline;
    g.setColour(textColour.withMultipliedAlpha(enabled ? 1.0f : 0.5f));
    g.setFont(getTabFont());
    // The text box starts 6 pixels in and is 8 narrower, inside the shape's 4.5-pixel inset.
    g.drawText(button.getButtonText().trim(), juce::Rectangle<float>(6.0f, 0.0f, width - 8.0f, height),
               juce::Justification::centred, true);
}

void DefaultLookAndFeel::drawTabAreaBehindFrontButton(juce::TabbedButtonBar& bar, juce::Graphics& g, int w,
                                                      int h)
{
    // Leaves a line along the bottom of the tab bar.
    g.setColour(FrameworkColours::find(bar, FrameworkColours::tabOutline));
    // Only the top row of this rectangle, at h - 1, lies inside the bar; the rest, with its
    // rounded corners, falls below it.
    g.fillRoundedRectangle(0.0f, static_cast<float>(h - 1), static_cast<float>(w), static_cast<float>(h + 2),
                           4.0f);
}

juce::Rectangle<int> DefaultLookAndFeel::getTooltipBounds(const juce::String& tipText,
                                                          juce::Point<int> screenPos,
                                                          juce::Rectangle<int> parentArea)
{
    const auto font = getDefaultFont();
    // The tip is the text width plus 12 by the font height plus 7. It goes left of the cursor when
    // the cursor is right of the parent's centre, otherwise 24 to its right, and above when below
    // the centre, otherwise 6 below. Example: cursor (700, 100) in an 800 by 600 area with an
    // 80-wide tip gives x = 700 - 92 = 608 and y = 106, then constrainedWithin keeps it inside.
    const int width = juce::roundToInt(font.getStringWidthFloat(tipText)) + 12;
    const int height = juce::roundToInt(font.getHeight()) + 7;
    return juce::Rectangle<int>(
               screenPos.x > parentArea.getCentreX() ? screenPos.x - (width + 12) : screenPos.x + 24,
               screenPos.y > parentArea.getCentreY() ? screenPos.y - (height + 6) : screenPos.y + 6, width,
               height)
        .constrainedWithin(parentArea);
}

void DefaultLookAndFeel::drawTooltip(juce::Graphics& g, const juce::String& text, int width, int height)
{
    const auto area = juce::Rectangle<int>(width, height).toFloat();
    g.setColour(findColour(juce::TooltipWindow::backgroundColourId));
    // The fill is inset 1 and the 1.2-wide outline is centred 0.6 in, so the stroke stays within
    // the bounds and covers the fill's edge.
    g.fillRoundedRectangle(area.reduced(1.0f), 3.5f);
    g.setColour(findColour(juce::TooltipWindow::outlineColourId));
    g.drawRoundedRectangle(area.reduced(0.6f), 4.0f, 1.2f);
    g.setColour(findColour(juce::TooltipWindow::textColourId));
    g.setFont(getDefaultFont());
    g.drawText(text, area, juce::Justification::centred, false);
}

void DefaultLookAndFeel::drawScrollbar(juce::Graphics& g, juce::ScrollBar& bar, int x, int y, int width,
                                       int height, bool isScrollbarVertical, int thumbStartPosition,
                                       int thumbSize, bool isMouseOver, bool)
{
    // A disabled scroll bar draws both its track and its thumb at half alpha.
    const float opacity = bar.isEnabled() ? 1.0f : 0.5f;
    g.setColour(bar.findColour(juce::ScrollBar::trackColourId).withMultipliedAlpha(opacity));
    g.fillRoundedRectangle(juce::Rectangle<int>(x, y, width, height).toFloat(), 4.0f);

    // The thumb is inset 2 pixels on the cross axis so the track shows round it; under the mouse
    // it turns black.
    const auto thumb = isScrollbarVertical
                           ? juce::Rectangle<int>(x + 2, thumbStartPosition, width - 4, thumbSize)
                           : juce::Rectangle<int>(thumbStartPosition, y + 2, thumbSize, height - 4);
    const auto colour = isMouseOver ? juce::Colours::black : bar.findColour(juce::ScrollBar::thumbColourId);
    g.setColour(colour.withMultipliedAlpha(opacity));
    g.fillRoundedRectangle(thumb.toFloat(), 4.0f);
}

juce::Path DefaultLookAndFeel::createScrollArrow(int buttonDirection)
{
    juce::Path arrow;
    // The arrow is drawn pointing up in a 13 by 13 box, then turned about its centre (6.5, 6.5) by
    // a quarter turn per direction step: 0 up, 1 right, 2 down, 3 left.
    arrow.startNewSubPath(4.0f, 11.0f);
    arrow.lineTo(4.0f, 8.0f);
    arrow.lineTo(1.75f, 8.0f);
    arrow.lineTo(6.5f, 1.6f);
    arrow.lineTo(11.25f, 8.0f);
    arrow.lineTo(9.0f, 8.0f);
    arrow.lineTo(9.0f, 11.0f);
    arrow.closeSubPath();
    arrow.applyTransform(juce::AffineTransform::rotation(
        static_cast<float>(buttonDirection) * juce::MathConstants<float>::halfPi, 6.5f, 6.5f));
    return arrow;
}

void DefaultLookAndFeel::drawScrollbarButton(juce::Graphics& g, juce::ScrollBar& bar, int, int,
                                             int buttonDirection, bool, bool isMouseOverButton, bool)
{
    // The button's width and height are ignored; the arrow always fills the same 13 by 13 box.
    const auto colour =
        isMouseOverButton ? juce::Colours::black : bar.findColour(juce::ScrollBar::thumbColourId);
    g.setColour(colour.withMultipliedAlpha(bar.isEnabled() ? 1.0f : 0.5f));
    g.fillPath(createScrollArrow(buttonDirection));
}

void DefaultLookAndFeel::drawImageButton(juce::Graphics& g, juce::Image* image, int imageX, int imageY,
                                         int imageW, int imageH, const juce::Colour& overlayColour,
                                         float imageOpacity, juce::ImageButton& button)
{
    // A disabled button's opacity is multiplied by 1.4 before the library draws it: 0.5 becomes
    // 0.7.
    if (!button.isEnabled())
        imageOpacity *= 1.4f;
    juce::LookAndFeel_V4::drawImageButton(g, image, imageX, imageY, imageW, imageH, overlayColour,
                                          imageOpacity, button);
}
