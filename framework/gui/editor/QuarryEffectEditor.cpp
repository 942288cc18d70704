#include "framework/gui/editor/QuarryEffectEditor.h"

#include "framework/gui/controls/GFXAnimation.h"
#include "framework/presets/ui/OldStylePresetBrowserWindow.h"
#include "framework/processor/QuarryEffect.h"

QuarryEffectEditor::QuarryEffectEditor(QuarryEffect& owner)
    : BasePluginEditorOldStyle(owner), effect(owner),
      dockedPanels(*this, [this](int contentHeight) { setEditorSize(getWidth(), contentHeight); })
{
    skinHeight = getContentHeight();
    leftMeter = dynamic_cast<GFXAnimation*>(findControl("LeftVUMeter"));
    rightMeter = dynamic_cast<GFXAnimation*>(findControl("RightVUMeter"));
    dockedPanels.setSkinArea(skinHeight, getWidth());
    dockPresetBrowser();
    resized();
}

QuarryEffectEditor::~QuarryEffectEditor() = default;

float QuarryEffectEditor::decayedMeterValue(float value) noexcept
{
    return value > meterRestThreshold ? value * meterDecayFactor : 0.0f;
}

void QuarryEffectEditor::timerUpdate()
{
    BasePluginEditorOldStyle::timerUpdate();
    auto* core = effect.getCore();
    const bool playing = effect.isActive() && core != nullptr;
    if (playing)
        core->getMeterLevels(leftMeterValue, rightMeterValue);
    if (leftMeter != nullptr)
        leftMeter->setValue(leftMeterValue);
    if (rightMeter != nullptr)
        rightMeter->setValue(rightMeterValue);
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
    getStatusBar().clearMessage();
}

void QuarryEffectEditor::resized()
{
    BasePluginEditorOldStyle::resized();
    if (skinHeight > 0)
        dockedPanels.setSkinArea(skinHeight, getWidth());
    if (auto* about = getAboutWindow())
        about->setSize(aboutWidth,
                       dockedPanels.getShownPanel() != nullptr ? aboutHeightWithPanel : aboutHeight);
}
