#pragma once

#include "framework/gui/widgets/TextButtonEx.h"

// A file path in a rounded field with a "Browse" button at its right. A path too wide for
// the field shows its beginning and then "[...]".
class PathComponent : public juce::Component, public juce::Button::Listener
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void pathChanged(PathComponent* component) = 0;
    };

    static constexpr int buttonGap = 4;
    static constexpr int textInset = 4;
    static constexpr int fieldTopOffset = 4;

    PathComponent();
    ~PathComponent() override;

    // A path equal to the current one without regard to case changes nothing.
    void setPath(const juce::String& newPath, bool notify);
    const juce::String& getPath() const noexcept { return path; }
    void setChooserTitle(const juce::String& title) { chooserTitle = title; }
    void setInitialLocation(const juce::File& folder) { initialLocation = folder; }
    void setWildcard(const juce::String& pattern) { wildcard = pattern; }
    const juce::String& getWildcard() const noexcept { return wildcard; }
    void addListener(Listener* listener) { listeners.addIfNotAlreadyThere(listener); }
    void removeListener(Listener* listener) { listeners.removeFirstMatchingValue(listener); }

    juce::Rectangle<int> getFieldArea() const noexcept { return field; }
    // Whether the path is drawn cut short with the ellipsis.
    bool showsEllipsis() const;
    // The part of the path drawn before the ellipsis (all of it when it fits).
    juce::String getShownPath() const;
    static const juce::String ellipsis;

    void paint(juce::Graphics& g) override;
    void resized() override;
    void buttonClicked(juce::Button* button) override;
    void enablementChanged() override { repaint(); }

private:
    TextButtonEx browseButton{"Browse"};
    std::unique_ptr<juce::FileChooser> chooser;
    juce::String path;
    juce::Rectangle<int> field;
    juce::Font font{"Tahoma", 13.0f, juce::Font::plain};
    juce::String chooserTitle{"Choose a file"};
    juce::File initialLocation;
    juce::String wildcard{"*"};
    juce::Array<Listener*> listeners;
};
