/*
 * A popup menu drawn as a component inside the editor. PopupMenuEx collects items, with id 0
 * marking a separator. showAt finds the nearest PseudoModalComponent::Desktop ancestor, creates a
 * heap PopupMenuComponent there and returns it, or returns null if there is none. The component
 * wraps a Window that paints the rows and reports a release on an enabled item. The component then
 * finishes on that choice, on Escape, or on a click on the covering window. Finishing hides it,
 * calls the result callback once and deletes it asynchronously. Row positions are recomputed from
 * row heights on every query.
 */
#include "framework/gui/widgets/PopupMenuEx.h"

#include "framework/gui/lookandfeel/DefaultLookAndFeel.h"

namespace
{
const juce::Colour menuBackground{0xFFF4F4F4};
const juce::Colour menuOutline{0xFF444444};
const juce::Colour highlight{0xFF5B5B5B};

juce::Component* findDesktop(juce::Component& component)
{
    // Starts from the component itself, then walks up its parents.
    for (auto* c = &component; c != nullptr; c = c->getParentComponent())
        if (dynamic_cast<PseudoModalComponent::Desktop*>(c) != nullptr)
            return c;
    return nullptr;
}
} // namespace

PopupMenuEx::Window::Window(const juce::Array<Item>& menuItems, std::function<void(int)> onChosen)
    : items(menuItems), chosen(std::move(onChosen))
{
    // Width is the widest text plus the tick column plus 16, at least minimumWidth. Height is a
    // border top and bottom plus each row, where separators are shorter.
    int width = minimumWidth, height = 2 * border;
    for (const auto& item : items)
    {
        width = juce::jmax(width, juce::roundToInt(font().getStringWidthFloat(item.text)) + tickWidth + 16);
        height += item.id == 0 ? separatorHeight : itemHeight;
    }
    setSize(width, height);
}

juce::Font PopupMenuEx::Window::font() const
{
    // Falls back to the embedded Tahoma at the default height when no DefaultLookAndFeel is found.
    if (auto* lookAndFeel = DefaultLookAndFeel::find(*this))
        return lookAndFeel->getDefaultFont();
    return EmbeddedFonts::tahoma(DefaultLookAndFeel::defaultFontHeight);
}

juce::Rectangle<int> PopupMenuEx::Window::getItemArea(int index) const
{
    // Example: for items [item, separator, item], index 2 starts at border + itemHeight +
    // separatorHeight.
    int y = border;
    for (int i = 0; i < index && i < items.size(); ++i)
        y += items[i].id == 0 ? separatorHeight : itemHeight;
    // An index past the end still gets an itemHeight row.
    const int height = index < items.size() && items[index].id == 0 ? separatorHeight : itemHeight;
    return {border, y, getWidth() - 2 * border, height};
}

int PopupMenuEx::Window::getItemIndexAt(juce::Point<int> point) const
{
    for (int i = 0; i < items.size(); ++i)
        if (getItemArea(i).contains(point))
            return items[i].id != 0 && items[i].enabled ? i : -1;
    return -1;
}

void PopupMenuEx::Window::paint(juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    g.setColour(menuBackground);
    g.fillRoundedRectangle(bounds, 3.0f);
    g.setColour(menuOutline);
    g.drawRoundedRectangle(bounds.reduced(0.5f), 3.0f, 1.0f);
    g.setFont(font());
    for (int i = 0; i < items.size(); ++i)
    {
        const auto& item = items.getReference(i);
        const auto area = getItemArea(i);
        if (item.id == 0)
        {
            g.setColour(menuOutline.withAlpha(0.4f));
            // A separator is a 1-pixel line through the row's centre, inset 4 pixels at each end.
            g.fillRect(area.getX() + 4, area.getCentreY(), area.getWidth() - 8, 1);
            continue;
        }
        const bool lit = i == highlighted;
        if (lit)
        {
            g.setColour(highlight);
            g.fillRoundedRectangle(area.toFloat(), 2.0f);
        }
        // Highlighted rows are white on dark; disabled rows are drawn at 40% alpha.
        g.setColour((lit ? juce::Colours::white : juce::Colours::black)
                        .withMultipliedAlpha(item.enabled ? 1.0f : 0.4f));
        // Ticked items get a glyph centred in the left tickWidth column.
        if (item.ticked)
            g.drawText(juce::String(juce::CharPointer_UTF8("\xe2\x9c\x93")), area.withWidth(tickWidth),
                       juce::Justification::centred, false);
        g.drawText(item.text, area.withTrimmedLeft(tickWidth), juce::Justification::centredLeft, true);
    }
}

void PopupMenuEx::Window::mouseMove(const juce::MouseEvent& event)
{
    const int index = getItemIndexAt(event.getPosition());
    // Repaints only when the highlighted row actually changes.
    if (index != highlighted)
    {
        highlighted = index;
        repaint();
    }
}

void PopupMenuEx::Window::mouseExit(const juce::MouseEvent&)
{
    highlighted = -1;
    repaint();
}

void PopupMenuEx::Window::mouseUp(const juce::MouseEvent& event)
{
    const int index = getItemIndexAt(event.getPosition());
    // A release outside an enabled item leaves the menu open.
    if (index >= 0 && chosen)
        chosen(items[index].id);
}

PopupMenuEx::PopupMenuComponent::PopupMenuComponent(const juce::Array<Item>& items,
                                                    std::function<void(int)> onResult)
    : window(items, [this](int id) { finish(id); }), result(std::move(onResult))
{
    addAndMakeVisible(window);
    setSize(window.getWidth(), window.getHeight());
    // Keyboard focus lets Escape reach keyPressed.
    setWantsKeyboardFocus(true);
    // A click beside the menu lands on the covering window: it dismisses the menu.
    getCoveringWindow().addMouseListener(this, false);
}

PopupMenuEx::PopupMenuComponent::~PopupMenuComponent()
{
    // Detaches from the covering window before this component goes.
    getCoveringWindow().removeMouseListener(this);
}

void PopupMenuEx::PopupMenuComponent::resized()
{
    window.setBounds(getLocalBounds());
}

void PopupMenuEx::PopupMenuComponent::placeWindow()
{
    PseudoModalComponent::placeWindow();
    // Kept inside the editor, flipped above the point when there is no room below.
    auto bounds = getBounds();
    const auto area = getCoveringWindow().getLocalBounds();
    // flipOffset is the point's y, so a flip puts the menu's bottom at the top of the component it
    // was shown under. Example: offset 20 and height 100 move y up by 120.
    if (bounds.getBottom() > area.getBottom())
        bounds.setY(juce::jmax(0, bounds.getY() - flipOffset - bounds.getHeight()));
    // Then shifted wholly inside the covering window's bounds.
    setBounds(bounds.constrainedWithin(area));
}

void PopupMenuEx::PopupMenuComponent::mouseDown(const juce::MouseEvent& event)
{
    // Only clicks on the covering window itself count, because the listener was added without
    // children.
    if (event.eventComponent == &getCoveringWindow())
        finish(0);
}

bool PopupMenuEx::PopupMenuComponent::keyPressed(const juce::KeyPress& key)
{
    // Other keys go unhandled to the parents.
    if (key != juce::KeyPress::escapeKey)
        return false;
    finish(0);
    return true;
}

void PopupMenuEx::PopupMenuComponent::finish(int id)
{
    // Several endings can arrive, such as a click after Escape; only the first acts.
    if (finished)
        return;
    finished = true;
    hideWindow();
    // Moved out so the callback cannot run twice.
    auto callback = std::move(result);
    // Deleted once the click that ended it has been delivered.
    juce::MessageManager::callAsync([menu = this] { delete menu; });
    if (callback)
        callback(id);
}

void PopupMenuEx::addItem(int id, const juce::String& text, bool enabled, bool ticked)
{
    // Id 0 is reserved for separators and for "nothing chosen".
    jassert(id != 0);
    items.add({id, text, enabled, ticked});
}

void PopupMenuEx::addSeparator()
{
    items.add({0, {}, false, false});
}

PopupMenuEx::PopupMenuComponent* PopupMenuEx::showAt(juce::Component& component, juce::Point<int> point,
                                                     std::function<void(int)> callback) const
{
    auto* desktop = findDesktop(component);
    if (desktop == nullptr)
        return nullptr;
    // No one else owns the menu; it is freed only by its own finish, so callers should hold it
    // through a SafePointer.
    auto* menu = new PopupMenuComponent(items, std::move(callback));
    desktop->addChildComponent(menu);
    menu->setFlipOffset(point.y);
    menu->showAt(point, &component);
    // Focus lets Escape close the menu straight away.
    menu->grabKeyboardFocus();
    return menu;
}
