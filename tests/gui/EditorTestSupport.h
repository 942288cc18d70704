#pragma once

#include "SkinTestSupport.h"

#include "dsp/KolvraneCore.h"
#include "dsp/KolvraneParameters.h"
#include "framework/gui/editor/QuarryEffectEditor.h"
#include "framework/processor/PluginEntry.h"
#include "product/Kolvrane.h"
#include "product/KolvraneEditor.h"

// A plug-in instance as a host gets it: initialised, with its persistent editor.
inline std::unique_ptr<Kolvrane> createKolvrane()
{
    return std::unique_ptr<Kolvrane>(static_cast<Kolvrane*>(createInitialisedPlugin<Kolvrane>()));
}

inline QuarryEffectEditor& editorOf(Kolvrane& plugin)
{
    return *dynamic_cast<QuarryEffectEditor*>(plugin.getEditorComponent());
}

// The user settings a test changes are written beside the test program when the plug-in goes:
// this puts the previous ones back first, so that later instances start as before.
class UserSettingsRestorer
{
public:
    explicit UserSettingsRestorer(Kolvrane& instance)
        : plugin(instance), storingMode(instance.getStoringMode()), changingType(instance.getChangingType()),
          defaultPresetsMode(instance.getDefaultPresetsMode()),
          userFile(instance.getUserDefinedPresetsFile()), defaultQuality(instance.getDefaultQualityLevel())
    {
    }
    ~UserSettingsRestorer()
    {
        plugin.setStoringMode(storingMode);
        plugin.setChangingType(changingType);
        plugin.setDefaultPresetsMode(defaultPresetsMode);
        plugin.setUserDefinedPresetsFile(userFile);
        plugin.setDefaultQualityLevel(defaultQuality);
    }

private:
    Kolvrane& plugin;
    const int storingMode, changingType, defaultPresetsMode;
    const juce::File userFile;
    const int defaultQuality;
};
