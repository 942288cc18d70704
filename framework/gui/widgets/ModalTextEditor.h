#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A one-line text editor that holds the input while it is open: Return or a click anywhere
// else ends the edit and keeps the text, Escape ends it and drops the text. Either way it
// hides itself and tells its listeners.
class ModalTextEditor : public juce::TextEditor, private juce::TextEditor::Listener
{
public:
    class ModalListener
    {
    public:
        virtual ~ModalListener() = default;
        // accepted is false when the user cancelled with Escape.
        virtual void modalEditingEnded(ModalTextEditor* editor, bool accepted) = 0;
    };

    ModalTextEditor();
    ~ModalTextEditor() override;

    void addModalListener(ModalListener* listener);
    void removeModalListener(ModalListener* listener);

    // Shows the editor, selects all text, takes the input and the keyboard focus.
    void beginEditing();
    bool isEditing() const noexcept { return editing; }
    void endEditing(bool accepted);

    void inputAttemptWhenModal() override;

private:
    void textEditorReturnKeyPressed(juce::TextEditor&) override { endEditing(true); }
    void textEditorEscapeKeyPressed(juce::TextEditor&) override { endEditing(false); }
    void textEditorFocusLost(juce::TextEditor&) override { endEditing(true); }

    juce::Array<ModalListener*> listeners;
    bool editing = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ModalTextEditor)
};
