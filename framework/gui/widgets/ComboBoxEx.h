#pragma once

#include "framework/gui/widgets/PopupMenuEx.h"

// A combo box whose list opens as a PopupMenuEx inside the editor, right below the box; outside
// an editor it falls back to the library's own popup.
class ComboBoxEx : public juce::ComboBox
{
public:
    explicit ComboBoxEx(const juce::String& name = {});
    ~ComboBoxEx() override;

    void showPopup() override;
    bool isMenuShown() const noexcept { return menu != nullptr; }
    PopupMenuEx::PopupMenuComponent* getShownMenu() const noexcept { return menu.getComponent(); }

private:
    PopupMenuEx createMenu() const;

    juce::Component::SafePointer<PopupMenuEx::PopupMenuComponent> menu;
};
