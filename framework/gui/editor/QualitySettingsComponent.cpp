/*
 * Builds the "Quality" page from two radio groups and, when the effect applies quality only on
 * prepare, a latency notice label. One group drives the effect's "Quality" parameter and the other
 * the effect's default quality level; radioButtonChanged tells them apart by address. The
 * constructor seeds both selections from the effect before it registers as listener, so seeding is
 * never handled as an edit. resized gives each group half the width, left and right, with the
 * notice below the current-quality group.
 */
#include "framework/gui/editor/QualitySettingsComponent.h"

#include "framework/processor/QuarryEffect.h"

namespace
{
// Null when the parameter set has no parameter named "Quality"; every caller checks before use.
Parameter* qualityParameterOf(QuarryEffect& effect)
{
    return effect.getParameterSet().getParameterByName("Quality");
}
} // namespace

QuarryEffectEditor::QualitySettingsComponent::QualitySettingsComponent(QuarryEffect& owner) : effect(owner)
{
    addAndMakeVisible(currentQuality);
    addAndMakeVisible(defaultQuality);
    if (effect.isQualityAppliedOnPrepare())
    {
        latencyNotice = std::make_unique<juce::Label>(
            "LatencyNotice", "After changing this setting you need to restart your project (Stop/Start) to "
                             "update plug-in's latency.");
        latencyNotice->setFont(juce::Font("Tahoma", 13.0f, juce::Font::plain));
        latencyNotice->setColour(juce::Label::textColourId, juce::Colours::black);
        latencyNotice->setJustificationType(juce::Justification::topLeft);
        latencyNotice->setBorderSize({0, 2, 0, 2});
        latencyNotice->setMinimumHorizontalScale(1.0f);
        addAndMakeVisible(*latencyNotice);
    }

    // The selected index is the quality code derived from the parameter's current normalized
    // value; without the parameter this group is not seeded here.
    if (auto* quality = qualityParameterOf(effect))
        currentQuality.setSelectedIndex(
            static_cast<int>(QuarryEffect::qualityCodeOf(quality->getNormalizedValue())), false);
    defaultQuality.setSelectedIndex(effect.getDefaultQualityLevel(), false);
    // Listeners are added only after both groups are seeded, so the seeding calls above never
    // reach radioButtonChanged.
    currentQuality.addListener(this);
    defaultQuality.addListener(this);
}

QuarryEffectEditor::QualitySettingsComponent::~QualitySettingsComponent()
{
    currentQuality.removeListener(this);
    defaultQuality.removeListener(this);
}

void QuarryEffectEditor::QualitySettingsComponent::radioButtonChanged(RadioButtons* group)
{
    const int index = group->getSelectedIndex();
    // A negative index means no option is selected, and nothing is written.
    if (index < 0)
        return;
    if (group == &currentQuality)
    {
        if (auto* quality = qualityParameterOf(effect))
            quality->setNormalizedValue(static_cast<float>(index) * qualityStep, true);
    }
    else if (group == &defaultQuality)
        effect.setDefaultQualityLevel(index);
}

void QuarryEffectEditor::QualitySettingsComponent::resized()
{
    // Each group gets half the width less 3; on a 400-wide page that is 197, leaving a gap between
    // the two columns.
    const int half = getWidth() / 2 - 3;
    for (auto* group : {&currentQuality, &defaultQuality})
    {
        group->setSize(half, 0);
        group->updateSize();
    }
    currentQuality.setTopLeftPosition(0, 0);
    // The default group is right-aligned from its width after updateSize, which need not equal the
    // width set above.
    defaultQuality.setTopLeftPosition(getWidth() - defaultQuality.getWidth(), 0);
    if (latencyNotice != nullptr)
        latencyNotice->setBounds(0, currentQuality.getBottom() + noticeGap, half, noticeHeight);
}
