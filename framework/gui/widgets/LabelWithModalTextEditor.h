#pragma once

#include "framework/gui/widgets/ModalTextEditor.h"

// A text that the user can edit in place: a double click opens an editor over it with the same
// font and text.
class LabelWithModalTextEditor : public juce::Component, private ModalTextEditor::ModalListener
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        // The user accepted an edit that changed the text (already shown).
        virtual void labelTextEdited(LabelWithModalTextEditor* label) = 0;
        virtual void labelEditingEnded(LabelWithModalTextEditor*) {}
    };

    LabelWithModalTextEditor();
    ~LabelWithModalTextEditor() override;

    void setText(const juce::String& newText);
    const juce::String& getText() const noexcept { return text; }
    void setFont(const juce::Font& newFont);
    const juce::Font& getFont() const noexcept { return font; }
    void setJustification(juce::Justification newJustification);

    void addListener(Listener* listener);
    void removeListener(Listener* listener);

    void showEditor();
    bool isBeingEdited() const noexcept { return editor != nullptr && editor->isEditing(); }
    // Null until the first edit.
    ModalTextEditor* getEditor() const noexcept { return editor.get(); }

    void paint(juce::Graphics& g) override;
    void resized() override;
    void lookAndFeelChanged() override;
    void mouseDoubleClick(const juce::MouseEvent& event) override;

    static constexpr int textIndent = 2;

private:
    void modalEditingEnded(ModalTextEditor* source, bool accepted) override;
    void applyEditorColours();

    juce::Array<Listener*> listeners;
    juce::String text;
    juce::Font font;
    juce::Justification justification = juce::Justification::centredLeft;
    std::unique_ptr<ModalTextEditor> editor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(LabelWithModalTextEditor)
};
