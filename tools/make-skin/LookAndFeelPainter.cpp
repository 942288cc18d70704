// The framework look and feel's images, in the skin's style: graphite keys with light glyphs
// and amber accents, light recessed fields for the grey windows.
#include "LookAndFeelPainter.h"

#include "SkinStyle.h"

namespace
{
using Painter = std::function<void(juce::Graphics&)>;

juce::Image paintImage(int width, int height, int scale, const Painter& painter)
{
    // Adapts a painter that takes only the Graphics to paintStrip's callback, ignoring that
    // callback's int argument.
    return paintStrip(width, height, 1, scale, [&](juce::Graphics& g, int) { painter(g); });
}

// Colours shared by the grey-window images. frameDark rims the off fields and text button styles 0
// and 2; fieldShade and fieldLight are the two ends of drawField's gradient.
const juce::Colour frameDark{0xff444444};
const juce::Colour fieldLight{0xfff4f4f4};
const juce::Colour fieldShade{0xffd6d6d6};
const juce::Colour windowGrey{0xffc5c5c5};

// A graphite face like the skin's preset buttons.
void drawKey(juce::Graphics& g, juce::Rectangle<float> face, float radius, bool pressed)
{
    g.setColour(juce::Colours::black.withAlpha(0.35f));
    // The shadow is the face's own shape drawn lower: 1 px for a raised key and 0.4 px when
    // pressed, so a pressed key seems to sink toward its shadow.
    g.fillRoundedRectangle(face.translated(0.0f, pressed ? 0.4f : 1.0f), radius);
    const auto top = pressed ? juce::Colour(0xff26282b) : juce::Colour(0xff5a5d63);
    const auto bottom = pressed ? juce::Colour(0xff18191c) : juce::Colour(0xff2a2c30);
    g.setGradientFill(
        juce::ColourGradient(top, face.getX(), face.getY(), bottom, face.getX(), face.getBottom(), false));
    g.fillRoundedRectangle(face, radius);
    g.setColour(juce::Colours::white.withAlpha(pressed ? 0.05f : 0.16f));
    // The light inner rim sits 0.7 px inside the face, with a radius 0.5 smaller so its corners
    // follow the outer ones. The black outer rim is drawn last, on top of everything.
    g.drawRoundedRectangle(face.reduced(0.7f), radius - 0.5f, 0.7f);
    g.setColour(juce::Colours::black.withAlpha(0.85f));
    g.drawRoundedRectangle(face, radius, 0.6f);
}

// A light recessed field with a dark rim, for check boxes and radio buttons.
void drawField(juce::Graphics& g, const juce::Path& shape, juce::Rectangle<float> bounds)
{
    // The gradient runs from the darker shade at the top to the lighter tone at the bottom, which
    // makes the field look sunk into the window.
    g.setGradientFill(juce::ColourGradient(fieldShade, bounds.getX(), bounds.getY(), fieldLight,
                                           bounds.getX(), bounds.getBottom(), false));
    g.fillPath(shape);
    g.setColour(frameDark);
    g.strokePath(shape, juce::PathStrokeType(1.0f));
}

// The on state of the same fields: a dark graphite fill and rim, against which the amber tick or
// dot stands out.
void drawLitField(juce::Graphics& g, const juce::Path& shape, juce::Rectangle<float> bounds)
{
    g.setGradientFill(juce::ColourGradient(juce::Colour(0xff4a4d52), bounds.getX(), bounds.getY(),
                                           juce::Colour(0xff202125), bounds.getX(), bounds.getBottom(),
                                           false));
    g.fillPath(shape);
    g.setColour(juce::Colour(0xff1a1b1e));
    g.strokePath(shape, juce::PathStrokeType(1.0f));
}

juce::Image paintCheckBox(bool on, int scale)
{
    // A 15×14 image holding a 12×12 box with a 2.5 px corner radius.
    return paintImage(15, 14, scale,
                      [on](juce::Graphics& g)
                      {
                          const juce::Rectangle<float> box(1.5f, 1.0f, 12.0f, 12.0f);
                          juce::Path shape;
                          shape.addRoundedRectangle(box, 2.5f);
                          // The off box is only the light field; the dark field and the amber tick
                          // are drawn only when it is on.
                          if (!on)
                          {
                              drawField(g, shape, box);
                              return;
                          }
                          drawLitField(g, shape, box);
                          juce::Path tick;
                          // The tick runs down to its low point at (6.7, 9.6) and then up to the
                          // right, all inside the box from (1.5, 1) to (13.5, 13). Rounded caps
                          // and joins soften its three points.
                          tick.startNewSubPath(4.4f, 7.2f);
                          tick.lineTo(6.7f, 9.6f);
                          tick.lineTo(10.9f, 4.3f);
                          g.setColour(Palette::accent);
                          g.strokePath(tick, juce::PathStrokeType(2.0f, juce::PathStrokeType::curved,
                                                                  juce::PathStrokeType::rounded));
                      });
}

juce::Image paintRadioButton(bool on, int scale)
{
    return paintImage(15, 14, scale,
                      [on](juce::Graphics& g)
                      {
                          const juce::Rectangle<float> ring(1.5f, 1.0f, 12.0f, 12.0f);
                          juce::Path shape;
                          shape.addEllipse(ring);
                          if (!on)
                          {
                              drawField(g, shape, ring);
                              return;
                          }
                          drawLitField(g, shape, ring);
                          const auto centre = ring.getCentre();
                          // A faint 7.5 px halo with a solid 5 px dot over it, both centred on the
                          // ring's centre at (7.5, 7).
                          g.setColour(Palette::accent.withAlpha(0.35f));
                          g.fillEllipse(juce::Rectangle<float>(7.5f, 7.5f).withCentre(centre));
                          g.setColour(Palette::accent);
                          g.fillEllipse(juce::Rectangle<float>(5.0f, 5.0f).withCentre(centre));
                      });
}

// A small amber-ringed knob: the product line's mark on the dark title bar.
juce::Image paintWindowIcon(int scale)
{
    return paintImage(24, 24, scale,
                      [](juce::Graphics& g)
                      {
                          const juce::Point<float> centre(12.0f, 12.0f);
                          juce::Path arc;
                          // The dim arc is the knob's full track. The lit arc below starts at the
                          // same angle but ends at 0.35 rad, and the pointer line uses that same
                          // angle, so the pointer meets the end of the lit part. Angles are
                          // JUCE's: radians measured clockwise from twelve o'clock.
                          arc.addCentredArc(centre.x, centre.y, 9.5f, 9.5f, 0.0f, arcStart, arcEnd, true);
                          g.setColour(Palette::accentDim);
                          g.strokePath(arc, juce::PathStrokeType(2.2f, juce::PathStrokeType::curved,
                                                                 juce::PathStrokeType::rounded));
                          juce::Path lit;
                          lit.addCentredArc(centre.x, centre.y, 9.5f, 9.5f, 0.0f, arcStart, 0.35f, true);
                          g.setColour(Palette::accent);
                          g.strokePath(lit, juce::PathStrokeType(2.2f, juce::PathStrokeType::curved,
                                                                 juce::PathStrokeType::rounded));
                          // The 12 px cap, of radius 6, leaves a gap inside the arc's radius of
                          // 9.5.
                          const auto cap = juce::Rectangle<float>(12.0f, 12.0f).withCentre(centre);
                          g.setGradientFill(juce::ColourGradient(juce::Colour(0xff6a6d73), cap.getX(),
                                                                 cap.getY(), juce::Colour(0xff222327),
                                                                 cap.getX(), cap.getBottom(), false));
                          g.fillEllipse(cap);
                          g.setColour(juce::Colours::black.withAlpha(0.8f));
                          g.drawEllipse(cap, 0.7f);
                          g.setColour(Palette::label);
                          const auto tip = centre.getPointOnCircumference(4.6f, 0.35f);
                          // The pointer runs from 1.2 px to 4.6 px out from the centre, so it
                          // stays inside the cap's radius of 6.
                          g.drawLine({centre.getPointOnCircumference(1.2f, 0.35f), tip}, 1.6f);
                      });
}

// The lip where the grey window meets the dark skin, as a vertical profile from the outside in
// (10 pixels), drawn along the side; stretched along it, so it does not change along it.
const juce::uint32 edgeProfile[10] = {0xff141518, 0xff2a2c30, 0xff3d4045, 0xff8e9094, 0xffe6e6e6,
                                      0xffd0d0d0, 0xffb9b9b9, 0xffbdbdbd, 0xffc1c1c1, 0xffc5c5c5};

juce::Image paintEdge(int side, int scale)
{
    // The side numbers follow the file names in paintLookAndFeelImages: 0 top, 1 bottom, 2 left, 3
    // right. Top and bottom are 40×10 strips, left and right 10×40.
    const bool horizontal = side <= 1; // top, bottom
    const int width = horizontal ? 40 : 10, height = horizontal ? 10 : 40;
    return paintImage(
        width, height, scale,
        [=](juce::Graphics& g)
        {
            for (int step = 0; step < 10; ++step)
            {
                // Entry 0 of the profile is the outermost pixel. For the top and left edges the
                // outside is at step 0; for the bottom and right it is at step 9, so the index
                // runs backwards. For example, the bottom edge's first row, which faces inward,
                // takes entry 9.
                const int fromOutside = (side == 0 || side == 2) ? step : 9 - step;
                g.setColour(juce::Colour(edgeProfile[fromOutside]));
                if (horizontal)
                    g.fillRect(juce::Rectangle<float>(0.0f, static_cast<float>(step), 40.0f, 1.0f));
                else
                    g.fillRect(juce::Rectangle<float>(static_cast<float>(step), 0.0f, 1.0f, 40.0f));
            }
        });
}

// The three widths are the left cap, the stretchable middle and the right cap. Together they make
// the width of the full button the pieces are cut from.
struct TextButtonStyle
{
    int leftWidth, middleWidth, rightWidth, height;
    float radius;
    juce::Colour top, bottom, rim;
};

// Indexed by the style number used in the file names. Styles 0 and 1 make a 61×28 button (15 + 31
// + 15), and style 2 makes a 73×32 button (15 + 44 + 14).
const TextButtonStyle textButtonStyles[] = {
    {15, 31, 15, 28, 5.0f, juce::Colour(0xfff2f2f2), juce::Colour(0xffc9c9c9), frameDark},
    {15, 31, 15, 28, 4.0f, juce::Colour(0xffe9e9e9), juce::Colour(0xffbdbdbd), juce::Colour(0xff5b5b5b)},
    {15, 44, 14, 32, 6.0f, juce::Colour(0xfff4f4f4), juce::Colour(0xffc4c4c4), frameDark},
};

// The whole button at its pieces' full width; the pieces are cut from it.
void drawTextButtonFace(juce::Graphics& g, const TextButtonStyle& style, bool highlighted)
{
    const float width = static_cast<float>(style.leftWidth + style.middleWidth + style.rightWidth);
    const float height = static_cast<float>(style.height);
    // The face is inset 1 px at the sides and 2 px at the top, and 5 px shorter in all, which
    // leaves room below it for the shadow drawn 1.2 px lower.
    const juce::Rectangle<float> face(1.0f, 2.0f, width - 2.0f, height - 5.0f);
    g.setColour(juce::Colours::black.withAlpha(0.28f));
    g.fillRoundedRectangle(face.translated(0.0f, 1.2f), style.radius);
    const auto top = highlighted ? style.top.brighter(0.08f) : style.top;
    const auto bottom = highlighted ? style.bottom.brighter(0.12f) : style.bottom;
    g.setGradientFill(juce::ColourGradient(top, 0.0f, face.getY(), bottom, 0.0f, face.getBottom(), false));
    g.fillRoundedRectangle(face, style.radius);
    g.setColour(juce::Colours::white.withAlpha(0.7f));
    g.drawLine(face.getX() + style.radius, face.getY() + 1.0f, face.getRight() - style.radius,
               face.getY() + 1.0f, 0.8f);
    // A highlighted button gets the amber rim at 1.4 px instead of its style's rim at 1 px, as
    // well as the slightly brighter gradient above.
    g.setColour(highlighted ? Palette::accent : style.rim);
    g.drawRoundedRectangle(face, style.radius, highlighted ? 1.4f : 1.0f);
}

void addTextButtonPieces(std::map<juce::String, juce::Image>& images, int style, int scale)
{
    const auto& shape = textButtonStyles[style];
    for (const bool highlighted : {false, true})
    {
        // Start and width of each piece along the full face. For style 0 these are left 0–15,
        // middle 15–46 and right 46–61.
        const int pieces[3][2] = {{0, shape.leftWidth},
                                  {shape.leftWidth, shape.middleWidth},
                                  {shape.leftWidth + shape.middleWidth, shape.rightWidth}};
        const char* const names[3] = {"Left", "Middle", "Right"};
        for (int piece = 0; piece < 3; ++piece)
        {
            const int offset = pieces[piece][0], width = pieces[piece][1];
            images[LookAndFeelImages::textButtonPiece(style, names[piece], highlighted)] = paintImage(
                width, shape.height, scale,
                [&](juce::Graphics& g)
                {
                    // Each piece paints the whole face moved left by the piece's start, and only
                    // the piece's own width is kept. For example, the middle piece of style 0 is
                    // moved 15 px left and is 31 px wide, so it shows the face from x = 15 to x =
                    // 46.
                    g.addTransform(juce::AffineTransform::translation(static_cast<float>(-offset), 0.0f));
                    drawTextButtonFace(g, shape, highlighted);
                });
        }
    }
}

// Builds the glyph around the origin, within about ±7 units, so paintIcon can scale it and move it
// onto the key's centre. Any icon type not listed gives an empty path, and that icon comes out as
// a bare key.
juce::Path glyphFor(int iconType)
{
    juce::Path glyph;
    switch (iconType)
    {
    case 0: // close: a cross
        glyph.startNewSubPath(-4.0f, -4.0f);
        glyph.lineTo(4.0f, 4.0f);
        glyph.startNewSubPath(4.0f, -4.0f);
        glyph.lineTo(-4.0f, 4.0f);
        break;
    case 4: // delete one assignment: a row struck out
        glyph.startNewSubPath(-6.0f, -3.5f);
        glyph.lineTo(6.0f, -3.5f);
        glyph.startNewSubPath(-6.0f, 0.0f);
        glyph.lineTo(1.0f, 0.0f);
        glyph.startNewSubPath(-6.0f, 3.5f);
        glyph.lineTo(6.0f, 3.5f);
        glyph.startNewSubPath(3.0f, -2.0f);
        glyph.lineTo(7.0f, 2.0f);
        glyph.startNewSubPath(7.0f, -2.0f);
        glyph.lineTo(3.0f, 2.0f);
        break;
    case 12: // clear all: a bin
        glyph.startNewSubPath(-6.0f, -4.0f);
        glyph.lineTo(6.0f, -4.0f);
        glyph.startNewSubPath(-2.0f, -4.0f);
        glyph.lineTo(-2.0f, -6.0f);
        glyph.lineTo(2.0f, -6.0f);
        glyph.lineTo(2.0f, -4.0f);
        glyph.startNewSubPath(-4.5f, -2.0f);
        glyph.lineTo(-3.5f, 6.0f);
        glyph.lineTo(3.5f, 6.0f);
        glyph.lineTo(4.5f, -2.0f);
        glyph.startNewSubPath(-1.3f, 0.0f);
        glyph.lineTo(-1.0f, 4.0f);
        glyph.startNewSubPath(1.3f, 0.0f);
        glyph.lineTo(1.0f, 4.0f);
        break;
    case 15: // load: an arrow up out of a tray
    case 16: // save: an arrow down into a tray
    {
        // Load and save share the tray. Only the shaft and the arrowhead flip: going up, the tip
        // is at y = −6; going down, it is at y = 3.
        const bool up = iconType == 15;
        glyph.startNewSubPath(-6.0f, 2.0f);
        glyph.lineTo(-6.0f, 6.0f);
        glyph.lineTo(6.0f, 6.0f);
        glyph.lineTo(6.0f, 2.0f);
        glyph.startNewSubPath(0.0f, up ? 3.0f : -6.5f);
        glyph.lineTo(0.0f, up ? -6.0f : 2.5f);
        const float tipY = up ? -6.0f : 3.0f;
        const float wingY = up ? -2.5f : -0.5f;
        glyph.startNewSubPath(-3.5f, wingY);
        glyph.lineTo(0.0f, tipY);
        glyph.lineTo(3.5f, wingY);
        break;
    }
    default:
        break;
    }
    return glyph;
}

juce::Image paintIcon(int iconType, int size, bool pressed, int scale)
{
    return paintImage(size, size, scale,
                      [=](juce::Graphics& g)
                      {
                          const float s = static_cast<float>(size);
                          // The face is 3 px shorter than the image, which leaves room for
                          // drawKey's shadow below it.
                          const auto face = juce::Rectangle<float>(1.0f, 1.0f, s - 2.0f, s - 3.0f);
                          // Sizes over 30 px count as large. The icons are made at 27 and 43 px,
                          // so the 43 px icons get the larger corner radius, and a glyph scaled by
                          // 1.55 whose stroke is about 2.6 px instead of 1.7.
                          drawKey(g, face, size > 30 ? 5.0f : 3.5f, pressed);
                          const float glyphScale = size > 30 ? 1.55f : 1.0f;
                          auto glyph = glyphFor(iconType);
                          // A pressed key's glyph moves down 0.5 px and turns amber, following the
                          // face as it sinks.
                          const auto centre = face.getCentre().translated(0.0f, pressed ? 0.5f : 0.0f);
                          glyph.applyTransform(juce::AffineTransform::scale(glyphScale).translated(centre));
                          const juce::PathStrokeType stroke(1.7f * glyphScale, juce::PathStrokeType::curved,
                                                            juce::PathStrokeType::rounded);
                          g.setColour(juce::Colours::black.withAlpha(0.6f));
                          // The same glyph is drawn first in black 0.8 px lower, as a shadow under
                          // the lit glyph.
                          g.strokePath(glyph, stroke, juce::AffineTransform::translation(0.0f, 0.8f));
                          g.setColour(pressed ? Palette::accent : Palette::label);
                          g.strokePath(glyph, stroke);
                      });
}
} // namespace

namespace LookAndFeelImages
{
juce::String textButtonPiece(int style, const char* piece, bool highlighted)
{
    // Example: style 1, "Left", highlighted, gives "TextButton1LeftHighlighted.png"; the normal
    // state adds nothing to the name.
    return "TextButton" + juce::String(style) + piece + (highlighted ? "Highlighted" : "") + ".png";
}

juce::String icon(int iconType, bool large, bool pressed)
{
    // Example: icon 12, large, not pressed, gives "Icon12LargeNormal.png".
    return "Icon" + juce::String(iconType) + (large ? "Large" : "Small") + (pressed ? "Pressed" : "Normal") +
           ".png";
}
} // namespace LookAndFeelImages

// Makes 47 images per scale: 4 check box and radio images, 1 window icon, 4 edges, 18 text button
// pieces (3 styles × 2 states × 3 pieces) and 20 icons (5 types × 2 sizes × 2 states). The names
// come back without a scale suffix; the caller adds "@2x" where it is needed.
std::map<juce::String, juce::Image> paintLookAndFeelImages(int scale)
{
    std::map<juce::String, juce::Image> images;
    images["CheckBoxOff.png"] = paintCheckBox(false, scale);
    images["CheckBoxOn.png"] = paintCheckBox(true, scale);
    images["RadioButtonOff.png"] = paintRadioButton(false, scale);
    images["RadioButtonOn.png"] = paintRadioButton(true, scale);
    images["WindowIcon.png"] = paintWindowIcon(scale);
    const char* const edgeNames[] = {"WindowEdgeTop.png", "WindowEdgeBottom.png", "WindowEdgeLeft.png",
                                     "WindowEdgeRight.png"};
    for (int side = 0; side < 4; ++side)
        images[edgeNames[side]] = paintEdge(side, scale);
    for (int style = 0; style < 3; ++style)
        addTextButtonPieces(images, style, scale);
    for (const int iconType : {0, 4, 12, 15, 16})
        for (const bool large : {false, true})
            for (const bool pressed : {false, true})
                images[LookAndFeelImages::icon(iconType, large, pressed)] =
                    paintIcon(iconType, large ? 43 : 27, pressed, scale);
    return images;
}
