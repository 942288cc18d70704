/*
 * Shows one line of text. A double click lazily creates a ModalTextEditor laid exactly over it
 * with the same font, indent and justification. While editing, paint draws nothing, so only the
 * editor shows. When the editor reports the end, an accepted and different text replaces the
 * label's text. Listeners then hear labelTextEdited, only for such a change, and labelEditingEnded
 * each time. The loop stops as soon as a listener deletes the label.
 */
#include "framework/gui/widgets/LabelWithModalTextEditor.h"

namespace
{
constexpr float defaultFontHeight = 14.0f;
const juce::Colour editOutline{0xFF444444};
const juce::Colour editHighlight{0xFF9DB4D0};
} // namespace

LabelWithModalTextEditor::LabelWithModalTextEditor() : font(defaultFontHeight) {}

LabelWithModalTextEditor::~LabelWithModalTextEditor()
{
    // Detaches from the owned editor before the members destroy it.
    if (editor != nullptr)
        editor->removeModalListener(this);
}

void LabelWithModalTextEditor::setText(const juce::String& newText)
{
    // An identical text neither stores nor repaints.
    if (text == newText)
        return;
    text = newText;
    repaint();
}

void LabelWithModalTextEditor::setFont(const juce::Font& newFont)
{
    font = newFont;
    repaint();
}

void LabelWithModalTextEditor::setJustification(juce::Justification newJustification)
{
    justification = newJustification;
    repaint();
}

void LabelWithModalTextEditor::addListener(Listener* listener)
{
    // Null listeners are ignored; duplicates are added once.
    if (listener != nullptr)
        listeners.addIfNotAlreadyThere(listener);
}

void LabelWithModalTextEditor::removeListener(Listener* listener)
{
    listeners.removeFirstMatchingValue(listener);
}

void LabelWithModalTextEditor::paint(juce::Graphics& g)
{
    // The editor covers this area while editing, so the label's text is not drawn beneath it.
    if (isBeingEdited())
        return;
    // Uses textColourId only if it was set on this component itself; otherwise the text is black.
    g.setColour(isColourSpecified(juce::Label::textColourId) ? findColour(juce::Label::textColourId)
                                                             : juce::Colours::black);
    g.setFont(font);
    // The text is inset by 2 pixels on both sides and ends in an ellipsis when too long.
    g.drawText(text, getLocalBounds().reduced(textIndent, 0), justification, true);
}

void LabelWithModalTextEditor::resized()
{
    // Keeps an existing editor covering the whole label.
    if (editor != nullptr)
        editor->setBounds(getLocalBounds());
}

void LabelWithModalTextEditor::lookAndFeelChanged()
{
    // Only an existing editor needs its colours applied; one is created by the first showEditor.
    if (editor != nullptr)
        applyEditorColours();
}

void LabelWithModalTextEditor::mouseDoubleClick(const juce::MouseEvent&)
{
    showEditor();
}

void LabelWithModalTextEditor::applyEditorColours()
{
    editor->setColour(juce::TextEditor::backgroundColourId, juce::Colours::white);
    editor->setColour(juce::TextEditor::textColourId, juce::Colours::black);
    editor->setColour(juce::TextEditor::highlightColourId, editHighlight);
    editor->setColour(juce::TextEditor::highlightedTextColourId, juce::Colours::black);
    editor->setColour(juce::TextEditor::outlineColourId, editOutline);
    editor->setColour(juce::TextEditor::focusedOutlineColourId, editOutline.withAlpha(0.75f));
    editor->setColour(juce::CaretComponent::caretColourId, juce::Colours::black);
}

void LabelWithModalTextEditor::showEditor()
{
    if (editor == nullptr)
    {
        editor = std::make_unique<ModalTextEditor>();
        editor->addModalListener(this);
        // Added hidden; beginEditing makes it visible.
        addChildComponent(*editor);
    }
    applyEditorColours();
    editor->setBounds(getLocalBounds());
    // The vertical indent centres the font. Example: a 24-pixel label with a 14-pixel font gives
    // (24 - 14) / 2 = 5. A label shorter than the font is clamped to 0.
    editor->setIndents(textIndent, juce::jmax(0, juce::roundToInt((getHeight() - font.getHeight()) / 2.0f)));
    editor->setFont(font);
    editor->setJustification(justification);
    // false keeps this programmatic set from notifying the TextEditor's listeners.
    editor->setText(text, false);
    editor->beginEditing();
    // Repaints so that paint now skips the label's text.
    repaint();
}

void LabelWithModalTextEditor::modalEditingEnded(ModalTextEditor* source, bool accepted)
{
    // Read before any listener runs, while the editor is still reachable.
    const auto edited = source->getText();
    const bool changed = accepted && edited != text;
    if (changed)
        text = edited;
    repaint();
    // Lets the loop detect a listener deleting this label.
    juce::Component::SafePointer<LabelWithModalTextEditor> alive(this);
    // Counts down, and stops once the label is gone.
    for (int i = listeners.size(); --i >= 0 && alive != nullptr;)
    {
        if (changed)
            listeners.getUnchecked(i)->labelTextEdited(this);
        // Checked again because labelTextEdited may have deleted the label.
        if (alive != nullptr)
            listeners.getUnchecked(i)->labelEditingEnded(this);
    }
}
