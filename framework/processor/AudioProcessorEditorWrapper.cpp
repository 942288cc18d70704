/*
 * Holds a persistent editor component inside a window the host owns, without owning the editor.
 * The wrapper takes the editor's size when built and keeps the editor at its top-left. It follows
 * every size change of the editor. On destruction it hides and detaches the editor, so the editor
 * outlives the window.
 */
#include "framework/processor/AudioProcessorEditorWrapper.h"

AudioProcessorEditorWrapper::AudioProcessorEditorWrapper(juce::AudioProcessor& processor,
                                                         juce::Component& persistentEditor)
    : juce::AudioProcessorEditor(processor), editor(persistentEditor)
{
    editor.setVisible(true);
    addChildComponent(editor);
    setSize(editor.getWidth(), editor.getHeight());
}

AudioProcessorEditorWrapper::~AudioProcessorEditorWrapper()
{
    editor.setVisible(false);
    removeChildComponent(&editor);
}

void AudioProcessorEditorWrapper::resized()
{
    editor.setTopLeftPosition(0, 0);
}

void AudioProcessorEditorWrapper::childBoundsChanged(juce::Component* child)
{
    // Comparing sizes first skips setSize when the wrapper already matches the editor.
    if (child == &editor && (getWidth() != editor.getWidth() || getHeight() != editor.getHeight()))
        setSize(editor.getWidth(), editor.getHeight());
}
