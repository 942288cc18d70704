#pragma once

#include "framework/parameters/Parameter.h"

#include <juce_data_structures/juce_data_structures.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <atomic>

class ParameterManager;

// The user's edits made in the editor, undoable one knob gesture or click at a time. Only
// what the editor records lands here: host automation and MIDI never do, although undoing an
// edit returns the parameter to the value it had just before that edit.
class EditHistory : public Parameter::Listener
{
public:
    // Each step counts as one unit: the oldest steps go beyond this many.
    static constexpr int maxSteps = 500;
    static constexpr int minStepsKept = 50;
    // Values of parameters with indices below this are tracked (the host and state parameters).
    static constexpr int trackedIndices = 128;

    EditHistory();

    // Tracks each parameter's previous value, so that a click can be undone after the control
    // has already written the new one. Synchronous listener: any thread, atomics only.
    void trackValuesOf(ParameterManager& parameters);
    void stopTracking(ParameterManager& parameters);
    void parameterChanged(Parameter* parameter) override;

    // A drag: one step from the value at its start to the value at its end.
    void gestureBegan(Parameter* parameter);
    void gestureEnded(Parameter* parameter);
    // A click or another single edit that has already been written.
    void valueEdited(Parameter* parameter);
    // An edit already applied: performing it the first time changes nothing.
    void recordApplied(std::unique_ptr<juce::UndoableAction> action);

    bool undo();
    bool redo();
    bool canUndo() const { return manager.canUndo(); }
    bool canRedo() const { return manager.canRedo(); }
    // Ctrl+Z undoes, Ctrl+Shift+Z and Ctrl+Y redo; false for every other key.
    bool handleKey(const juce::KeyPress& key);
    // True while an undo or redo writes values, so that those writes are not recorded again.
    bool isReplaying() const noexcept { return replaying; }

    juce::UndoManager& getUndoManager() noexcept { return manager; }

private:
    float previousValueOf(const Parameter& parameter) const;

    struct TrackedValue
    {
        std::atomic<float> current{0.0f};
        std::atomic<float> previous{0.0f};
    };

    juce::UndoManager manager{maxSteps, minStepsKept};
    std::array<TrackedValue, trackedIndices> tracked;
    Parameter* draggedParameter = nullptr;
    float valueAtGestureStart = 0.0f;
    bool replaying = false;
};

// One parameter's change from one normalized value to another, told to the host as a gesture.
class ParameterEditAction : public juce::UndoableAction
{
public:
    ParameterEditAction(Parameter& edited, float from, float to) : parameter(edited), before(from), after(to)
    {
    }

    bool perform() override;
    bool undo() override;
    int getSizeInUnits() override { return 1; }

private:
    void write(float value);

    Parameter& parameter;
    const float before, after;
};
