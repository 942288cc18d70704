/*
 * A single-line TextEditor that listens to itself. Return and focus loss end the edit and keep the
 * text, Escape ends it and drops the text, and a click elsewhere while modal also keeps it.
 * beginEditing opens an edit. The editing flag makes endEditing act once per edit, however many of
 * these triggers fire.
 */
#include "framework/gui/widgets/ModalTextEditor.h"

ModalTextEditor::ModalTextEditor()
{
    setMultiLine(false);
    setReturnKeyStartsNewLine(false);
    // Return and Escape stop here instead of reaching parent components.
    setEscapeAndReturnKeysConsumed(true);
    addListener(this);
}

ModalTextEditor::~ModalTextEditor()
{
    // Leaves modal state if destroyed mid-edit; listeners are not told.
    if (isCurrentlyModal(false))
        exitModalState(0);
    removeListener(this);
}

void ModalTextEditor::addModalListener(ModalListener* listener)
{
    if (listener != nullptr)
        listeners.addIfNotAlreadyThere(listener);
}

void ModalTextEditor::removeModalListener(ModalListener* listener)
{
    listeners.removeFirstMatchingValue(listener);
}

void ModalTextEditor::beginEditing()
{
    editing = true;
    selectAll();
    setVisible(true);
    toFront(false);
    // true also asks the modal state to take the keyboard focus.
    enterModalState(true);
    grabKeyboardFocus();
}

void ModalTextEditor::endEditing(bool accepted)
{
    // Hiding below makes the editor lose focus, which calls endEditing again. Clearing the flag
    // first turns that second call into a no-op.
    if (!editing)
        return;
    editing = false;
    // The modal return value is 1 when accepted and 0 when cancelled.
    if (isCurrentlyModal(false))
        exitModalState(accepted ? 1 : 0);
    setVisible(false);
    // A listener may delete this editor's owner: nothing of this object is touched afterwards.
    const auto toTell = listeners;
    for (int i = toTell.size(); --i >= 0;)
        toTell.getUnchecked(i)->modalEditingEnded(this, accepted);
}

void ModalTextEditor::inputAttemptWhenModal()
{
    endEditing(true);
}
