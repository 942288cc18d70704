#pragma once

#include "framework/gui/lookandfeel/EmbeddedFonts.h"
#include "framework/gui/lookandfeel/FrameworkColours.h"
#include "framework/gui/lookandfeel/IconButton.h"
#include "framework/gui/skin/SkinBitmap.h"

#include <map>

// The framework's look and feel: "Tahoma" (the embedded face) for every widget, the framework
// colour table, the metrics the framework widgets ask for, the embedded images, and the drawing
// of tabs, tooltips, scroll bars and image buttons.
//
// One instance serves the whole process and is the library's default look and feel while it
// lives, so that any font named "Tahoma" resolves to the embedded face before any system
// lookup; the library deletes it at shutdown.
class DefaultLookAndFeel : public juce::LookAndFeel_V4, private juce::DeletedAtShutdown
{
public:
    enum IconType
    {
        closeIcon = 0,
        deleteAssignIcon = 4,
        clearAllIcon = 12,
        loadMapIcon = 15,
        saveMapIcon = 16,
    };

    enum SizeVariant
    {
        smallIcons = 1, // 27 x 27
        largeIcons = 2, // 43 x 43
    };

    // The pieces of a text button: left cap, stretched middle, right cap, each in a normal and a
    // highlighted form.
    struct TextButtonImages
    {
        SkinBitmap left, middle, right;
        SkinBitmap leftHighlighted, middleHighlighted, rightHighlighted;
    };

    static DefaultLookAndFeel& getInstance();
    // The look and feel a component uses, when it is this one.
    static DefaultLookAndFeel* find(const juce::Component& component);

    DefaultLookAndFeel();
    ~DefaultLookAndFeel() override;

    juce::Font getDefaultFont() const { return EmbeddedFonts::tahoma(defaultFontHeight); }
    juce::Font getDefaultBoldFont() const { return EmbeddedFonts::tahoma(defaultFontHeight, true); }
    // Any size and weight of the embedded face.
    juce::Font getFont(float height, bool bold = false) const { return EmbeddedFonts::tahoma(height, bold); }

    // The framework widgets' metrics and images.
    virtual const SkinBitmap& getCheckBoxImage(bool on) const;
    virtual juce::Font getCheckBoxFont() const { return getDefaultFont(); }
    virtual int getCheckBoxGap() const { return 5; }
    virtual const SkinBitmap& getRadioButtonImage(bool on) const;
    virtual juce::Font getRadioTitleFont() const { return getDefaultBoldFont(); }
    virtual juce::Font getRadioOptionFont() const { return getDefaultFont(); }
    virtual int getRadioTitleIndent() const { return 13; }
    virtual int getRadioTitlePadding() const { return 4; }
    virtual int getRadioButtonX() const { return 6; }
    virtual int getRadioVerticalPadding() const { return 2; }
    virtual int getRadioRowHeight() const { return 20; }
    virtual int getRadioCornerRadius() const { return 4; }
    virtual int getRadioLabelGap() const { return 6; }
    virtual juce::Font getBoldFont() const { return getDefaultBoldFont(); }
    virtual int getTextHeight() const { return 13; }
    virtual int getTextGap() const { return 4; }
    virtual juce::BorderSize<int> getPageBorder() const { return {18, 8, 8, 8}; }
    virtual juce::Font getTabFont() const { return getDefaultBoldFont(); }
    virtual int getTabDepth() const { return 23; }
    virtual int getTabEdgeIndent() const { return 8; }
    virtual juce::Font getStatusBarFont() const { return getDefaultFont(); }
    virtual int getStatusBarHeight() const { return 16; }
    virtual int getDefaultIconSizeVariant() const { return smallIcons; }
    virtual int getDefaultTextButtonStyle() const { return 1; }
    virtual std::unique_ptr<IconButton> createImageButton(int iconType, int sizeVariant) const;
    std::unique_ptr<IconButton> createImageButton(int iconType) const
    {
        return createImageButton(iconType, getDefaultIconSizeVariant());
    }
    // False when the icon type has no images.
    virtual bool setImageButtonImages(juce::ImageButton& button, int iconType, int sizeVariant) const;
    // Styles 0 to 2; another style gives the default one's.
    virtual const TextButtonImages& getTextButtonImages(int style) const;

    // The library's drawing.
    juce::Typeface::Ptr getTypefaceForFont(const juce::Font& font) override;

    juce::Font getTabButtonFont(juce::TabBarButton& button, float height) override;
    int getTabButtonOverlap(int tabDepth) override { return 4; }
    int getTabButtonSpaceAroundImage() override { return 1; }
    int getTabButtonBestWidth(juce::TabBarButton& button, int tabDepth) override;
    void drawTabButton(juce::TabBarButton& button, juce::Graphics& g, bool isMouseOver,
                       bool isMouseDown) override;
    void drawTabAreaBehindFrontButton(juce::TabbedButtonBar& bar, juce::Graphics& g, int w, int h) override;

    juce::Rectangle<int> getTooltipBounds(const juce::String& tipText, juce::Point<int> screenPos,
                                          juce::Rectangle<int> parentArea) override;
    void drawTooltip(juce::Graphics& g, const juce::String& text, int width, int height) override;

    bool areScrollbarButtonsVisible() override { return true; }
    int getDefaultScrollbarWidth() override { return scrollBarWidth; }
    void drawScrollbar(juce::Graphics& g, juce::ScrollBar& bar, int x, int y, int width, int height,
                       bool isScrollbarVertical, int thumbStartPosition, int thumbSize, bool isMouseOver,
                       bool isMouseDown) override;
    void drawScrollbarButton(juce::Graphics& g, juce::ScrollBar& bar, int width, int height,
                             int buttonDirection, bool isScrollbarVertical, bool isMouseOverButton,
                             bool isButtonDown) override;

    void drawImageButton(juce::Graphics& g, juce::Image* image, int imageX, int imageY, int imageW,
                         int imageH, const juce::Colour& overlayColour, float imageOpacity,
                         juce::ImageButton& button) override;

    // The up arrow of the scroll bar buttons, in a 13 x 13 box.
    static juce::Path createScrollArrow(int buttonDirection);

    static constexpr float defaultFontHeight = 13.0f;
    static constexpr int scrollBarWidth = 13;
    static constexpr float inactiveTabOpacity = 0.66f;

private:
    juce::Image image(const juce::String& fileName) const;

    SkinBitmap checkBoxOff, checkBoxOn, radioOff, radioOn;
    TextButtonImages textButtons[3];
    mutable std::map<juce::String, juce::Image> images;

    static inline DefaultLookAndFeel* instance = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(DefaultLookAndFeel)
};
