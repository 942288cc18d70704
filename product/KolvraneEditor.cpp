/*
 * Adds two clip LEDs to the shared editor. They are looked up by name at construction and set on
 * every timer update from the core's clip flags, and they show frame 0 while the effect is
 * inactive or has no core.
 */
#include "product/KolvraneEditor.h"

#include "dsp/KolvraneCore.h"
#include "framework/gui/controls/GFXAnimation.h"
#include "product/Kolvrane.h"

KolvraneEditor::KolvraneEditor(Kolvrane& owner) : QuarryEffectEditor(owner), kolvrane(owner)
{
    // A missing or differently typed control leaves its pointer null, and timerUpdate skips it.
    leftClipLed = dynamic_cast<GFXAnimation*>(findControl("LeftClipLed"));
    rightClipLed = dynamic_cast<GFXAnimation*>(findControl("RightClipLed"));
}

void KolvraneEditor::timerUpdate()
{
    QuarryEffectEditor::timerUpdate();
    bool positive = false, negative = false;
    auto* core = dynamic_cast<KolvraneCore*>(kolvrane.getCore());
    if (kolvrane.isActive() && core != nullptr)
        core->getClipFlags(positive, negative);
    // The shaper's positive excursions light the left LED, the negative ones the right.
    if (leftClipLed != nullptr)
        leftClipLed->setFrame(positive ? 1 : 0);
    if (rightClipLed != nullptr)
        rightClipLed->setFrame(negative ? 1 : 0);
}
