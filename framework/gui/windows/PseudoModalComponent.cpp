/*
 * Lets a component act as a modal window inside an editor. On first show it finds its nearest
 * Desktop ancestor and moves itself into a transparent covering window that fills that ancestor.
 * The covering window may dim what lies beneath, and it places the component again whenever it
 * resizes. show, hideWindow and isShown work through the covering window's visibility. When no
 * Desktop ancestor is found, they fall back to the component's own visibility.
 */
#include "framework/gui/windows/PseudoModalComponent.h"

PseudoModalComponent::CoveringWindow::CoveringWindow(PseudoModalComponent& owner) : window(owner)
{
    setOpaque(false);
}

void PseudoModalComponent::CoveringWindow::paint(juce::Graphics& g)
{
    if (window.dimsBackground())
        g.fillAll(juce::Colours::black.withAlpha(dimmingOpacity));
}

void PseudoModalComponent::CoveringWindow::parentSizeChanged()
{
    if (auto* parent = getParentComponent())
        setBounds(parent->getLocalBounds());
}

void PseudoModalComponent::CoveringWindow::resized()
{
    // A window that stays shown while the editor changes size stays where it belongs.
    if (window.getParentComponent() == this)
        window.placeWindow();
}

PseudoModalComponent::PseudoModalComponent() : coveringWindow(*this) {}

PseudoModalComponent::~PseudoModalComponent()
{
    // Both links are undone on destruction, so neither parent keeps a pointer to a deleted
    // component.
    if (auto* parent = coveringWindow.getParentComponent())
        parent->removeChildComponent(&coveringWindow);
    if (auto* parent = getParentComponent())
        parent->removeChildComponent(this);
}

bool PseudoModalComponent::attach()
{
    if (isAttached())
        return true;
    for (auto* ancestor = getParentComponent(); ancestor != nullptr;
         ancestor = ancestor->getParentComponent())
    {
        // Walks up from the current parent, and the first Desktop found takes the covering window.
        if (dynamic_cast<Desktop*>(ancestor) == nullptr)
            continue;
        // Adding this to the covering window takes it out of its previous parent.
        coveringWindow.addAndMakeVisible(this);
        // Attached, but hidden until show makes it visible.
        coveringWindow.setVisible(false);
        ancestor->addChildComponent(coveringWindow);
        coveringWindow.setBounds(ancestor->getLocalBounds());
        return true;
    }
    return false;
}

void PseudoModalComponent::show(Placement mode)
{
    if (coveringWindow.isVisible())
        return;
    placement = mode;
    coveringWindow.setVisible(true);
    coveringWindow.toFront(false);
    // placeWindow runs last, after shownStateChanged, so position is decided only once the window
    // is visible.
    shownStateChanged();
    placeWindow();
}

void PseudoModalComponent::showCentred()
{
    if (!attach())
    {
        setVisible(true);
        return;
    }
    show(Placement::centred);
}

void PseudoModalComponent::showAt(juce::Point<int> point, juce::Component* relativeTo)
{
    if (!attach())
    {
        setVisible(true);
        return;
    }
    // The point is converted into covering-window coordinates; without relativeTo it is taken as
    // already in them.
    placementPoint = relativeTo != nullptr ? coveringWindow.getLocalPoint(relativeTo, point) : point;
    show(Placement::atPoint);
}

void PseudoModalComponent::hideWindow()
{
    if (!isAttached())
    {
        setVisible(false);
        return;
    }
    if (!coveringWindow.isVisible())
        return;
    coveringWindow.setVisible(false);
    shownStateChanged();
}

bool PseudoModalComponent::isShown() const
{
    return isAttached() ? coveringWindow.isVisible() : isVisible();
}

void PseudoModalComponent::placeWindow()
{
    if (placement == Placement::atPoint)
        setTopLeftPosition(placementPoint);
    else
        setTopLeftPosition((coveringWindow.getWidth() - getWidth()) / 2,
                           (coveringWindow.getHeight() - getHeight()) / 2);
}
