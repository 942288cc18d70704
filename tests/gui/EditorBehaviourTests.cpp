// The editor as an instrument panel: meters and clip LEDs from the core, the status bar's
// rules, the docked panels, the preset controls and undo.
#include "EditorTestSupport.h"
#include "SnapshotComparison.h"

#include "framework/gui/controls/BitmapSlider.h"
#include "framework/gui/controls/GFXAnimation.h"
#include "framework/gui/controls/GFXDisplay.h"
#include "framework/gui/editor/QualitySettingsComponent.h"
#include "framework/presets/ui/PresetsSettingsComponent.h"

// Deprecated-declaration warnings are silenced for all the code that follows.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE("-Wdeprecated-declarations")

namespace
{
// A core whose meter levels a test sets.
class SettableMeterCore : public KolvraneCore
{
public:
    SettableMeterCore() : KolvraneCore(nullptr) {}
    // Passes the levels to publishMeterLevels, where the editor's timer picks them up.
    void setMeters(double left, double right) { publishMeterLevels(left, right); }
};

class MeteredKolvrane : public Kolvrane
{
public:
    // The plugin builds its core through this factory. That is the only reason the cast in
    // meters() holds.
    Core* createCore() override { return new SettableMeterCore; }
    SettableMeterCore& meters() { return *static_cast<SettableMeterCore*>(getCore()); }
};

GFXAnimation& animation(BasePluginEditor& editor, const char* name)
{
    // Looks up a named control and reports the name if it is missing or is not an animation.
    auto* found = dynamic_cast<GFXAnimation*>(editor.findControl(name));
    EXPECT_NE(found, nullptr) << name;
    return *found;
}

// Full-scale samples of alternating sign: every shaped sample lies outside the threshold.
void processAlternatingFullScale(Kolvrane& plugin, int blocks = 4)
{
    // Stereo blocks of 512 samples, the same block size the tests prepare with.
    juce::AudioBuffer<float> buffer(2, 512);
    juce::MidiBuffer midi;
    for (int b = 0; b < blocks; ++b)
    {
        // The buffer is refilled before every block because processBlock writes its output back
        // into the same buffer.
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
    // Full-scale levels on both channels show the meters' top frame, 11.
    plugin->meters().setMeters(1.0, 1.0);
    editor.timerCallback();
    EXPECT_EQ(left.getCurrentFrame(), 11);
    plugin->releaseResources();

    // The first tick after release still shows frame 11. The frames then fall through 7, 5, 3, 2,
    // 2, 1, 1 and stay at 0 from the ninth tick on.
    const int expectedFrames[] = {11, 7, 5, 3, 2, 2, 1, 1, 0, 0, 0, 0, 0};
    for (int tick = 1; tick <= 13; ++tick)
    {
        // The level stays above zero before every one of the 13 ticks, even while the frame
        // already shows 0. It is exactly zero only after the last tick.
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
    // While the editor is hidden, the tick refreshes nothing, so the frame stays 0 even though
    // levels are waiting.
    editor.timerCallback();
    EXPECT_EQ(animation(editor, "LeftVUMeter").getCurrentFrame(), 0);
    editor.setVisible(true);
    editor.timerCallback();
    // Once the editor is visible, levels 1.0 and 0.5 map to frames 11 and 6.
    EXPECT_EQ(animation(editor, "LeftVUMeter").getCurrentFrame(), 11);
    EXPECT_EQ(animation(editor, "RightVUMeter").getCurrentFrame(), 6);
    plugin->releaseResources();
}

TEST(EditorMeters, ClipLedsShowTheCoresFlagsWhilePlayingAndGoDarkAfterRelease)
{
    auto plugin = createKolvrane();
    auto& editor = *plugin->getEditorComponent();
    editor.setVisible(true);
    // Maximum preamp on full-scale samples of alternating sign makes the core flag clipping on
    // both channels.
    plugin->setParameter(KolvraneParameter::preamp, 1.0f);
    plugin->prepareToPlay(44100.0, 512);
    processAlternatingFullScale(*plugin);
    editor.timerCallback();
    EXPECT_EQ(animation(editor, "LeftClipLed").getCurrentFrame(), 1);
    EXPECT_EQ(animation(editor, "RightClipLed").getCurrentFrame(), 1);
    EXPECT_GT(animation(editor, "LeftVUMeter").getCurrentFrame(), 0) << "loud audio moves the meters";

    plugin->releaseResources();
    // After release, the next tick turns both LEDs off.
    editor.timerCallback();
    EXPECT_EQ(animation(editor, "LeftClipLed").getCurrentFrame(), 0);
    EXPECT_EQ(animation(editor, "RightClipLed").getCurrentFrame(), 0);
}

TEST(EditorStatusBar, PrioritiesAndTimeOutsDecideWhatStays)
{
    StatusBar bar;
    // A message given a 3000 time-out starts timing.
    bar.showMessage("Dynamics: 10 %", StatusBar::userMovedParameter, 3000);
    EXPECT_TRUE(bar.isTimingOut());
    bar.showMessage("Dynamics: 10 %", StatusBar::userMovedParameter, 0);
    EXPECT_TRUE(bar.isTimingOut()) << "the same text does not restart (or stop) the time-out";

    // A learn message replaces the timed message and stops the time-out. It then blocks lower
    // priorities until it is cleared or replaced by a message of equal rank.
    bar.showMessage("Waiting for a controller or parameter movement...", StatusBar::midiLearn);
    EXPECT_FALSE(bar.isTimingOut()) << "a learn message has no time-out";
    bar.showMessage("Preamp: 3 dB", StatusBar::userMovedParameter, 3000);
    EXPECT_EQ(bar.getPriority(), StatusBar::midiLearn) << "priority 7 blocks priority 6";
    bar.showMessage("Learned", StatusBar::midiLearn);
    EXPECT_EQ(bar.getMessage(), "Learned") << "an equal priority replaces";

    // Clearing resets the priority, so any later message can show.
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
    // The status bar is the 16-pixel strip under the 207-pixel panel, which makes the editor 633
    // by 223.
    EXPECT_EQ(bar.getBounds(), juce::Rectangle<int>(0, 207, 633, 16));

    // Turning a knob shows its name and value at user priority, with a time-out.
    knob->setValue(0.5);
    EXPECT_TRUE(bar.getMessage().startsWith("Dynamics: ")) << bar.getMessage();
    EXPECT_EQ(bar.getPriority(), StatusBar::userMovedParameter);
    EXPECT_TRUE(bar.isTimingOut());

    // Learn-mode changes reach the bar through the message loop, which is why the loop runs after
    // each change.
    plugin->getMidiControl().setLearnMode(true);
    runMessageLoop(60);
    EXPECT_EQ(bar.getPriority(), StatusBar::midiLearn);
    const auto learnText = bar.getMessage();
    EXPECT_FALSE(learnText.isEmpty());
    auto* preamp = dynamic_cast<GFXKnob*>(editor->findControl("PreampKnob"));
    // While learning, moving another knob does not replace the learn message.
    preamp->setValue(0.9);
    runMessageLoop(60);
    EXPECT_EQ(bar.getPriority(), StatusBar::midiLearn) << "still the learn state: " << bar.getMessage();
    EXPECT_TRUE(bar.getMessage().isNotEmpty());

    // Leaving learn mode clears the bar completely.
    plugin->getMidiControl().setLearnMode(false);
    runMessageLoop(60);
    EXPECT_EQ(bar.getPriority(), StatusBar::nothingShown);
}

TEST(EditorPresetControls, TheNameDisplayShowsTheCurrentPresetBeforeAnyMessageRuns)
{
    auto plugin = createKolvrane();
    auto* display = dynamic_cast<GFXDisplay*>(plugin->getEditorComponent()->findControl("PresetNameDisplay"));
    ASSERT_NE(display, nullptr);
    // The display already holds the preset name when the editor is created, not the control's own
    // name.
    EXPECT_EQ(display->getText(), plugin->getPresetName(plugin->getCurrentPreset()));
    EXPECT_NE(display->getText(), "PresetNameDisplay");
}

TEST(EditorLayout, ResizingTheEditorResizesTheWindowAroundIt)
{
    auto plugin = createKolvrane();
    auto* editor = plugin->getEditorComponent();
    juce::Component window;
    window.addAndMakeVisible(editor);
    // The parent window is the editor height plus the 16-pixel status bar, so 300 + 16 = 316, with
    // the bar at y 300.
    editor->setEditorSize(633, 300);
    EXPECT_EQ(window.getWidth(), 633);
    EXPECT_EQ(window.getHeight(), 316);
    EXPECT_EQ(editor->getStatusBar().getY(), 300);
    // The editor belongs to the plugin, so it is detached before this window goes out of scope.
    window.removeChildComponent(editor);
}

TEST(EditorLayout, TheDockedBrowserGrowsTheEditorBy256AndShrinksItBack)
{
    auto plugin = createKolvrane();
    auto& editor = *dynamic_cast<QuarryEffectEditor*>(plugin->getEditorComponent());
    auto browser = std::make_unique<juce::Component>();
    auto* browserPanel = browser.get();
    // The editor now owns the browser. The raw pointer is kept only to observe it.
    editor.setPresetBrowser(std::move(browser));
    // A pending notice is shown first so the test can check that opening a panel clears it.
    editor.showPendingSettingNotice("Default Map");

    editor.controllerEventTriggered(nullptr, EventsMap::browsePresets);
    // The docked panel adds 256 pixels, so 223 + 256 = 479. The panel sits at y 207, and the
    // status bar moves down to 207 + 256 = 463.
    EXPECT_EQ(editor.getBounds(), juce::Rectangle<int>(0, 0, 633, 479));
    EXPECT_TRUE(browserPanel->isVisible());
    EXPECT_EQ(browserPanel->getBounds(), juce::Rectangle<int>(0, 207, 633, 256));
    EXPECT_EQ(editor.getStatusBar().getY(), 463);
    EXPECT_TRUE(editor.getStatusBar().getMessage().isEmpty()) << "opening a panel clears the notice";

    // The same event closes the panel and returns the editor to 223.
    editor.controllerEventTriggered(nullptr, EventsMap::browsePresets);
    EXPECT_EQ(editor.getBounds(), juce::Rectangle<int>(0, 0, 633, 223));
    EXPECT_FALSE(browserPanel->isVisible());
}

TEST(EditorOptions, TheTabsReadPresetsMidiControlQualityAndStartOnPresets)
{
    auto plugin = createKolvrane();
    auto& tabs = editorOf(*plugin).getOptionsWindow().getTabs();
    // There are three tabs, the first is selected, and the panel stays hidden until it is asked
    // for.
    EXPECT_EQ(tabs.getTabNames(), juce::StringArray({"Presets", "Midi Control", "Quality"}));
    EXPECT_EQ(tabs.getCurrentTabIndex(), 0);
    EXPECT_FALSE(editorOf(*plugin).getOptionsWindow().isVisible());
}

TEST(EditorOptions, TheOptionsButtonTogglesTheDockedPanelAndSharesItsAreaWithTheBrowser)
{
    auto plugin = createKolvrane();
    auto& editor = editorOf(*plugin);
    auto& options = editor.getOptionsWindow();
    auto browser = std::make_unique<juce::Component>();
    auto* browserPanel = browser.get();
    editor.setPresetBrowser(std::move(browser));
    // The options panel is docked to the top edge without a title bar, in the same area the
    // browser uses.
    EXPECT_TRUE(options.isDocked());
    EXPECT_FALSE(options.isTitleBarShown());
    EXPECT_EQ(options.getEdgeSide(), WindowComponent::EdgeSide::top);

    editor.controllerEventTriggered(nullptr, EventsMap::options);
    EXPECT_EQ(editor.getBounds(), juce::Rectangle<int>(0, 0, 633, 479));
    EXPECT_TRUE(options.isVisible());
    EXPECT_EQ(options.getBounds(), juce::Rectangle<int>(0, 207, 633, 256));
    editor.controllerEventTriggered(nullptr, EventsMap::options);
    EXPECT_EQ(editor.getBounds(), juce::Rectangle<int>(0, 0, 633, 223)) << "twice returns to 633 x 223";

    editor.controllerEventTriggered(nullptr, EventsMap::browsePresets);
    // Opening options while the browser is open swaps one panel for the other, and the editor
    // stays at 479.
    editor.controllerEventTriggered(nullptr, EventsMap::options);
    EXPECT_FALSE(browserPanel->isVisible());
    EXPECT_TRUE(options.isVisible());
    EXPECT_EQ(options.getBounds(), browserPanel->getBounds()) << "the same 256-pixel area";
    EXPECT_EQ(editor.getBounds(), juce::Rectangle<int>(0, 0, 633, 479));
}

TEST(EditorOptions, ASettingNoticeStaysUntilTheTabChangesOrThePanelCloses)
{
    auto plugin = createKolvrane();
    // Held for the whole test, because the pages below write user settings.
    const UserSettingsRestorer restoreSettings(*plugin);
    auto& editor = editorOf(*plugin);
    auto& bar = editor.getStatusBar();
    auto& tabs = editor.getOptionsWindow().getTabs();
    editor.controllerEventTriggered(nullptr, EventsMap::options);

    DefaultResourceCheckBox defaultMap("Default Map");
    // The editor listens to the check box, so ticking it posts the notice.
    defaultMap.addListener(&editor);
    defaultMap.getCheckBox().setTicked(true, true);
    EXPECT_EQ(bar.getMessage(), "Default Map settings will be affected when plugin is loaded.");
    EXPECT_FALSE(bar.isTimingOut());
    auto* knob = dynamic_cast<GFXKnob*>(editor.findControl("DynamicsKnob"));
    knob->setValue(0.9);
    EXPECT_EQ(bar.getPriority(), StatusBar::userMovedParameter) << "a knob outranks the notice";
    // Cleared so that the knob's message does not block the next notice.
    bar.clearMessage();

    editor.getQualityPage()->getDefaultQuality().setSelectedIndex(2, true);
    EXPECT_EQ(bar.getMessage(), "Default Quality settings will be affected when plugin is loaded.");
    tabs.setCurrentTabIndex(2);
    EXPECT_TRUE(bar.getMessage().isEmpty()) << "changing tabs clears it";

    auto& presetsPage = editor.getPresetsSettings();
    presetsPage.getDefaultPresetsGroup().setSelectedIndex(1, true);
    EXPECT_EQ(bar.getMessage(), "Default Presets settings will be affected when plugin is loaded.");
    editor.controllerEventTriggered(nullptr, EventsMap::options);
    EXPECT_TRUE(bar.getMessage().isEmpty()) << "closing the panel clears it";
}

TEST(EditorOptions, TheQualityPageShowsAndWritesTheQuality)
{
    auto plugin = createKolvrane();
    const UserSettingsRestorer restoreSettings(*plugin);
    auto* page = editorOf(*plugin).getQualityPage();
    ASSERT_NE(page, nullptr);
    auto* quality = plugin->getParameterSet().getParameterByName("Quality");
    // The current choice is the quality code of the parameter's normalised value.
    EXPECT_EQ(page->getCurrentQuality().getSelectedIndex(),
              static_cast<int>(QuarryEffect::qualityCodeOf(quality->getNormalizedValue())));
    EXPECT_EQ(page->getDefaultQuality().getSelectedIndex(), plugin->getDefaultQualityLevel());
    EXPECT_EQ(page->getCurrentQuality().getHeight(), 97) << "4 rows of 20, padding 2 + 2, a 13-point title";
    ASSERT_NE(page->getLatencyNotice(), nullptr);

    // With four choices, index 2 (High) maps to 2 / 3 of the range.
    page->getCurrentQuality().getButton(2)->triggerClick();
    runMessageLoop(30);
    EXPECT_EQ(quality->getNormalizedValue(), 0.6666667f) << "High";
    page->getDefaultQuality().getButton(3)->triggerClick();
    runMessageLoop(30);
    // The default level is stored as the index of the clicked button.
    EXPECT_EQ(plugin->getDefaultQualityLevel(), 3);
}

TEST(EditorOptions, ThePresetsPageSetsTheStoringModeChangingTypeAndStartUpPresets)
{
    auto plugin = createKolvrane();
    const UserSettingsRestorer restoreSettings(*plugin);
    auto& page = editorOf(*plugin).getPresetsSettings();
    EXPECT_EQ(page.getStoringGroup().getSelectedIndex(), plugin->getStoringMode());
    EXPECT_EQ(page.getChangingGroup().getSelectedIndex(), plugin->getChangingType());
    EXPECT_EQ(page.getDefaultPresetsGroup().getSelectedIndex(), plugin->getDefaultPresetsMode());

    // Automatic stores what is heard into the current slot at once.
    plugin->setStoringMode(BasePluginOldStyle::onDemandStoring);
    page.getStoringGroup().setSelectedIndex(BasePluginOldStyle::onDemandStoring, false);
    // This preamp edit is not yet stored in the slot.
    plugin->setParameter(KolvraneParameter::preamp, 0.123f);
    page.getStoringGroup().setSelectedIndex(BasePluginOldStyle::automaticStoring, true);
    EXPECT_EQ(plugin->getStoringMode(), BasePluginOldStyle::automaticStoring);
    // Switching to automatic has stored the live preamp value into the current slot.
    EXPECT_FLOAT_EQ(plugin->getPresetValue(plugin->getCurrentPreset(), KolvraneParameter::preamp), 0.123f);

    page.getChangingGroup().setSelectedIndex(BasePluginOldStyle::silentChanging, true);
    EXPECT_EQ(plugin->getChangingType(), BasePluginOldStyle::silentChanging);

    // The path field is usable only with "User defined"; leaving it keeps its text.
    auto& defaults = page.getDefaultPresetsGroup();
    auto& path = defaults.getPathComponent();
    const auto nameBefore = plugin->getPresetName(0);
    defaults.setSelectedIndex(BasePluginOldStyle::userDefinedPresets, true);
    EXPECT_TRUE(path.isEnabled());
    // Setting the path with notification writes the start-up file at once.
    path.setPath("/tmp/start-up.kvprsb", true);
    EXPECT_EQ(plugin->getUserDefinedPresetsFile(), juce::File("/tmp/start-up.kvprsb"));
    // Leaving user-defined disables the path field but keeps its text, and it writes the new mode.
    defaults.setSelectedIndex(BasePluginOldStyle::factoryPresets, true);
    EXPECT_FALSE(path.isEnabled());
    EXPECT_EQ(path.getPath(), "/tmp/start-up.kvprsb");
    EXPECT_EQ(plugin->getDefaultPresetsMode(), BasePluginOldStyle::factoryPresets);
    EXPECT_EQ(plugin->getPresetName(0), nameBefore) << "the bank changes only at the next start";
}

TEST(EditorWidgets, PathsFieldsAndBoxesBehaveAtTheirEdges)
{
    PathComponent path;
    path.setSize(200, 28);
    // The path is too long for 200 pixels, so it is shortened with an ellipsis while its start is
    // kept.
    path.setPath("/home/someone/a/rather/long/folder/name/for/banks/Factory.kvprsb", false);
    EXPECT_TRUE(path.showsEllipsis());
    EXPECT_TRUE(path.getShownPath().startsWith("/home/"));
    EXPECT_LT(path.getShownPath().length(), path.getPath().length());
    path.setPath("/a.kvprsb", false);
    EXPECT_FALSE(path.showsEllipsis());
    EXPECT_EQ(path.getShownPath(), "/a.kvprsb");

    struct Counter : PathComponent::Listener
    {
        int calls = 0;
        void pathChanged(PathComponent*) override { ++calls; }
    } counter;
    path.addListener(&counter);
    // Paths are compared without regard to case, so this change is not reported.
    path.setPath("/A.KVPRSB", true);
    EXPECT_EQ(counter.calls, 0) << "the same path in other case is no change";
    path.setPath("/b.kvprsb", true);
    EXPECT_EQ(counter.calls, 1);

    DefaultResourceCheckBox box("Default Map");
    // A non-empty path ticks the box and enables its field; an empty path undoes both.
    box.setPath("/tmp/map.kvccmap");
    EXPECT_TRUE(box.isTicked());
    EXPECT_TRUE(box.getPathComponent().isEnabled());
    box.setPath("");
    EXPECT_FALSE(box.isTicked());
    EXPECT_FALSE(box.getPathComponent().isEnabled());

    RadioButtons radio("Title", {"A", "B"});
    radio.setSelectedIndex(5, false);
    EXPECT_EQ(radio.getSelectedIndex(), -1) << "out of range selects nothing";
    // Same arithmetic as the quality page: two 20-pixel rows, 4 pixels of padding and a 13-point
    // title make 57.
    EXPECT_EQ(radio.getHeight(), 2 * 20 + 4 + 13);
}

TEST(EditorPanelSnapshot, TheOptionsPanelOnEachTabAndTheMetersAndClipLedsLit)
{
    std::unique_ptr<MeteredKolvrane> plugin(
        static_cast<MeteredKolvrane*>(createInitialisedPlugin<MeteredKolvrane>()));
    auto& editor = *dynamic_cast<QuarryEffectEditor*>(plugin->getEditorComponent());
    editor.setVisible(true);
    const auto comparison = SnapshotComparison::fromEnvironment();
    constexpr int tolerance = 8;

    // Clipping audio lights both LEDs; then the meters are set to a loud and a quieter level.
    plugin->setParameter(KolvraneParameter::preamp, 1.0f);
    plugin->prepareToPlay(44100.0, 512);
    processAlternatingFullScale(*plugin);
    // The clipping audio lights both LEDs, and the set levels then override the meters.
    plugin->meters().setMeters(0.95, 0.6);
    editor.timerCallback();
    runMessageLoop(60);
    auto result = comparison.check(editor.createComponentSnapshot(editor.getLocalBounds()),
                                   "editor-meters-lit", tolerance);
    EXPECT_TRUE(result.matches) << result.message;
    plugin->releaseResources();
    // Thirteen ticks after release drain the meters to zero, as the decay test shows, and turn the
    // LEDs off, so the options snapshots start with dark meters.
    for (int tick = 0; tick < 13; ++tick)
        editor.timerCallback();

    editor.controllerEventTriggered(nullptr, EventsMap::options);
    auto& tabs = editor.getOptionsWindow().getTabs();
    const char* names[] = {"editor-options-presets", "editor-options-midi-control", "editor-options-quality"};
    // Each tab is compared against its own reference image.
    for (int tab = 0; tab < 3; ++tab)
    {
        tabs.setCurrentTabIndex(tab);
        runMessageLoop(30);
        result =
            comparison.check(editor.createComponentSnapshot(editor.getLocalBounds()), names[tab], tolerance);
        EXPECT_TRUE(result.matches) << result.message;
    }
}
