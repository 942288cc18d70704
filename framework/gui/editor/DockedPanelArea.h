#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The area below the skin where the editor docks its panels (the options window, the preset
// browser), one shown at a time. Showing a panel grows the editor by panelHeight; showing
// the same panel again, or hiding it, shrinks the editor back to the skin.
//
// To dock a panel: add it once (it becomes a hidden child of the editor), then toggle it from
// the event that opens it. QuarryEffectEditor does this for the options window and for the
// preset browser given to BasePluginEditorOldStyle::setPresetBrowser ("Browse presets").
class DockedPanelArea
{
public:
    static constexpr int panelHeight = 256;

    // Told the editor's new content height whenever a panel is shown or hidden.
    using ResizeEditor = std::function<void(int contentHeight)>;

    DockedPanelArea(juce::Component& editor, ResizeEditor resizeEditor);

    // Docks panel at the area's place, hidden; not owned. Adding it again does nothing.
    void add(juce::Component& panel);
    void remove(juce::Component& panel);
    bool contains(juce::Component& panel) const { return panels.contains(&panel); }

    // Shows the panel (hiding any other) when it is hidden, hides it when shown.
    void toggle(juce::Component& panel);
    void show(juce::Component& panel);
    void hideAll();
    juce::Component* getShownPanel() const;

    // The area begins at the skin's bottom and is as wide as the editor.
    void setSkinArea(int skinHeight, int width);
    juce::Rectangle<int> getPanelBounds() const { return {0, skinBottom, areaWidth, panelHeight}; }
    int getSkinHeight() const noexcept { return skinBottom; }

private:
    void apply();

    juce::Component& editor;
    ResizeEditor resize;
    juce::Array<juce::Component*> panels;
    int skinBottom = 0;
    int areaWidth = 0;
};
