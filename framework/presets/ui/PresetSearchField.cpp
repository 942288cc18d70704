/*
 * Links a search text box and an "All groups" toggle to the presets browser. Each text change and
 * each toggle click resends the box's text and the toggle state through applySearch. The box's key
 * handler offers each key to handleKey before the text editor sees it. handleKey turns Up, Down,
 * Return and Escape into stepping, loading or clearing, and first applies the current search so
 * the browser never works on a stale filter.
 */
#include "framework/presets/ui/PresetSearchField.h"

#include "framework/presets/ui/OldStylePresetsBrowser.h"

PresetSearchField::PresetSearchField(OldStylePresetsBrowser& owner) : browser(owner), box(*this)
{
    box.setFont(juce::Font("Tahoma", 13.0f, juce::Font::plain));
    box.setTextToShowWhenEmpty("Search presets", juce::Colour(0xFF7C7C7C));
    // Return and Escape are consumed here, so they stay with the field instead of reaching parent
    // components.
    box.setEscapeAndReturnKeysConsumed(true);
    // Focusing the box selects its text, so typing replaces the previous query.
    box.setSelectAllWhenFocused(true);
    box.setColour(juce::TextEditor::backgroundColourId, juce::Colour(0xFFE3E3E3));
    box.setColour(juce::TextEditor::textColourId, juce::Colours::black);
    box.setColour(juce::TextEditor::outlineColourId, juce::Colour(0xFF7C7C7C));
    box.setColour(juce::TextEditor::focusedOutlineColourId, juce::Colour(0xFF444444));
    box.setColour(juce::TextEditor::highlightColourId, juce::Colour(0x665B5B5B));
    box.setColour(juce::CaretComponent::caretColourId, juce::Colours::black);
    box.setIndents(4, 3);
    box.addListener(this);
    addAndMakeVisible(box);

    allGroups.setTooltip("Search every group");
    allGroups.setColour(juce::ToggleButton::textColourId, juce::Colours::black);
    allGroups.setColour(juce::ToggleButton::tickColourId, juce::Colours::black);
    allGroups.setColour(juce::ToggleButton::tickDisabledColourId, juce::Colour(0xFF5B5B5B));
    allGroups.onClick = [this] { applySearch(); };
    addAndMakeVisible(allGroups);
}

PresetSearchField::~PresetSearchField()
{
    box.removeListener(this);
}

void PresetSearchField::applySearch()
{
    browser.setSearch(box.getText(), allGroups.getToggleState());
}

bool PresetSearchField::handleKey(const juce::KeyPress& key)
{
    if (key == juce::KeyPress::upKey || key == juce::KeyPress::downKey)
    {
        // Keeps the browser in step with the box even before the asynchronous change message.
        applySearch();
        // Up gives -1 and Down gives 1. For example, Down moves the presets column's selection one
        // row down and loads that preset.
        browser.stepSelection(key == juce::KeyPress::upKey ? -1 : 1);
        return true;
    }
    if (key == juce::KeyPress::returnKey)
    {
        applySearch();
        browser.loadFirstMatch();
        return true;
    }
    if (key == juce::KeyPress::escapeKey)
    {
        clear();
        return true;
    }
    return false;
}

void PresetSearchField::clear()
{
    // Passing false sends no change message, so the emptied text is applied explicitly by the next
    // line.
    box.setText({}, false);
    applySearch();
}

void PresetSearchField::resized()
{
    auto area = getLocalBounds();
    // The toggle takes a fixed 84 px on the right. The box gets the rest, minus a 4 px gap.
    allGroups.setBounds(area.removeFromRight(toggleWidth));
    box.setBounds(area.withTrimmedRight(4));
}
