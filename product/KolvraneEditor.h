#pragma once

#include "framework/gui/editor/QuarryEffectEditor.h"

class GFXAnimation;
class Kolvrane;

// Kolvrane's persistent editor: the product line's editor with the two clip LEDs.
class KolvraneEditor : public QuarryEffectEditor
{
public:
    explicit KolvraneEditor(Kolvrane& owner);

protected:
    void timerUpdate() override;

private:
    Kolvrane& kolvrane;
    GFXAnimation* leftClipLed = nullptr;
    GFXAnimation* rightClipLed = nullptr;
};
