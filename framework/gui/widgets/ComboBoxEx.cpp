/*
 * Replaces the combo box's popup with a PopupMenuEx built from its items and shown just below the
 * box. When showAt finds no desktop, it falls back to the library popup. The menu is tracked
 * through a SafePointer, so a second showPopup while the menu is open does nothing.
 */
#include "framework/gui/widgets/ComboBoxEx.h"

ComboBoxEx::ComboBoxEx(const juce::String& name) : juce::ComboBox(name) {}

ComboBoxEx::~ComboBoxEx()
{
    // An open menu is ended with id 0, meaning no choice, and its deletion is scheduled.
    if (menu != nullptr)
        menu->finish(0);
}

PopupMenuEx ComboBoxEx::createMenu() const
{
    PopupMenuEx list;
    const int selected = getSelectedId();
    for (int i = 0; i < getNumItems(); ++i)
        list.addItem(getItemId(i), getItemText(i), isItemEnabled(getItemId(i)), getItemId(i) == selected);
    return list;
}

void ComboBoxEx::showPopup()
{
    if (menu != nullptr)
        return;
    juce::Component::SafePointer<ComboBoxEx> self(this);
    menu = createMenu().showAt(*this, {0, getHeight()},
                               [self](int id)
                               {
                                   // The box may have been deleted before the menu answers.
                                   if (self == nullptr)
                                       return;
                                   self->hidePopup();
                                   // Id 0 means the menu was dismissed, so the selection stays.
                                   if (id != 0)
                                       self->setSelectedId(id);
                               });
    // A null result means no PseudoModalComponent::Desktop ancestor was found.
    if (menu == nullptr)
        juce::ComboBox::showPopup();
}
