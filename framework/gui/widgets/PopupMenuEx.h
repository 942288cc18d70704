#pragma once

#include "framework/gui/windows/PseudoModalComponent.h"

#include <functional>

// A menu shown inside the editor rather than as a desktop window, so it works in every host
// and stays over the editor: a click on an item chooses it, a click anywhere else dismisses it.
class PopupMenuEx
{
public:
    struct Item
    {
        int id = 0; // 0 for a separator
        juce::String text;
        bool enabled = true;
        bool ticked = false;
    };

    // The list of items; it reports the item clicked.
    class Window : public juce::Component
    {
    public:
        Window(const juce::Array<Item>& menuItems, std::function<void(int)> onChosen);

        void paint(juce::Graphics& g) override;
        void mouseMove(const juce::MouseEvent& event) override;
        void mouseExit(const juce::MouseEvent& event) override;
        void mouseUp(const juce::MouseEvent& event) override;

        // -1 when the point is on no choosable item.
        int getItemIndexAt(juce::Point<int> point) const;
        juce::Rectangle<int> getItemArea(int index) const;
        int getHighlightedIndex() const noexcept { return highlighted; }

        static constexpr int itemHeight = 20;
        static constexpr int separatorHeight = 7;
        static constexpr int border = 2;
        static constexpr int tickWidth = 18;
        static constexpr int minimumWidth = 80;

    private:
        juce::Font font() const;

        juce::Array<Item> items;
        std::function<void(int)> chosen;
        int highlighted = -1;
    };

    // The menu on its covering window over the editor.
    class PopupMenuComponent : public PseudoModalComponent
    {
    public:
        PopupMenuComponent(const juce::Array<Item>& items, std::function<void(int)> onResult);
        ~PopupMenuComponent() override;

        void resized() override;
        void placeWindow() override;
        void mouseDown(const juce::MouseEvent& event) override;
        bool keyPressed(const juce::KeyPress& key) override;

        Window& getWindow() noexcept { return window; }
        // Hides the menu and reports the result (0 when dismissed), once.
        void finish(int result);
        // How far above the point the menu's bottom goes when there is no room below it (the
        // height of the box it opens from).
        void setFlipOffset(int offset) { flipOffset = offset; }

    private:
        Window window;
        std::function<void(int)> result;
        bool finished = false;
        int flipOffset = 0;
    };

    void addItem(int id, const juce::String& text, bool enabled = true, bool ticked = false);
    void addSeparator();
    const juce::Array<Item>& getItems() const noexcept { return items; }

    // Shows the menu at the point of the component, over the editor that holds it; the callback
    // gets the chosen id, or 0 when the menu was dismissed. The menu deletes itself when done.
    // Returns null (and shows nothing) when the component is not inside an editor.
    PopupMenuComponent* showAt(juce::Component& component, juce::Point<int> point,
                               std::function<void(int)> callback) const;

private:
    juce::Array<Item> items;
};
