#pragma once

#include "framework/gui/widgets/CheckBox.h"
#include "framework/gui/widgets/PathComponent.h"

// "Use this file at start-up": a check box with a path field beside it. The field is enabled
// exactly while the box is ticked; an empty path unticks the box.
class DefaultResourceCheckBox : public juce::Component,
                                public CheckBox::Listener,
                                public PathComponent::Listener
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void defaultResourceChanged(DefaultResourceCheckBox* box) = 0;
    };

    explicit DefaultResourceCheckBox(const juce::String& text);
    ~DefaultResourceCheckBox() override;

    void setPath(const juce::String& path);
    const juce::String& getPath() const noexcept { return pathField.getPath(); }
    bool isTicked() const { return checkBox.isTicked(); }
    CheckBox& getCheckBox() noexcept { return checkBox; }
    PathComponent& getPathComponent() noexcept { return pathField; }
    void addListener(Listener* listener) { listeners.addIfNotAlreadyThere(listener); }
    void removeListener(Listener* listener) { listeners.removeFirstMatchingValue(listener); }

    void resized() override;
    void checkBoxChanged(CheckBox* box) override;
    void pathChanged(PathComponent* component) override;

private:
    void tellListeners();

    CheckBox checkBox;
    PathComponent pathField;
    juce::Array<Listener*> listeners;
};
