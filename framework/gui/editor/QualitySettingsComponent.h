#pragma once

#include "framework/gui/editor/QuarryEffectEditor.h"
#include "framework/gui/widgets/RadioButtons.h"

// The "Quality" page: the quality in use now and the one new instances start with. It shows
// the quality the editor was opened with; it does not follow later changes.
class QuarryEffectEditor::QualitySettingsComponent : public juce::Component, public RadioButtons::Listener
{
public:
    static constexpr float qualityStep = 0.33333334f;
    static constexpr int noticeGap = 4;
    // Three lines: the embedded face is wider than the one the page was laid out for, and two
    // lines of half the page cut the notice short.
    static constexpr int noticeHeight = 45;

    explicit QualitySettingsComponent(QuarryEffect& effect);
    ~QualitySettingsComponent() override;

    RadioButtons& getCurrentQuality() noexcept { return currentQuality; }
    RadioButtons& getDefaultQuality() noexcept { return defaultQuality; }
    juce::Label* getLatencyNotice() noexcept { return latencyNotice.get(); }

    void resized() override;
    void radioButtonChanged(RadioButtons* group) override;

private:
    QuarryEffect& effect;
    RadioButtons currentQuality{"Current Quality", {"Low", "Medium", "High", "Highest"}};
    RadioButtons defaultQuality{"Default Quality", {"Low", "Medium", "High", "Highest"}};
    std::unique_ptr<juce::Label> latencyNotice;
};
