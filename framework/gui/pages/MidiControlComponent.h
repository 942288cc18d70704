#pragma once

#include "framework/gui/lookandfeel/IconButton.h"
#include "framework/gui/widgets/CheckBox.h"
#include "framework/gui/widgets/ComponentRow.h"
#include "framework/gui/widgets/DefaultResourceCheckBox.h"
#include "framework/gui/windows/AlertWindow.h"
#include "framework/midi/MidiControl.h"

#include <functional>
#include <utility>
#include <vector>

// The "Midi Control" page: a view of the controller map. It holds no map of its own and
// rebuilds its list from the MidiControl on every change, whatever made it.
class MidiControlComponent : public juce::Component,
                             public juce::Button::Listener,
                             public CheckBox::Listener,
                             public DefaultResourceCheckBox::Listener,
                             public MidiControl::Listener,
                             public Q42::AlertWindow::Caller
{
public:
    // The assignments in columns of groups, running down a group and on at the top of the
    // next; more groups than fit scroll sideways.
    class ListComponent : public juce::Component, public juce::ScrollBar::Listener
    {
    public:
        ListComponent(MidiControlComponent& page, MidiControl& midi, int minimumGroups);
        ~ListComponent() override;

        void rebuild();
        // Returns false when the index was already selected.
        bool select(int index);
        int getSelectedIndex() const noexcept { return selected; }
        bool isValidEntry(int index) const noexcept { return index >= 0 && index < numEntries(); }
        int numEntries() const noexcept { return static_cast<int>(entries.size()); }
        const std::pair<int, juce::String>& getEntry(int index) const
        {
            return entries[static_cast<size_t>(index)];
        }
        // The entry index of a point in the list, -1 on the header.
        int indexAt(juce::Point<int> point) const;
        // Where an entry's row lies, in list coordinates (scrolled).
        juce::Rectangle<int> getRowArea(int index) const;

        int getRowsPerGroup() const noexcept { return rowsPerGroup; }
        int getNumGroups() const noexcept { return groups; }
        int getGroupWidth() const noexcept { return groupWidth; }
        int getScrollOffset() const noexcept { return scrollOffset; }
        juce::ScrollBar& getScrollBar() noexcept { return scrollBar; }
        juce::Rectangle<int> getPaintedArea() const noexcept { return painted; }

        void paint(juce::Graphics& g) override;
        void resized() override;
        void mouseDown(const juce::MouseEvent& event) override;
        void scrollBarMoved(juce::ScrollBar* bar, double newRangeStart) override;

        static constexpr int headerHeight = 19;
        static constexpr int rowHeight = 20;

    private:
        void layoutList();
        void scrollToGroup(int group);
        juce::Font headerFont() const;
        juce::Font rowFont() const;

        MidiControlComponent& owner;
        MidiControl& midiControl;
        std::vector<std::pair<int, juce::String>> entries;
        int selected = -1;
        juce::ScrollBar scrollBar{false};
        int minimumGroups = 1;
        int rowsPerGroup = 1, groups = 1, groupWidth = 1, ccWidth = 1, parameterWidth = 1, scrollOffset = 0;
        juce::Rectangle<int> painted;
    };

    MidiControlComponent(MidiControl& midi, const juce::String& extension, const juce::String& wildcard);
    ~MidiControlComponent() override;

    // Where the page tells the user what happened to a map file (the editor's status bar).
    std::function<void(const juce::String&)> onNotice;

    CheckBox& getLearnBox() noexcept { return learnBox; }
    DefaultResourceCheckBox& getDefaultMapBox() noexcept { return defaultMapBox; }
    ListComponent& getList() noexcept { return list; }
    juce::Button& getDeleteButton() noexcept { return *deleteButton; }
    juce::Button& getClearAllButton() noexcept { return *clearAllButton; }
    juce::Button& getLoadButton() noexcept { return *loadButton; }
    juce::Button& getSaveButton() noexcept { return *saveButton; }
    Q42::AlertWindow* getConfirmation() const noexcept { return confirmation.get(); }

    // What the file choosers do with the file the user picked (none when cancelled).
    bool loadMapFrom(const juce::File& file);
    bool saveMapTo(const juce::File& file);
    std::unique_ptr<juce::FileChooser> createChooser(bool forSaving) const;
    juce::File getMapFileFor(const juce::File& chosen) const { return chosen.withFileExtension(extension); }

    void resized() override;
    void buttonClicked(juce::Button* button) override;
    void checkBoxChanged(CheckBox* box) override;
    void defaultResourceChanged(DefaultResourceCheckBox* box) override;
    void midiMapChanged(MidiControl* midi) override;
    void learnStateChanged(MidiControl* midi) override;
    void alertWindowClosed(Q42::AlertWindow* window, int result) override;

    static constexpr int minimumGroups = 3;
    static constexpr int gap = 4;
    static constexpr int buttonColumnGap = 5;
    static constexpr const char* clearQuestion = "Do you really want to clear all assignations?";

private:
    friend class ListComponent;
    void selectionChanged(bool chooseForLearning);
    void updateButtons();
    void askToClearAll();
    void openChooser(bool forSaving);
    void tell(const juce::String& text) const;

    MidiControl& midiControl;
    juce::String extension, wildcard;
    CheckBox learnBox{"Midi Learn mode"};
    DefaultResourceCheckBox defaultMapBox{"Default map"};
    ListComponent list;
    std::unique_ptr<IconButton> deleteButton, clearAllButton, loadButton, saveButton;
    ComponentRow buttonColumn{true, gap, ComponentRow::Alignment::end};
    std::unique_ptr<Q42::AlertWindow> confirmation;
    std::unique_ptr<juce::FileChooser> chooser;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MidiControlComponent)
};
