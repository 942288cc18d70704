/*
 * Builds the editor around the skin: the constructor records the skin's height, finds the two VU
 * meter controls, and docks the preset browser and the options window as panels below the skin.
 * When the effect has a quality setting, a "Quality" page is added to the options window, and the
 * editor listens to its default-quality group. The DockedPanelArea resizes the editor through the
 * callback given to it, and resized keeps its skin area and the about window's height in step.
 * timerUpdate feeds the meters from the core while the effect is active and lets them decay
 * otherwise. Preset and options events toggle their panels; other events and radio groups go to
 * the base class.
 */
#include "framework/gui/editor/QuarryEffectEditor.h"

#include "framework/gui/controls/GFXAnimation.h"
#include "framework/gui/editor/QualitySettingsComponent.h"
#include "framework/presets/ui/OldStylePresetBrowserWindow.h"
#include "framework/processor/QuarryEffect.h"

QuarryEffectEditor::QuarryEffectEditor(QuarryEffect& owner)
    : BasePluginEditorOldStyle(owner), effect(owner),
      dockedPanels(*this, [this](int contentHeight) { setEditorSize(getWidth(), contentHeight); })
{
    // Taken before any panel is docked, so it measures the skin alone; resized skips the skin area
    // while it is still zero.
    skinHeight = getContentHeight();
    // dynamic_cast leaves a meter null when the skin has no such control or it is of another
    // class; timerUpdate checks each before use.
    leftMeter = dynamic_cast<GFXAnimation*>(findControl("LeftVUMeter"));
    rightMeter = dynamic_cast<GFXAnimation*>(findControl("RightVUMeter"));
    dockedPanels.setSkinArea(skinHeight, getWidth());
    dockPresetBrowser();
    auto& options = getOptionsWindow();
    options.setDocked(true);
    dockedPanels.add(options);

    if (effect.hasQualitySetting())
    {
        qualityPage = std::make_unique<QualitySettingsComponent>(effect);
        // The page listens to this group to store the level; the editor listens too, only to show
        // the pending-setting notice.
        qualityPage->getDefaultQuality().addListener(this);
        options.addPage("Quality", qualityPage.get(), qualityTabIndex);
    }
    // Lays out the docked panels and the about window once every panel has been added.
    resized();
}

QuarryEffectEditor::~QuarryEffectEditor()
{
    // The destructor body runs before the members are destroyed, so the tabs are cleared while
    // qualityPage still exists.
    getOptionsWindow().getTabs().clearTabs();
    if (qualityPage != nullptr)
        qualityPage->getDefaultQuality().removeListener(this);
}

void QuarryEffectEditor::radioButtonChanged(RadioButtons* group)
{
    if (qualityPage != nullptr && group == &qualityPage->getDefaultQuality())
    {
        // The default quality is not passed to the base class; the page itself stores the new
        // level.
        showPendingSettingNotice("Default Quality");
        return;
    }
    BasePluginEditorOldStyle::radioButtonChanged(group);
}

float QuarryEffectEditor::decayedMeterValue(float value) noexcept
{
    // Example: from 1.0 the value falls 0.675, 0.456, 0.308 and so on, goes under 0.01 after 12
    // ticks and reads 0 from the 13th.
    return value > meterRestThreshold ? value * meterDecayFactor : 0.0f;
}

void QuarryEffectEditor::timerUpdate()
{
    BasePluginEditorOldStyle::timerUpdate();
    auto* core = effect.getCore();
    const bool playing = effect.isActive() && core != nullptr;
    // While playing, the core writes its levels into the stored values; otherwise the last values
    // are kept and decayed below.
    if (playing)
        core->getMeterLevels(leftMeterValue, rightMeterValue);
    if (leftMeter != nullptr)
        leftMeter->setValue(leftMeterValue);
    if (rightMeter != nullptr)
        rightMeter->setValue(rightMeterValue);
    // Decay comes after display, so the first idle tick still shows the last measured level.
    if (!playing)
    {
        leftMeterValue = decayedMeterValue(leftMeterValue);
        rightMeterValue = decayedMeterValue(rightMeterValue);
    }
}

void QuarryEffectEditor::controllerEventTriggered(GUIController* controller, int eventId)
{
    if (eventId == EventsMap::browsePresets)
    {
        browsePresets();
        return;
    }
    if (eventId == EventsMap::options)
    {
        toggleDockedPanel(&getOptionsWindow());
        return;
    }
    BasePluginEditorOldStyle::controllerEventTriggered(controller, eventId);
}

void QuarryEffectEditor::browsePresets()
{
    toggleDockedPanel(getPresetBrowser());
}

void QuarryEffectEditor::presetBrowserChanged()
{
    dockPresetBrowser();
}

void QuarryEffectEditor::dockPresetBrowser()
{
    auto* browser = getPresetBrowser();
    if (browser == nullptr)
        return;
    if (auto* window = dynamic_cast<OldStylePresetBrowserWindow*>(browser))
        window->setDocked();
    dockedPanels.add(*browser);
}

void QuarryEffectEditor::toggleDockedPanel(juce::Component* panel)
{
    if (panel == nullptr)
        return;
    dockedPanels.toggle(*panel);
    // Opening or closing a panel clears whatever message the status bar shows.
    getStatusBar().clearMessage();
}

void QuarryEffectEditor::resized()
{
    BasePluginEditorOldStyle::resized();
    // Skipped until the constructor has stored the skin height.
    if (skinHeight > 0)
        dockedPanels.setSkinArea(skinHeight, getWidth());
    if (auto* about = getAboutWindow())
        about->setSize(aboutWidth,
                       dockedPanels.getShownPanel() != nullptr ? aboutHeightWithPanel : aboutHeight);
}
