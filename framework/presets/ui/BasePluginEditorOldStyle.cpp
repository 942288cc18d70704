/*
 * Extends the plugin editor with preset handling: a hidden preset browser child, a preset-name
 * display that renames the current preset, and a Presets page in the options window.
 * handleProcessorEvent() and displayTextEdited() record each preset change as an undoable action
 * in the edit history. The recording skips events played back by the history itself.
 */
#include "framework/presets/ui/BasePluginEditorOldStyle.h"

#include "framework/presets/ui/OldStylePresetBrowserWindow.h"
#include "framework/presets/ui/PresetEditActions.h"
#include "framework/presets/ui/PresetsSettingsComponent.h"
#include "framework/processor/BasePluginOldStyle.h"

BasePluginEditorOldStyle::BasePluginEditorOldStyle(BasePluginOldStyle& owner)
    : BasePluginEditor(owner), presetManager(owner)
{
    // dynamic_cast yields nullptr when the control is absent or is not a GFXDisplay. Renaming is
    // then unavailable.
    presetNameDisplay = dynamic_cast<GFXDisplay*>(findControl("PresetNameDisplay"));
    if (presetNameDisplay != nullptr)
        presetNameDisplay->addDisplayListener(this);
    setPresetBrowser(std::make_unique<OldStylePresetBrowserWindow>(owner));

    presetsSettings = std::make_unique<PresetsSettingsComponent>(owner, owner.getBankFileWildcards());
    presetsSettings->getDefaultPresetsGroup().addListener(this);
    getOptionsWindow().addPage("Presets", presetsSettings.get(), 0);
}

BasePluginEditorOldStyle::~BasePluginEditorOldStyle()
{
    presetsSettings->getDefaultPresetsGroup().removeListener(this);
    // The Presets page was added with a raw pointer to presetsSettings, which is owned here, so
    // the tabs are cleared first.
    getOptionsWindow().getTabs().clearTabs();
    if (presetBrowser != nullptr)
        removeChildComponent(presetBrowser.get());
}

void BasePluginEditorOldStyle::setPresetBrowser(std::unique_ptr<juce::Component> browser)
{
    // The old browser is announced through presetBrowserRemoving() before it is taken out. A null
    // browser leaves none, and browsePresets() then does nothing.
    if (presetBrowser != nullptr)
    {
        presetBrowserRemoving(*presetBrowser);
        removeChildComponent(presetBrowser.get());
    }
    presetBrowser = std::move(browser);
    if (presetBrowser == nullptr)
        return;
    presetBrowser->setVisible(false);
    addChildComponent(presetBrowser.get());
    presetBrowser->setSize(presetBrowserWidth, presetBrowserHeight);
    presetBrowserChanged();
}

void BasePluginEditorOldStyle::controllerEventTriggered(GUIController* controller, int eventId)
{
    if (eventId == EventsMap::browsePresets)
    {
        browsePresets();
        return;
    }
    BasePluginEditor::controllerEventTriggered(controller, eventId);
}

void BasePluginEditorOldStyle::browsePresets()
{
    if (presetBrowser == nullptr)
        return;
    // Centred vertically on the content height rather than on the full editor height.
    presetBrowser->setCentrePosition(getWidth() / 2, getContentHeight() / 2);
    presetBrowser->setVisible(true);
    presetBrowser->toFront(false);
}

bool BasePluginEditorOldStyle::changesPresets(int eventId)
{
    switch (eventId)
    {
    case EventsMap::selectNextPreset:
    case EventsMap::selectPreviousPreset:
    case EventsMap::pasteCopiedPreset:
    case EventsMap::storeCurrentPreset:
        return true;
    default:
        return false;
    }
}

void BasePluginEditorOldStyle::handleProcessorEvent(int eventId)
{
    // Events that are not about presets, and events replayed by the edit history, pass straight
    // through. This stops undo and redo from recording themselves.
    if (!changesPresets(eventId) || getEditHistory().isReplaying())
    {
        BasePluginEditor::handleProcessorEvent(eventId);
        return;
    }
    auto before = PresetManagerState::capture(presetManager);
    BasePluginEditor::handleProcessorEvent(eventId);
    // When the event moved to another slot, the state is captured as arriving there. Only a real
    // difference is recorded, as an action that is already applied.
    auto after = presetManager.getCurrentPreset() != before.slot
                     ? PresetManagerState::captureArrivingAt(presetManager)
                     : PresetManagerState::capture(presetManager);
    if (!after.sameAs(before))
        getEditHistory().recordApplied(
            std::make_unique<PresetChangeAction>(presetManager, std::move(before), std::move(after)));
}

void BasePluginEditorOldStyle::displayTextEdited(GFXDisplay* display)
{
    if (display == nullptr || display != presetNameDisplay)
        return;
    const int slot = presetManager.getCurrentPreset();
    const auto before = presetManager.getPresetName(slot);
    const auto after = display->getText();
    // The name is always set, but a rename is recorded only when the text changed.
    presetManager.setPresetName(slot, after);
    if (before != after)
        getEditHistory().recordApplied(
            std::make_unique<PresetRenameAction>(presetManager, slot, before, after));
}

void BasePluginEditorOldStyle::radioButtonChanged(RadioButtons* group)
{
    // Only the default-presets group shows the notice about a pending setting.
    if (group == &presetsSettings->getDefaultPresetsGroup())
        showPendingSettingNotice("Default Presets");
}
