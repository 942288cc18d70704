#pragma once

#include "framework/gui/controls/GFXDisplay.h"
#include "framework/gui/editor/BasePluginEditor.h"
#include "framework/gui/widgets/RadioButtons.h"

class BasePluginOldStyle;

// The editor layer of the preset manager: the skin's preset buttons reach the preset manager
// as events, the name display renames the current preset, and the preset browser is shown by
// "Browse presets". The options window's first tab, "Presets", holds the preset settings.
class BasePluginEditorOldStyle : public BasePluginEditor,
                                 public GFXDisplayListener,
                                 public RadioButtons::Listener
{
public:
    class PresetsSettingsComponent;

    explicit BasePluginEditorOldStyle(BasePluginOldStyle& owner);
    ~BasePluginEditorOldStyle() override;

    BasePluginOldStyle& getPresetManager() noexcept { return presetManager; }

    // The preset browser window, owned by the editor from here on and kept hidden until
    // "Browse presets" shows it. A later call replaces the earlier browser.
    void setPresetBrowser(std::unique_ptr<juce::Component> browser);
    juce::Component* getPresetBrowser() const noexcept { return presetBrowser.get(); }

    GFXDisplay* getPresetNameDisplay() const noexcept { return presetNameDisplay; }
    PresetsSettingsComponent& getPresetsSettings() noexcept { return *presetsSettings; }

    void controllerEventTriggered(GUIController* controller, int eventId) override;
    // GFXDisplayListener: the user typed a new name into the name display.
    void displayTextEdited(GFXDisplay* display) override;
    // RadioButtons::Listener: the start-up presets choice takes effect at the next start.
    void radioButtonChanged(RadioButtons* group) override;

    static constexpr int presetBrowserWidth = 639;
    static constexpr int presetBrowserHeight = 350;

protected:
    // Shows the browser over the editor; the product line docks it below the skin instead.
    virtual void browsePresets();
    // The browser has just been set (or replaced); it is a hidden child of the editor.
    virtual void presetBrowserChanged() {}
    // The browser is about to be replaced and deleted: nothing may keep pointing at it.
    virtual void presetBrowserRemoving(juce::Component&) {}
    void handleProcessorEvent(int eventId) override;

private:
    static bool changesPresets(int eventId);

    BasePluginOldStyle& presetManager;
    GFXDisplay* presetNameDisplay = nullptr;
    std::unique_ptr<juce::Component> presetBrowser;
    std::unique_ptr<PresetsSettingsComponent> presetsSettings;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(BasePluginEditorOldStyle)
};
