#pragma once

#include "framework/gui/widgets/TabbedComponentEx.h"
#include "framework/gui/windows/WindowComponent.h"

// The settings pages as tabs in a window. Shown over the editor it dims it; the product line
// docks it below the skin instead (setDocked).
class OptionsWindow : public WindowComponent
{
public:
    OptionsWindow();

    // Index 0 also brings the first tab to the front; -1 appends. The page is not owned.
    void addPage(const juce::String& name, juce::Component* page, int index = -1);
    TabbedComponentEx& getTabs() noexcept { return tabs; }

    // Docked: no corners, title bar or outline, the edge image along the top.
    void setDocked(bool shouldBeDocked);
    bool isDocked() const noexcept { return docked; }

    bool dimsBackground() const override { return true; }
    void resized() override;

private:
    TabbedComponentEx tabs;
    bool docked = false;
};
