/*
 * Tests a label whose text is edited in a modal text editor that a double-click opens. The fixture
 * builds a 120 by 20 label reading Preset 1 and attaches a recording listener. open()
 * double-clicks the label and returns its editor, and press() sends a key and then drains the
 * message loop. The tests check where and how the editor opens, which keys and clicks keep or drop
 * the text, and how many edit and end notifications arrive.
 */
#include "SkinTestSupport.h"

#include "framework/gui/widgets/LabelWithModalTextEditor.h"

namespace
{
struct EditRecorder : LabelWithModalTextEditor::Listener
{
    std::vector<juce::String> edits;
    int ended = 0;
    void labelTextEdited(LabelWithModalTextEditor* label) override { edits.push_back(label->getText()); }
    void labelEditingEnded(LabelWithModalTextEditor*) override { ++ended; }
};

class LabelEditing : public ::testing::Test
{
protected:
    LabelEditing()
    {
        label.setBounds(10, 20, 120, 20);
        label.setFont(juce::Font(13.0f));
        label.setText("Preset 1");
        // Added twice: the tests expect one recorded edit per accept, so a duplicate registration
        // must not double the notifications.
        label.addListener(&recorder);
        label.addListener(&recorder);
        label.setVisible(true);
    }

    ModalTextEditor& open()
    {
        send(&juce::Component::mouseDoubleClick, label, mouseAt(label, {5.0f, 5.0f}, {5.0f, 5.0f}));
        EXPECT_NE(label.getEditor(), nullptr);
        return *label.getEditor();
    }

    void press(ModalTextEditor& editor, int keyCode)
    {
        editor.keyPressed(juce::KeyPress(keyCode));
        runMessageLoop();
    }

    LabelWithModalTextEditor label;
    EditRecorder recorder;
};
} // namespace

TEST_F(LabelEditing, DoubleClickOpensTheEditorOverTheLabelWithItsFontAndAllTextSelected)
{
    EXPECT_EQ(label.getEditor(), nullptr);
    auto& editor = open();
    EXPECT_TRUE(editor.isVisible());
    EXPECT_TRUE(label.isBeingEdited());
    EXPECT_TRUE(editor.isCurrentlyModal());
    EXPECT_EQ(editor.getBounds(), label.getLocalBounds());
    EXPECT_EQ(editor.getText(), "Preset 1");
    // "Preset 1" has eight characters, so selecting all of it gives the range 0 to 8.
    EXPECT_EQ(editor.getHighlightedRegion(), juce::Range<int>(0, 8));
    EXPECT_FLOAT_EQ(editor.getFont().getHeight(), 13.0f);
    EXPECT_EQ(editor.findColour(juce::TextEditor::focusedOutlineColourId).getAlpha(), 191);
    press(editor, juce::KeyPress::escapeKey);
}

TEST_F(LabelEditing, ReturnOrAClickElsewhereKeepsTheTextAndEscapeDropsIt)
{
    auto& editor = open();
    editor.setText("Warm Drive");
    press(editor, juce::KeyPress::returnKey);
    EXPECT_FALSE(editor.isVisible());
    EXPECT_FALSE(editor.isCurrentlyModal());
    EXPECT_EQ(label.getText(), "Warm Drive");
    EXPECT_EQ(recorder.edits, std::vector<juce::String>{"Warm Drive"});
    EXPECT_EQ(recorder.ended, 1);

    // open() hands back the label's existing editor, so the reference pressed below is still
    // valid.
    open().setText("Discarded");
    press(editor, juce::KeyPress::escapeKey);
    EXPECT_EQ(label.getText(), "Warm Drive");
    EXPECT_EQ(recorder.edits.size(), 1u);
    EXPECT_EQ(recorder.ended, 2);

    // The same editor again; a click outside it accepts.
    EXPECT_EQ(&open(), &editor);
    editor.setText("Fuzz");
    editor.inputAttemptWhenModal();
    EXPECT_EQ(label.getText(), "Fuzz");
    EXPECT_EQ(recorder.edits.back(), "Fuzz");

    // Accepting the unchanged text is no edit.
    open();
    press(editor, juce::KeyPress::returnKey);
    EXPECT_EQ(recorder.edits.size(), 2u);
    // Return, escape, the outside click and this return each end editing once, giving four, while
    // the unchanged accept adds no edit.
    EXPECT_EQ(recorder.ended, 4);
}
