/*
 * Builds and runs the plug-in's editor component. The constructor sets up the status bar, the
 * hidden options window with its MIDI page, the about window and the edit history, then sizes the
 * editor and builds its controls from the "skin.xml" resource. setup, called afterwards, lays out
 * generic controls when no skin was loaded and pushes every parameter's value into its control.
 * Each controller reports gestures, value changes and events back to the editor as its listener,
 * and the editor passes them on to the edit history, MIDI learn, the processor and the status bar.
 * The controllers list is read and written only under controllerLock.
 */
#include "framework/gui/editor/BasePluginEditor.h"

#include "framework/gui/controls/BitmapSlider.h"
#include "framework/gui/controls/GFXMultiStateButton.h"
#include "framework/gui/controls/GFXToggleButton.h"
#include "framework/gui/lookandfeel/DefaultLookAndFeel.h"
#include "framework/gui/pages/MidiControlComponent.h"
#include "framework/gui/skin/SkinLoader.h"
#include "framework/processor/BasePlugin.h"
#include "framework/resources/Resources.h"
#include "framework/gui/windows/AboutWindow.h"
#include "framework/xml/XmlRules.h"

namespace
{
// Generic layout grid: columns 64 pixels apart, rows 120 pixels apart, the first row 30 pixels
// from the top.
constexpr int genericColumnWidth = 64;
constexpr int genericRowHeight = 120;
constexpr int genericFirstRowTop = 30;

// The control kind follows the parameter's dynamic type, tested in this order: a BoolParameter
// gets a toggle button, an IntParameter gets a switch, and any other parameter gets a knob.
BuiltSkinControl createGenericControl(const Parameter& parameter)
{
    if (dynamic_cast<const BoolParameter*>(&parameter) != nullptr)
        return createSkinControl("ToggleButton");
    if (dynamic_cast<const IntParameter*>(&parameter) != nullptr)
        return createSkinControl("Switch");
    return createSkinControl("Knob");
}

// The maker's name as the build gives it to the plug-in.
juce::String vendorName()
{
#ifdef JucePlugin_Manufacturer
    // Defined by the build; without it the about window gets an empty maker name.
    return JucePlugin_Manufacturer;
#else
    return {};
#endif
}
} // namespace

BasePluginEditor::BasePluginEditor(BasePlugin& owner) : plugin(owner)
{
    setLookAndFeel(&DefaultLookAndFeel::getInstance());
    setOpaque(true);
    tooltipWindow.setOpaque(false);
    addAndMakeVisible(statusBar);

    optionsWindow.setTitle("Options");
    // Registered so that tabChanged clears the status bar whenever another tab comes to the front;
    // the destructor unregisters it.
    optionsWindow.getTabs().addListener(this);
    optionsWindow.setBounds(0, 0, 800, 600);
    // Added hidden; the "Options" event shows it.
    addChildComponent(optionsWindow);
    auto& midi = plugin.getMidiControl();
    const auto code = plugin.getProductCode();
    auto midiPage = std::make_unique<MidiControlComponent>(midi, MidiControl::getMapFileExtension(code),
                                                           MidiControl::getMapFileWildcard(code));
    midiPage->getDefaultMapBox().addListener(this);
    // Messages from the MIDI page stay up for the parameter-message time at the pending-setting
    // priority.
    midiPage->onNotice = [this](const juce::String& text) {
        statusBar.showMessage(text, StatusBar::pendingSettingNotice, StatusBar::parameterMessageTimeOutMs);
    };
    setMidiControlPage(std::move(midiPage));

    // From here on, learnStateChanged and controllerMoved receive the MIDI control's notices.
    plugin.getMidiControl().addListener(this);
    history.trackValuesOf(plugin.getParameterSet());

    // Sized before the skin is read, so the default 1024 x 800 stays when the skin has no valid
    // background, and buildGenericLayout later counts its columns from this width.
    setEditorSize(defaultWidth, defaultContentHeight);
    // A missing resource leaves skinLoaded false, which makes setup fall back to the generic
    // layout.
    buildFromSkin(loadTextResource("skin.xml").get());
    // Null when the skin has no control of that name or when that control is not a multi-state
    // button; learnStateChanged checks for null.
    midiLearnButton = dynamic_cast<GFXMultiStateButton*>(findControl("MidiLearnButton"));
    setAboutWindow(std::make_unique<AboutWindow>(plugin, vendorName()));
}

BasePluginEditor::~BasePluginEditor()
{
    // Stopped first so that no tick runs on a half torn-down editor; the listeners are removed
    // next so that the MIDI control and the parameters stop calling into it.
    stopTimer();
    plugin.getMidiControl().removeListener(this);
    history.stopTracking(plugin.getParameterSet());
    optionsWindow.getTabs().removeListener(this);
    optionsWindow.getTabs().clearTabs();
    // Children are detached before the owning arrays and pointers free them, and the look-and-feel
    // is released last.
    removeAllChildren();
    genericControls.clear();
    skinControls.clear();
    aboutWindow.reset();
    midiControlPage.reset();
    setLookAndFeel(nullptr);
}

void BasePluginEditor::setup()
{
    // skinLoaded is false only when no skin document reached buildFromSkin; a document with the
    // wrong root still counts as loaded and leaves the editor with no controls.
    if (!skinLoaded)
        buildGenericLayout();
    // The asynchronous round that follows start-up may come late (under some hosts only after
    // the first paint): every control shows its parameter now.
    const juce::ScopedLock locked(controllerLock);
    for (auto* controller : controllers)
        if (auto* parameter = controller->getConnectedParameter())
            controller->updateFromParameter(parameter);
}

// With a status bar, setEditorSize(1024, 800) makes the editor 1024 x (800 + StatusBar::barHeight)
// and puts the bar at y = 800; without one, the bar gets zero height and the editor is 1024 x 800.
void BasePluginEditor::setEditorSize(int width, int newContentHeight)
{
    contentHeight = newContentHeight;
    const int height = newContentHeight + (hasStatusBar() ? StatusBar::barHeight : 0);
    setSize(width, height);
    statusBar.setBounds(0, contentHeight, width, hasStatusBar() ? StatusBar::barHeight : 0);
    // The parent, when there is one, follows to the same outer size.
    if (auto* parent = getParentComponent())
        parent->setSize(width, height);
}

void BasePluginEditor::resized()
{
    statusBar.setBounds(0, contentHeight, getWidth(), hasStatusBar() ? StatusBar::barHeight : 0);
}

// Moving the bar back goes through setEditorSize, which sets bounds that pass this check, so the
// nested call it triggers stops at once.
void BasePluginEditor::childBoundsChanged(juce::Component* child)
{
    // Someone moved the status bar: the editor keeps it under the content.
    if (child == &statusBar &&
        statusBar.getBounds() != juce::Rectangle<int>(0, contentHeight, getWidth(), statusBar.getHeight()))
        setEditorSize(getWidth(), contentHeight);
}

void BasePluginEditor::addControl(std::unique_ptr<juce::Component> component, GUIController* controller,
                                  juce::OwnedArray<juce::Component>& owner)
{
    // Beneath the editor's own children (tooltips, status bar, windows), and each later
    // control beneath the earlier ones.
    addAndMakeVisible(component.get(), 0);
    // The owner array takes the component; the controller pointer is listed under the lock, as
    // every access to controllers is.
    owner.add(component.release());
    const juce::ScopedLock locked(controllerLock);
    controllers.add(controller);
}

void BasePluginEditor::buildFromSkin(const juce::XmlElement* document)
{
    // A null document returns before skinLoaded is set, so setup still builds the generic layout.
    if (document == nullptr)
        return;
    skinLoaded = true;
    if (!XmlRules::hasTag(*document, "PluginEditor"))
        return;

    SkinBitmap image;
    // The "background" attribute names the image, and "Background.png" is used when it is absent;
    // only a valid image replaces the background and resizes the editor, using the image's width
    // and height as the content size.
    if (image.load(XmlRules::getAttribute(*document, "background", "Background.png")) && image.isValid())
    {
        background = image;
        setEditorSize(background.getWidth(), background.getHeight());
    }

    auto& parameters = plugin.getParameterSet();
    auto& events = plugin.getEventsMap();
    for (auto* element : document->getChildIterator())
    {
        auto built = createSkinControl(element->getTagName());
        // Tags that name no known control give no component and are skipped.
        if (built.component == nullptr)
            continue;
        built.component->setName(XmlRules::getAttribute(*element, "name"));
        // Both pointers are taken before the move, because built.component is empty afterwards.
        auto* controller = built.controller;
        auto* component = built.component.get();
        addControl(std::move(built.component), controller, skinControls);
        controller->loadFromXml(*element, parameters, events, this);
        component->setVisible(true);
    }

    const juce::ScopedLock locked(controllerLock);
    // Every listed controller gets the editor as its listener, but only after all skin controls
    // have loaded.
    for (auto* controller : controllers)
        controller->addListener(this);
}

void BasePluginEditor::buildGenericLayout()
{
    // For example, the default width 1024 gives (1024 - 10) / 64 + 1 = 16 columns.
    const int columns = (getWidth() - 10) / genericColumnWidth + 1;
    int column = 0;
    int rowTop = genericFirstRowTop;
    auto& parameters = plugin.getParameterSet();
    const int count = parameters.size();
    for (int index = 0; index < count; ++index)
    {
        // Indices with no parameter leave no gap in the grid.
        auto* parameter = parameters.getParameterByIndex(index);
        if (parameter == nullptr)
            continue;
        auto built = createGenericControl(*parameter);
        built.component->setName(parameter->getName());
        // Each control is 50 x 80 at x = column * 64 + 5, so column 2 sits at x = 133.
        built.component->setBounds(column * genericColumnWidth + 5, rowTop, 50, 80);
        built.controller->connectTo(parameter);
        built.controller->addListener(this);
        addControl(std::move(built.component), built.controller, genericControls);

        // A subclass can leave one empty column after a parameter or force a new row; either way,
        // a full row wraps to column 0, 120 pixels lower.
        column += leavesGapAfterParameter(index) ? 2 : 1;
        if (startsRowAfterParameter(index) || column >= columns)
        {
            column = 0;
            rowTop += genericRowHeight;
        }
    }
}

int BasePluginEditor::getNumControllers() const
{
    const juce::ScopedLock locked(controllerLock);
    return controllers.size();
}

GUIController* BasePluginEditor::getController(int index) const
{
    const juce::ScopedLock locked(controllerLock);
    // An out-of-range index gives nullptr, as juce::Array's operator[] does.
    return controllers[index];
}

juce::Component* BasePluginEditor::findControlByNameIn(juce::Component& root, const juce::String& name)
{
    return findControlByName(root, name);
}

void BasePluginEditor::paint(juce::Graphics& g)
{
    // A valid background is drawn at its own size from the top-left; otherwise the editor gets a
    // light grey fill with the product name in a 20-pixel strip inset by 5.
    if (background.isValid())
    {
        background.draw(g, {0, 0, background.getWidth(), background.getHeight()},
                        {0, 0, background.getWidth(), background.getHeight()});
        return;
    }
    g.fillAll(juce::Colour::greyLevel(0.9f));
    g.setColour(juce::Colours::black);
    g.setFont(15.0f);
    g.drawText(plugin.getProductName(), getLocalBounds().reduced(5).removeFromTop(20),
               juce::Justification::topLeft, false);
}

bool BasePluginEditor::keyPressed(const juce::KeyPress& key)
{
    // True only when the history took the key as undo or redo, so other keys go on to the parent
    // or host.
    return history.handleKey(key);
}

void BasePluginEditor::timerCallback()
{
    // The editor outlives any host window, so ticks while it is hidden do nothing.
    if (isVisible())
        timerUpdate();
}

// Does nothing here; editor layers override it.
void BasePluginEditor::timerUpdate() {}

//==============================================================================
void BasePluginEditor::showParameterValue(Parameter* parameter, int priority)
{
    if (parameter == nullptr)
        return;
    const auto text = plugin.getParameterTextForIndex(parameter->getIndex());
    // A parameter with empty value text shows nothing.
    if (text.isNotEmpty())
        statusBar.showMessage(parameter->getName() + ": " + text, priority,
                              StatusBar::parameterMessageTimeOutMs);
}

void BasePluginEditor::showPendingSettingNotice(const juce::String& settingTitle)
{
    // Shown with no time-out.
    statusBar.showMessage(settingTitle + " settings will be affected when plugin is loaded.",
                          StatusBar::pendingSettingNotice, StatusBar::noTimeOut);
}

void BasePluginEditor::controllerGestureBegan(GUIController* controller)
{
    // A controller with no connected parameter passes null, which the history ignores.
    history.gestureBegan(controller != nullptr ? controller->getConnectedParameter() : nullptr);
}

void BasePluginEditor::controllerGestureEnded(GUIController* controller)
{
    history.gestureEnded(controller != nullptr ? controller->getConnectedParameter() : nullptr);
}

void BasePluginEditor::controllerValueChanged(GUIController* controller)
{
    auto* parameter = controller != nullptr ? controller->getConnectedParameter() : nullptr;
    if (parameter == nullptr)
        return;
    history.valueEdited(parameter);
    auto& midi = plugin.getMidiControl();
    // In learn mode, only automatable parameters are handed to MIDI learn.
    if (parameter->isAutomatable() && midi.isLearnMode())
        midi.learnParameterMoved(parameter);
    showParameterValue(parameter, StatusBar::userMovedParameter);
}

void BasePluginEditor::controllerEventTriggered(GUIController* controller, int eventId)
{
    switch (eventId)
    {
    case EventsMap::options:
        optionsWindow.showCentred();
        statusBar.clearMessage();
        break;
    case EventsMap::about:
        showAboutWindow();
        break;
    case EventsMap::toggleMidiLearn:
    {
        auto& midi = plugin.getMidiControl();
        midi.setLearnMode(!midi.isLearnMode());
        break;
    }
    default:
        // Any other id goes to the processor; a controller with a parameter then takes the same
        // path as a value change, so the edit history and the status bar see the event's result.
        handleProcessorEvent(eventId);
        if (controller != nullptr && controller->getConnectedParameter() != nullptr)
            controllerValueChanged(controller);
        break;
    }
}

void BasePluginEditor::handleProcessorEvent(int eventId)
{
    plugin.handleEvent(eventId);
}

void BasePluginEditor::setAboutWindow(std::unique_ptr<juce::Component> window)
{
    // The old window leaves the children before the assignment below destroys it; a null window
    // adds nothing.
    if (aboutWindow != nullptr)
        removeChildComponent(aboutWindow.get());
    aboutWindow = std::move(window);
    if (aboutWindow != nullptr)
        addChildComponent(aboutWindow.get());
}

void BasePluginEditor::setMidiControlPage(std::unique_ptr<juce::Component> page)
{
    auto& tabs = optionsWindow.getTabs();
    // index stays -1 when no tab holds the current page, as on the first call from the
    // constructor, and addPage then receives that -1.
    int index = -1;
    for (int i = 0; i < tabs.getNumTabs(); ++i)
        if (midiControlPage != nullptr && tabs.getTabContentComponent(i) == midiControlPage.get())
            index = i;
    if (index >= 0)
        tabs.removeTab(index);
    midiControlPage = std::move(page);
    if (midiControlPage != nullptr)
        tabs.addPage("Midi Control", midiControlPage.get(), index);
}

void BasePluginEditor::defaultResourceChanged(DefaultResourceCheckBox*)
{
    showPendingSettingNotice("Default Map");
}

void BasePluginEditor::tabChanged(TabbedComponentEx*)
{
    statusBar.clearMessage();
}

void BasePluginEditor::showAboutWindow()
{
    if (aboutWindow == nullptr)
        return;
    if (auto* window = dynamic_cast<PseudoModalComponent*>(aboutWindow.get()))
    {
        window->showCentred();
        return;
    }
    // A plain component is centred over the content area above the status bar, then brought to the
    // front without taking keyboard focus.
    aboutWindow->setCentrePosition(getWidth() / 2, contentHeight / 2);
    aboutWindow->setVisible(true);
    aboutWindow->toFront(false);
}

//==============================================================================
void BasePluginEditor::learnStateChanged(MidiControl* midi)
{
    if (midi == nullptr)
        return;
    const bool learning = midi->isLearnMode();
    // While learning, the learn status text stays with no time-out and the button shows state 1;
    // leaving learn mode clears whatever message is shown and sets the button to 0.
    if (learning)
        statusBar.showMessage(midi->getLearnStatusText(), StatusBar::midiLearn, StatusBar::noTimeOut);
    else
        statusBar.clearMessage();
    if (midiLearnButton != nullptr)
        midiLearnButton->setState(learning ? 1 : 0);
}

void BasePluginEditor::controllerMoved(MidiControl* midi)
{
    // A null last-moved parameter shows nothing, since showParameterValue returns on null.
    if (midi != nullptr)
        showParameterValue(midi->getLastMovedParameter(), StatusBar::midiMovedParameter);
}
