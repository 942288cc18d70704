#pragma once

#include "framework/gui/controls/GUIController.h"
#include "framework/gui/editor/EditHistory.h"
#include "framework/gui/editor/StatusBar.h"
#include "framework/gui/skin/SkinBitmap.h"
#include "framework/gui/windows/PseudoModalComponent.h"
#include "framework/gui/widgets/DefaultResourceCheckBox.h"
#include "framework/gui/windows/OptionsWindow.h"
#include "framework/midi/MidiControl.h"

#include <juce_gui_basics/juce_gui_basics.h>

class BasePlugin;
class GFXMultiStateButton;

// The persistent editor component: built once at start-up and kept for the life of the
// plug-in, whether or not the host has a window open. Host windows only wrap it. It builds
// its controls from the skin resource, or lays out generic ones when there is no skin, shows
// messages in its status bar, routes the controls' edits and events and refreshes what the
// audio side publishes every 25 ms while it is shown.
class BasePluginEditor : public juce::Component,
                         public PseudoModalComponent::Desktop,
                         public juce::Timer,
                         public GUIController::Listener,
                         public Parameter::Listener,
                         public MidiControl::Listener,
                         public DefaultResourceCheckBox::Listener,
                         public TabbedComponentEx::Listener
{
public:
    explicit BasePluginEditor(BasePlugin& owner);
    ~BasePluginEditor() override;

    // Called once by the processor right after construction: the generic layout when no skin
    // was loaded, and every control showing its parameter before the first paint.
    virtual void setup();

    void paint(juce::Graphics& g) override;
    void resized() override;
    void childBoundsChanged(juce::Component* child) override;
    bool keyPressed(const juce::KeyPress& key) override;
    void timerCallback() override;

    BasePlugin& getPlugin() noexcept { return plugin; }

    // Builds the controls of a skin document (the skin counts as loaded when there is one,
    // whatever its root); the constructor does this with "skin.xml".
    void buildFromSkin(const juce::XmlElement* document);
    void buildGenericLayout();

    bool isSkinLoaded() const noexcept { return skinLoaded; }
    bool hasBackground() const noexcept { return background.isValid(); }
    int getContentHeight() const noexcept { return contentHeight; }
    // The editor becomes width x (content height + status bar), and so does the host's window
    // around it (the wrapper passes the new size on to the host).
    void setEditorSize(int width, int newContentHeight);

    int getNumControllers() const;
    GUIController* getController(int index) const;
    juce::Component* findControl(const juce::String& name) { return findControlByNameIn(*this, name); }

    StatusBar& getStatusBar() noexcept { return statusBar; }
    EditHistory& getEditHistory() noexcept { return history; }

    // The options window: its tabs "Presets", "Midi Control" and "Quality" are added by the
    // editor layers; shown over the editor by "Options" (the product line docks it instead).
    OptionsWindow& getOptionsWindow() noexcept { return optionsWindow; }
    // The "Midi Control" tab's page, owned by the editor. Until the MIDI page arrives this
    // is an empty page; setMidiControlPage replaces it in the same tab.
    juce::Component* getMidiControlPage() const noexcept { return midiControlPage.get(); }
    void setMidiControlPage(std::unique_ptr<juce::Component> page);

    // The about window is shown centred over the editor by the "About" event (Ctrl-click on
    // the options button); the editor owns it from here on.
    void setAboutWindow(std::unique_ptr<juce::Component> window);
    juce::Component* getAboutWindow() const noexcept { return aboutWindow.get(); }

    // GUIController::Listener
    void controllerGestureBegan(GUIController* controller) override;
    void controllerGestureEnded(GUIController* controller) override;
    void controllerValueChanged(GUIController* controller) override;
    void controllerEventTriggered(GUIController* controller, int eventId) override;

    // Parameter::Listener: any thread; only the edit history's value tracking.
    void parameterChanged(Parameter* parameter) override { history.parameterChanged(parameter); }

    // MidiControl::Listener
    void learnStateChanged(MidiControl* midi) override;
    void controllerMoved(MidiControl* midi) override;

    // DefaultResourceCheckBox::Listener: the MIDI page's default-map box (the page registers
    // the editor with its box).
    void defaultResourceChanged(DefaultResourceCheckBox* box) override;
    // TabbedComponentEx::Listener: another tab of the options window came to the front.
    void tabChanged(TabbedComponentEx* tabs) override;

    // A settings choice that takes effect at the next start ("Default Map", "Default Quality").
    void showPendingSettingNotice(const juce::String& settingTitle);

    static constexpr int refreshIntervalMs = 25;
    static constexpr int tooltipDelayMs = 850;
    static constexpr int defaultWidth = 1024;
    static constexpr int defaultContentHeight = 800;
    static constexpr int midiControlTabIndex = 1;

protected:
    virtual bool leavesGapAfterParameter(int /*parameterIndex*/) const { return false; }
    virtual bool startsRowAfterParameter(int /*parameterIndex*/) const { return false; }
    // One refresh of what the audio side publishes; runs only while the editor is visible.
    virtual void timerUpdate();
    virtual bool hasStatusBar() const { return true; }
    // The status bar line for a parameter's new value: name and value text.
    void showParameterValue(Parameter* parameter, int priority);
    // The user raised an event the processor handles; recorded so that it can be undone.
    virtual void handleProcessorEvent(int eventId);

private:
    static juce::Component* findControlByNameIn(juce::Component& root, const juce::String& name);
    void addControl(std::unique_ptr<juce::Component> component, GUIController* controller,
                    juce::OwnedArray<juce::Component>& owner);
    void showAboutWindow();

    BasePlugin& plugin;
    juce::Array<GUIController*> controllers;
    juce::CriticalSection controllerLock;
    juce::OwnedArray<juce::Component> skinControls;
    juce::OwnedArray<juce::Component> genericControls;
    SkinBitmap background;
    bool skinLoaded = false;
    int contentHeight = 0;

    juce::TooltipWindow tooltipWindow{this, tooltipDelayMs};
    StatusBar statusBar;
    std::unique_ptr<juce::Component> aboutWindow;
    OptionsWindow optionsWindow;
    std::unique_ptr<juce::Component> midiControlPage;
    GFXMultiStateButton* midiLearnButton = nullptr;
    EditHistory history;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(BasePluginEditor)
};
