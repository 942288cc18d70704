/*
 * Docks unowned panels below the skin as hidden children of the editor, and toggle keeps one of
 * them shown at a time. Every show or hide ends in apply, which brings the shown panel to the
 * front and gives the resize callback the new content height.
 */
#include "framework/gui/editor/DockedPanelArea.h"

DockedPanelArea::DockedPanelArea(juce::Component& owner, ResizeEditor resizeEditor)
    : editor(owner), resize(std::move(resizeEditor))
{
}

void DockedPanelArea::add(juce::Component& panel)
{
    if (panels.contains(&panel))
        return;
    panels.add(&panel);
    panel.setVisible(false);
    // Reparented only when the editor is not already its parent.
    if (panel.getParentComponent() != &editor)
        editor.addChildComponent(panel);
    panel.setBounds(getPanelBounds());
}

void DockedPanelArea::remove(juce::Component& panel)
{
    if (!panels.contains(&panel))
        return;
    const bool wasShown = panel.isVisible();
    panels.removeFirstMatchingValue(&panel);
    panel.setVisible(false);
    // The editor resizes only when the removed panel was the one shown.
    if (wasShown)
        apply();
}

void DockedPanelArea::toggle(juce::Component& panel)
{
    if (!panels.contains(&panel))
        return;
    if (panel.isVisible())
        panel.setVisible(false);
    else
        for (auto* each : panels)
            each->setVisible(each == &panel);
    apply();
}

void DockedPanelArea::show(juce::Component& panel)
{
    if (panels.contains(&panel) && !panel.isVisible())
        toggle(panel);
}

void DockedPanelArea::hideAll()
{
    for (auto* each : panels)
        each->setVisible(false);
    apply();
}

juce::Component* DockedPanelArea::getShownPanel() const
{
    for (auto* each : panels)
        if (each->isVisible())
            return each;
    return nullptr;
}

void DockedPanelArea::setSkinArea(int skinHeight, int width)
{
    skinBottom = skinHeight;
    areaWidth = width;
    // Panels are moved, but the editor is not resized here.
    for (auto* each : panels)
        each->setBounds(getPanelBounds());
}

void DockedPanelArea::apply()
{
    auto* shown = getShownPanel();
    if (shown != nullptr)
        shown->toFront(false);
    // For example, a skin bottom of 800 gives 1056 with a panel shown and 800 with none.
    if (resize)
        resize(skinBottom + (shown != nullptr ? panelHeight : 0));
}
