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
