#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A window shown inside the editor rather than as a desktop window: it sits on a covering
// component that fills the editor, so nothing beneath can be clicked while it is shown, and
// that can dim the editor.
class PseudoModalComponent : public juce::Component
{
public:
    // The component windows attach to (the editor implements it).
    class Desktop
    {
    public:
        virtual ~Desktop() = default;
    };

    // Always the size of its parent; swallows the clicks meant for what lies beneath.
    class CoveringWindow : public juce::Component
    {
    public:
        explicit CoveringWindow(PseudoModalComponent& owner);

        void paint(juce::Graphics& g) override;
        void parentSizeChanged() override;
        void resized() override;

        static constexpr float dimmingOpacity = 0.33f;

    private:
        PseudoModalComponent& window;
    };

    enum class Placement
    {
        centred = 0,
        atPoint = 1,
    };

    PseudoModalComponent();
    ~PseudoModalComponent() override;

    virtual bool dimsBackground() const { return false; }
    // Positions the window in its covering window by the placement mode.
    virtual void placeWindow();
    virtual void shownStateChanged() {}

    void showCentred();
    // The point is in the coordinates of relativeTo (or of the covering window when null).
    void showAt(juce::Point<int> point, juce::Component* relativeTo);
    void hideWindow();

    bool isAttached() const noexcept { return coveringWindow.getParentComponent() != nullptr; }
    bool isShown() const;
    Placement getPlacement() const noexcept { return placement; }
    CoveringWindow& getCoveringWindow() noexcept { return coveringWindow; }

private:
    // Moves the window onto its covering window over the nearest Desktop ancestor; false when
    // there is none.
    bool attach();
    void show(Placement mode);

    Placement placement = Placement::centred;
    juce::Point<int> placementPoint;
    CoveringWindow coveringWindow;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PseudoModalComponent)
};
