#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class OldStylePresetsBrowser;

// The search box above the presets column and its "All groups" switch. Typing filters the
// column, Return loads the first match, Escape clears the box, Up and Down step through the
// column and load the preset under the selection.
class PresetSearchField : public juce::Component, private juce::TextEditor::Listener
{
public:
    static constexpr int toggleWidth = 84;
    static constexpr int preferredHeight = 22;

    explicit PresetSearchField(OldStylePresetsBrowser& browser);
    ~PresetSearchField() override;

    juce::TextEditor& getTextEditor() noexcept { return box; }
    juce::ToggleButton& getAllGroupsToggle() noexcept { return allGroups; }

    // What a key press in the box does; false for keys the box handles itself.
    bool handleKey(const juce::KeyPress& key);
    void clear();
    // Filters the browser by the box's present text and switch.
    void applySearch();

    void resized() override;

private:
    class Box : public juce::TextEditor
    {
    public:
        explicit Box(PresetSearchField& owner) : field(owner) {}
        bool keyPressed(const juce::KeyPress& key) override
        {
            return field.handleKey(key) || juce::TextEditor::keyPressed(key);
        }

    private:
        PresetSearchField& field;
    };

    void textEditorTextChanged(juce::TextEditor&) override { applySearch(); }

    OldStylePresetsBrowser& browser;
    Box box;
    juce::ToggleButton allGroups{"All groups"};
};
