/*
 * Records parameter edits on an UndoManager after they have happened. A listener keeps the current
 * and previous normalized value for each tracked index, so a single edit is recorded from the
 * value before it, and a drag is recorded as one step from the value at its start. Undo and redo
 * set replaying, so the writes they make are not recorded again.
 */
#include "framework/gui/editor/EditHistory.h"

#include "framework/parameters/ParameterManager.h"

namespace
{
// An action recorded after the fact: its first perform is the edit the user already made.
class AlreadyApplied : public juce::UndoableAction
{
public:
    explicit AlreadyApplied(std::unique_ptr<juce::UndoableAction> edit) : action(std::move(edit)) {}

    // UndoManager::perform calls this at once; the first call only reports success because the
    // value is already set, and later calls (redo) write it again.
    bool perform() override
    {
        if (first)
        {
            first = false;
            return true;
        }
        return action->perform();
    }
    bool undo() override { return action->undo(); }
    int getSizeInUnits() override { return 1; }

private:
    std::unique_ptr<juce::UndoableAction> action;
    bool first = true;
};

bool isTracked(const Parameter& parameter)
{
    // Only indices 0 to trackedIndices - 1 are tracked; other parameters fall back to their live
    // value.
    return juce::isPositiveAndBelow(parameter.getIndex(), EditHistory::trackedIndices);
}
} // namespace

EditHistory::EditHistory() = default;

void EditHistory::trackValuesOf(ParameterManager& parameters)
{
    for (int i = 0; i < parameters.size(); ++i)
        if (auto* parameter = parameters.getParameterAt(i); parameter != nullptr && isTracked(*parameter))
        {
            auto& value = tracked[static_cast<size_t>(parameter->getIndex())];
            value.current = parameter->getNormalizedValue();
            value.previous = value.current.load();
            parameter->addListener(this);
        }
}

void EditHistory::stopTracking(ParameterManager& parameters)
{
    for (int i = 0; i < parameters.size(); ++i)
        if (auto* parameter = parameters.getParameterAt(i))
            parameter->removeListener(this);
}

void EditHistory::parameterChanged(Parameter* parameter)
{
    if (parameter == nullptr || !isTracked(*parameter))
        return;
    auto& value = tracked[static_cast<size_t>(parameter->getIndex())];
    const float now = parameter->getNormalizedValue();
    // An atomic exchange, since notifications may come from any thread: a change from 0.2 to 0.5
    // leaves current at 0.5 and previous at 0.2.
    const float was = value.current.exchange(now);
    // A repeated notification of the same value keeps the value before it.
    if (was != now)
        value.previous = was;
}

float EditHistory::previousValueOf(const Parameter& parameter) const
{
    // An untracked parameter returns its live value, so valueEdited finds no change and records
    // nothing for it.
    if (!isTracked(parameter))
        return parameter.getNormalizedValue();
    return tracked[static_cast<size_t>(parameter.getIndex())].previous.load();
}

void EditHistory::gestureBegan(Parameter* parameter)
{
    // No drag starts while undo or redo is writing values.
    if (parameter == nullptr || replaying)
        return;
    draggedParameter = parameter;
    valueAtGestureStart = parameter->getNormalizedValue();
}

void EditHistory::gestureEnded(Parameter* parameter)
{
    // Only the end of the parameter whose drag began is acted on.
    if (parameter == nullptr || parameter != draggedParameter)
        return;
    draggedParameter = nullptr;
    const float now = parameter->getNormalizedValue();
    // A drag that ends where it started records nothing.
    if (now != valueAtGestureStart)
        recordApplied(std::make_unique<ParameterEditAction>(*parameter, valueAtGestureStart, now));
}

void EditHistory::valueEdited(Parameter* parameter)
{
    // Inside a drag the gesture's end makes the one step.
    if (parameter == nullptr || parameter == draggedParameter || replaying)
        return;
    const float now = parameter->getNormalizedValue();
    // After a move from 0.2 to 0.5 that the listener has seen, previous is 0.2 and the step
    // records 0.2 to 0.5.
    const float before = previousValueOf(*parameter);
    if (now != before)
        recordApplied(std::make_unique<ParameterEditAction>(*parameter, before, now));
}

void EditHistory::recordApplied(std::unique_ptr<juce::UndoableAction> action)
{
    if (action == nullptr || replaying)
        return;
    // Each recorded edit is its own transaction, so one undo reverts one edit.
    manager.beginNewTransaction();
    // The UndoManager owns the action from here on.
    manager.perform(new AlreadyApplied(std::move(action)));
}

bool EditHistory::undo()
{
    // Restored to false when the call returns.
    const juce::ScopedValueSetter<bool> replay(replaying, true);
    return manager.undo();
}

bool EditHistory::redo()
{
    const juce::ScopedValueSetter<bool> replay(replaying, true);
    return manager.redo();
}

bool EditHistory::handleKey(const juce::KeyPress& key)
{
    const auto modifiers = key.getModifiers();
    // Needs Command (Ctrl outside macOS) without Alt: Z undoes, Shift+Z or Y redoes, Shift+Y falls
    // through, and true is returned even when there was nothing to undo.
    if (!modifiers.isCommandDown() || modifiers.isAltDown())
        return false;
    const int code = key.getKeyCode();
    const bool isZ = code == 'z' || code == 'Z';
    const bool isY = code == 'y' || code == 'Y';
    if (isZ && !modifiers.isShiftDown())
        undo();
    else if ((isZ && modifiers.isShiftDown()) || (isY && !modifiers.isShiftDown()))
        redo();
    else
        return false;
    return true;
}

//==============================================================================
bool ParameterEditAction::perform()
{
    write(after);
    return true;
}

bool ParameterEditAction::undo()
{
    write(before);
    return true;
}

void ParameterEditAction::write(float value)
{
    // Each write is wrapped in a gesture of its own.
    parameter.beginGesture();
    parameter.setNormalizedValue(value, true);
    parameter.endGesture();
}
