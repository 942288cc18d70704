#pragma once

#include "framework/gui/editor/DockedPanelArea.h"
#include "framework/presets/ui/BasePluginEditorOldStyle.h"

class GFXAnimation;
class QuarryEffect;

// The product line's editor: the two VU meters fed from the core's levels, the options
// window (with its "Quality" page) and the preset browser docked as panels below the skin,
// one at a time.
class QuarryEffectEditor : public BasePluginEditorOldStyle
{
public:
    class QualitySettingsComponent;

    // A meter above this keeps 0.675 of its value per tick once playback stops; at or below
    // it, it drops to rest.
    static constexpr float meterDecayFactor = 0.675f;
    static constexpr float meterRestThreshold = 0.01f;
    // The about window over the skin alone, and over the skin with a panel docked below it.
    static constexpr int aboutWidth = 550;
    static constexpr int aboutHeight = 190;
    static constexpr int aboutHeightWithPanel = 260;
    static constexpr int qualityTabIndex = 2;

    explicit QuarryEffectEditor(QuarryEffect& owner);
    ~QuarryEffectEditor() override;

    void controllerEventTriggered(GUIController* controller, int eventId) override;
    void resized() override;
    // RadioButtons::Listener: the default quality takes effect at the next start.
    void radioButtonChanged(RadioButtons* group) override;

    DockedPanelArea& getDockedPanels() noexcept { return dockedPanels; }
    int getSkinHeight() const noexcept { return skinHeight; }
    // Null when the processor offers no quality settings.
    QualitySettingsComponent* getQualityPage() noexcept { return qualityPage.get(); }
    float getMeterValue(int channel) const noexcept
    {
        return channel == 0 ? leftMeterValue : rightMeterValue;
    }

    // One tick of a meter falling after playback stopped.
    static float decayedMeterValue(float value) noexcept;

protected:
    void timerUpdate() override;
    void browsePresets() override;
    void presetBrowserChanged() override;
    void presetBrowserRemoving(juce::Component& browser) override { dockedPanels.remove(browser); }
    // The browser as a panel below the skin: frameless, with the edge image on top.
    void dockPresetBrowser();
    QuarryEffect& getEffect() noexcept { return effect; }

private:
    void toggleDockedPanel(juce::Component* panel);

    QuarryEffect& effect;
    int skinHeight = 0;
    GFXAnimation* leftMeter = nullptr;
    GFXAnimation* rightMeter = nullptr;
    float leftMeterValue = 0.0f;
    float rightMeterValue = 0.0f;
    DockedPanelArea dockedPanels;
    std::unique_ptr<QualitySettingsComponent> qualityPage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QuarryEffectEditor)
};
