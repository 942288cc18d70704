// The editor as an instrument panel: meters and clip LEDs from the core, the status bar's
// rules, the docked panels, the preset controls and undo.
#include "EditorTestSupport.h"

#include "framework/gui/controls/BitmapSlider.h"
#include "framework/gui/controls/GFXAnimation.h"
#include "framework/gui/controls/GFXDisplay.h"

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE("-Wdeprecated-declarations")

namespace
{
// A core whose meter levels a test sets.
class SettableMeterCore : public KolvraneCore
{
public:
    SettableMeterCore() : KolvraneCore(nullptr) {}
    void setMeters(double left, double right) { publishMeterLevels(left, right); }
};

class MeteredKolvrane : public Kolvrane
{
public:
    Core* createCore() override { return new SettableMeterCore; }
    SettableMeterCore& meters() { return *static_cast<SettableMeterCore*>(getCore()); }
};

GFXAnimation& animation(BasePluginEditor& editor, const char* name)
{
    auto* found = dynamic_cast<GFXAnimation*>(editor.findControl(name));
    EXPECT_NE(found, nullptr) << name;
    return *found;
}

// Full-scale samples of alternating sign: every shaped sample lies outside the threshold.
void processAlternatingFullScale(Kolvrane& plugin, int blocks = 4)
{
    juce::AudioBuffer<float> buffer(2, 512);
    juce::MidiBuffer midi;
    for (int b = 0; b < blocks; ++b)
    {
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                buffer.setSample(c, i, (i % 2) == 0 ? 1.0f : -1.0f);
        plugin.processBlock(buffer, midi);
    }
}
} // namespace

TEST(EditorMeters, AfterReleaseTheMetersFallThroughTheDecayFramesToExactlyZero)
{
    std::unique_ptr<MeteredKolvrane> plugin(
        static_cast<MeteredKolvrane*>(createInitialisedPlugin<MeteredKolvrane>()));
    auto& editor = *dynamic_cast<QuarryEffectEditor*>(plugin->getEditorComponent());
    editor.setVisible(true);
    auto& left = animation(editor, "LeftVUMeter");
    auto& right = animation(editor, "RightVUMeter");

    plugin->prepareToPlay(44100.0, 512);
    plugin->meters().setMeters(1.0, 1.0);
    editor.timerCallback();
    EXPECT_EQ(left.getCurrentFrame(), 11);
    plugin->releaseResources();

    const int expectedFrames[] = {11, 7, 5, 3, 2, 2, 1, 1, 0, 0, 0, 0, 0};
    for (int tick = 1; tick <= 13; ++tick)
    {
        EXPECT_GT(editor.getMeterValue(0), 0.0f) << "before tick " << tick;
        editor.timerCallback();
        EXPECT_EQ(left.getCurrentFrame(), expectedFrames[tick - 1]) << "tick " << tick;
        EXPECT_EQ(right.getCurrentFrame(), expectedFrames[tick - 1]) << "tick " << tick;
    }
    EXPECT_EQ(editor.getMeterValue(0), 0.0f);
    EXPECT_EQ(editor.getMeterValue(1), 0.0f);
}

TEST(EditorMeters, AHiddenEditorDoesNoRefreshWork)
{
    std::unique_ptr<MeteredKolvrane> plugin(
        static_cast<MeteredKolvrane*>(createInitialisedPlugin<MeteredKolvrane>()));
    auto& editor = *plugin->getEditorComponent();
    plugin->prepareToPlay(44100.0, 512);
    plugin->meters().setMeters(1.0, 0.5);
    editor.setVisible(false);
    editor.timerCallback();
    EXPECT_EQ(animation(editor, "LeftVUMeter").getCurrentFrame(), 0);
    editor.setVisible(true);
    editor.timerCallback();
    EXPECT_EQ(animation(editor, "LeftVUMeter").getCurrentFrame(), 11);
    EXPECT_EQ(animation(editor, "RightVUMeter").getCurrentFrame(), 6);
    plugin->releaseResources();
}

TEST(EditorMeters, ClipLedsShowTheCoresFlagsWhilePlayingAndGoDarkAfterRelease)
{
    auto plugin = createKolvrane();
    auto& editor = *plugin->getEditorComponent();
    editor.setVisible(true);
    plugin->setParameter(KolvraneParameter::preamp, 1.0f);
    plugin->prepareToPlay(44100.0, 512);
    processAlternatingFullScale(*plugin);
    editor.timerCallback();
    EXPECT_EQ(animation(editor, "LeftClipLed").getCurrentFrame(), 1);
    EXPECT_EQ(animation(editor, "RightClipLed").getCurrentFrame(), 1);
    EXPECT_GT(animation(editor, "LeftVUMeter").getCurrentFrame(), 0) << "loud audio moves the meters";

    plugin->releaseResources();
    editor.timerCallback();
    EXPECT_EQ(animation(editor, "LeftClipLed").getCurrentFrame(), 0);
    EXPECT_EQ(animation(editor, "RightClipLed").getCurrentFrame(), 0);
}

TEST(EditorStatusBar, PrioritiesAndTimeOutsDecideWhatStays)
{
    StatusBar bar;
    bar.showMessage("Dynamics: 10 %", StatusBar::userMovedParameter, 3000);
    EXPECT_TRUE(bar.isTimingOut());
    bar.showMessage("Dynamics: 10 %", StatusBar::userMovedParameter, 0);
    EXPECT_TRUE(bar.isTimingOut()) << "the same text does not restart (or stop) the time-out";

    bar.showMessage("Waiting for a controller or parameter movement...", StatusBar::midiLearn);
    EXPECT_FALSE(bar.isTimingOut()) << "a learn message has no time-out";
    bar.showMessage("Preamp: 3 dB", StatusBar::userMovedParameter, 3000);
    EXPECT_EQ(bar.getPriority(), StatusBar::midiLearn) << "priority 7 blocks priority 6";
    bar.showMessage("Learned", StatusBar::midiLearn);
    EXPECT_EQ(bar.getMessage(), "Learned") << "an equal priority replaces";

    bar.clearMessage();
    EXPECT_EQ(bar.getPriority(), StatusBar::nothingShown);
    EXPECT_TRUE(bar.getMessage().isEmpty());
    bar.showMessage("MIDI: Preamp", StatusBar::midiMovedParameter, 3000);
    EXPECT_EQ(bar.getMessage(), "MIDI: Preamp");
}

TEST(EditorStatusBar, AMovedKnobShowsItsValueAndALearnMessageOutranksIt)
{
    auto plugin = createKolvrane();
    auto* editor = plugin->getEditorComponent();
    auto* knob = dynamic_cast<GFXKnob*>(editor->findControl("DynamicsKnob"));
    ASSERT_NE(knob, nullptr);
    auto& bar = editor->getStatusBar();
    EXPECT_EQ(bar.getBounds(), juce::Rectangle<int>(0, 207, 633, 16));

    knob->setValue(0.5);
    EXPECT_TRUE(bar.getMessage().startsWith("Dynamics: ")) << bar.getMessage();
    EXPECT_EQ(bar.getPriority(), StatusBar::userMovedParameter);
    EXPECT_TRUE(bar.isTimingOut());

    plugin->getMidiControl().setLearnMode(true);
    runMessageLoop(60);
    EXPECT_EQ(bar.getPriority(), StatusBar::midiLearn);
    const auto learnText = bar.getMessage();
    EXPECT_FALSE(learnText.isEmpty());
    auto* preamp = dynamic_cast<GFXKnob*>(editor->findControl("PreampKnob"));
    preamp->setValue(0.9);
    runMessageLoop(60);
    EXPECT_EQ(bar.getPriority(), StatusBar::midiLearn) << "still the learn state: " << bar.getMessage();
    EXPECT_TRUE(bar.getMessage().isNotEmpty());

    plugin->getMidiControl().setLearnMode(false);
    runMessageLoop(60);
    EXPECT_EQ(bar.getPriority(), StatusBar::nothingShown);
}

TEST(EditorPresetControls, TheNameDisplayShowsTheCurrentPresetBeforeAnyMessageRuns)
{
    auto plugin = createKolvrane();
    auto* display = dynamic_cast<GFXDisplay*>(plugin->getEditorComponent()->findControl("PresetNameDisplay"));
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->getText(), plugin->getPresetName(plugin->getCurrentPreset()));
    EXPECT_NE(display->getText(), "PresetNameDisplay");
}

TEST(EditorLayout, ResizingTheEditorResizesTheWindowAroundIt)
{
    auto plugin = createKolvrane();
    auto* editor = plugin->getEditorComponent();
    juce::Component window;
    window.addAndMakeVisible(editor);
    editor->setEditorSize(633, 300);
    EXPECT_EQ(window.getWidth(), 633);
    EXPECT_EQ(window.getHeight(), 316);
    EXPECT_EQ(editor->getStatusBar().getY(), 300);
    window.removeChildComponent(editor);
}

TEST(EditorLayout, TheDockedBrowserGrowsTheEditorBy256AndShrinksItBack)
{
    auto plugin = createKolvrane();
    auto& editor = *dynamic_cast<QuarryEffectEditor*>(plugin->getEditorComponent());
    auto browser = std::make_unique<juce::Component>();
    auto* browserPanel = browser.get();
    editor.setPresetBrowser(std::move(browser));
    editor.showPendingSettingNotice("Default Map");

    editor.controllerEventTriggered(nullptr, EventsMap::browsePresets);
    EXPECT_EQ(editor.getBounds(), juce::Rectangle<int>(0, 0, 633, 479));
    EXPECT_TRUE(browserPanel->isVisible());
    EXPECT_EQ(browserPanel->getBounds(), juce::Rectangle<int>(0, 207, 633, 256));
    EXPECT_EQ(editor.getStatusBar().getY(), 463);
    EXPECT_TRUE(editor.getStatusBar().getMessage().isEmpty()) << "opening a panel clears the notice";

    editor.controllerEventTriggered(nullptr, EventsMap::browsePresets);
    EXPECT_EQ(editor.getBounds(), juce::Rectangle<int>(0, 0, 633, 223));
    EXPECT_FALSE(browserPanel->isVisible());
}
