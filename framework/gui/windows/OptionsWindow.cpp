/*
 * Holds a TabbedComponentEx that always fills the window's content area. setDocked switches the
 * window's frame between a floating window and a strip docked along an edge, then lays out again.
 */
#include "framework/gui/windows/OptionsWindow.h"

OptionsWindow::OptionsWindow()
{
    addAndMakeVisible(tabs);
}

void OptionsWindow::addPage(const juce::String& name, juce::Component* page, int index)
{
    tabs.addPage(name, page, index);
    // Other indices leave the current tab as it is.
    if (index == 0)
        tabs.setCurrentTabIndex(0);
}

void OptionsWindow::setDocked(bool shouldBeDocked)
{
    docked = shouldBeDocked;
    setRounded(!docked);
    setTitleBarShown(!docked);
    setOutlined(!docked);
    setEdgeSide(docked ? EdgeSide::top : EdgeSide::none);
    // The frame changes alter the content area, so the tabs must be laid out again.
    resized();
}

void OptionsWindow::resized()
{
    WindowComponent::resized();
    tabs.setBounds(getContentArea());
}
