/*
 * Pages sit under a tab bar at the top, on a filled panel with an outline below the bar; the panel
 * and outline colours come from FrameworkColours. Each page is added with one shared tab colour.
 * When the front tab changes, the listeners are told, and the new page gets the tab component's
 * look and feel.
 */
#include "framework/gui/widgets/TabbedComponentEx.h"

#include "framework/gui/lookandfeel/FrameworkColours.h"

const juce::Colour TabbedComponentEx::tabColour{0xFFC5C5C5};

TabbedComponentEx::TabbedComponentEx() : juce::TabbedComponent(juce::TabbedButtonBar::TabsAtTop)
{
    setTabBarDepth(tabDepth);
    setIndent(edgeIndent);
    setOutline(0);
}

void TabbedComponentEx::addPage(const juce::String& name, juce::Component* page, int index)
{
    // The false keeps the page owned by the caller; the tab component does not delete it.
    addTab(name, tabColour, page, false, index);
}

void TabbedComponentEx::paint(juce::Graphics& g)
{
    const auto content =
        getLocalBounds().toFloat().withTrimmedTop(static_cast<float>(tabDepth) + 0.5f).reduced(0.5f);
    g.setColour(FrameworkColours::find(*this, FrameworkColours::tabContent));
    g.fillRect(content);
    g.setColour(FrameworkColours::find(*this, FrameworkColours::tabOutline));
    g.drawRect(content, 1.0f);
}

void TabbedComponentEx::currentTabChanged(int newIndex, const juce::String&)
{
    // Goes backwards so a listener can remove itself while being told.
    for (int i = listeners.size(); --i >= 0;)
        listeners[i]->tabChanged(this);
    if (auto* page = getTabContentComponent(newIndex))
        page->setLookAndFeel(&getLookAndFeel());
}
