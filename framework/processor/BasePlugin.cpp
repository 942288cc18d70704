/*
 * Implements the processor's host-facing layer: bus rules, editor creation, the index-based host
 * parameter interface, state chunks and the user settings file. initialise maps host parameter
 * indices onto the plug-in's parameters. Changes travel through that map in both directions, and a
 * per-index flag keeps a value set by the host from being reported back as automation. State and
 * program data travel as XML wrapped into memory blocks, and are recognised by their root tag plus
 * an application attribute equal to the product name. The persistent editor is created separately;
 * host windows only wrap it.
 */
#include "framework/processor/BasePlugin.h"

#include "framework/gui/editor/BasePluginEditor.h"
#include "framework/platform/EditorDisplayErrors.h"

#include "framework/xml/XmlChunk.h"
#include "framework/xml/XmlFile.h"
#include "framework/xml/XmlRules.h"
#include "framework/processor/AudioProcessorEditorWrapper.h"

// The index-based parameter calls and notifications below are deprecated in JUCE's AudioProcessor,
// hence the suppressed warnings.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE("-Wdeprecated-declarations")

BasePlugin::BasePlugin()
    : juce::AudioProcessor(BusesProperties()
                               .withInput("Input", juce::AudioChannelSet::stereo(), true)
                               .withOutput("Output", juce::AudioChannelSet::stereo(), true))
{
    // Reserves room up to maxHostParameters, so mapHostParameters can add entries without
    // reallocating.
    hostParameters.ensureStorageAllocated(maxHostParameters);
    // Every flag starts at 0, meaning no write from the host is in progress.
    for (auto& flag : hostWriteFlags)
        flag.store(0);
    midiControl = std::make_unique<MidiControl>(parameters);

    parameters.loadFromResource("parameters.xml");
    events.loadFromResource("events.xml");
    // The built-in events are added after those loaded from the resource.
    events.addBuiltInEvents();
}

BasePlugin::~BasePlugin()
{
    // Under the VST3 or LV2 wrapper, when destruction comes from another thread, the message
    // manager lock is held for the whole teardown.
    const auto messageThreadHeld = holdMessageThreadForHostCall();
    cancelPendingUpdate();
    // The editor is deleted before the events, MIDI control and parameters are cleared.
    deletePersistentEditor();
    EditorDisplayErrors::editorDetached(this);
    events.clear();
    midiControl.reset();
    {
        const juce::ScopedLock locked(hostIndexMapLock);
        hostIndexMap.clear();
    }
    {
        const juce::ScopedLock locked(hostParametersLock);
        hostParameters.clear();
    }
    // The parameters go last, after both host tables that hold pointers into them are emptied.
    parameters.clear();
}

bool BasePlugin::isBusesLayoutSupported(const BusesLayout& layouts) const
{
    const auto input = layouts.getMainInputChannelSet();
    // Output must be stereo, and input either stereo or mono. For example, mono in with stereo out
    // is accepted, while stereo in with mono out is rejected.
    return layouts.getMainOutputChannelSet() == juce::AudioChannelSet::stereo() &&
           (input == juce::AudioChannelSet::stereo() || input == juce::AudioChannelSet::mono());
}

juce::AudioProcessorEditor* BasePlugin::createEditor()
{
    // Without a persistent editor, the host gets no editor window.
    if (editorComponent == nullptr)
        return nullptr;
    // The VST3 and LV2 wrappers put the editor's window on the host's display and take it down
    // again after the editor is gone, in hosts that need not handle X errors: the handler stays
    // until the plug-in goes. The VST 2.4 entry layer does this around its own editor calls.
    if (wrapperType == wrapperType_VST3 || wrapperType == wrapperType_LV2)
        EditorDisplayErrors::editorAttaching(this);
    // Each host window gets a new wrapper around the same persistent editor.
    return new AudioProcessorEditorWrapper(*this, *editorComponent);
}

//==============================================================================
void BasePlugin::initialise()
{
    // The map must exist before the listeners are attached, because parameterChanged looks up host
    // indices and drops changes it cannot map.
    mapHostParameters();
    parameters.addListenerToAll(this);
    afterInitialise();
}

BasePluginEditor* BasePlugin::createEditorComponent()
{
    return new BasePluginEditor(*this);
}

std::unique_ptr<juce::MessageManagerLock> BasePlugin::holdMessageThreadForHostCall() const
{
    // Returns no lock for other wrappers. It also returns none when no message manager exists, or
    // when the calling thread already is the message thread or holds its lock.
    if (wrapperType != wrapperType_VST3 && wrapperType != wrapperType_LV2)
        return nullptr;
    auto* messages = juce::MessageManager::getInstanceWithoutCreating();
    if (messages == nullptr || messages->isThisTheMessageThread() ||
        messages->currentThreadHasLockedMessageManager())
        return nullptr;
    return std::make_unique<juce::MessageManagerLock>();
}

void BasePlugin::deletePersistentEditor()
{
    // The timer is stopped before deletion, so no refresh tick reaches a half-destroyed editor.
    if (editorComponent != nullptr)
        editorComponent->stopTimer();
    editorComponent.reset();
}

void BasePlugin::setPluginLocation(const juce::File& pluginLibrary)
{
    pluginFile = pluginLibrary;
    pluginFolder = pluginLibrary.getParentDirectory();
    midiControl->setApplicationName(getProductName());
}

void BasePlugin::createPersistentEditor()
{
    editorComponent.reset(createEditorComponent());
    if (editorComponent != nullptr)
    {
        // setup runs before the timer starts, so the first refresh sees a set-up editor.
        editorComponent->setup();
        editorComponent->startTimer(BasePluginEditor::refreshIntervalMs);
    }
    // Every parameter is notified whether or not an editor was made, so current values reach all
    // listeners.
    parameters.notifyAll();
}

//==============================================================================
void BasePlugin::mapHostParameters()
{
    // Host index h maps to plug-in parameter h, up to maxHostParameters. For example, 10 host
    // parameters map indices 0 to 9 onto parameters 0 to 9.
    const int count = juce::jmin(getNumHostParameters(), maxHostParameters);
    {
        const juce::ScopedLock locked(hostParametersLock);
        hostParameters.clearQuick();
        // A null from getParameterByIndex is stored as it is. The getters then fall back to
        // fallbackValues for that index.
        for (int h = 0; h < count; ++h)
            hostParameters.add(parameters.getParameterByIndex(h));
    }
    // The two tables are filled one after the other under separate locks. Neither lock is taken
    // while the other is held anywhere in this file.
    const juce::ScopedLock locked(hostIndexMapLock);
    hostIndexMap.clear();
    for (int h = 0; h < count; ++h)
        hostIndexMap.set(h, h);
}

bool BasePlugin::findHostIndex(int parameterIndex, int& hostIndex) const
{
    const juce::ScopedLock locked(hostIndexMapLock);
    // An unmapped parameter returns false and leaves hostIndex untouched.
    if (!hostIndexMap.contains(parameterIndex))
        return false;
    hostIndex = hostIndexMap[parameterIndex];
    return true;
}

Parameter* BasePlugin::getHostParameter(int hostIndex) const
{
    const juce::ScopedLock locked(hostParametersLock);
    // juce::Array's operator[] returns null for an out-of-range index, so callers must handle a
    // null parameter.
    return hostParameters[hostIndex];
}

const juce::String BasePlugin::getParameterName(int hostIndex)
{
    if (!juce::isPositiveAndBelow(hostIndex, getNumHostParameters()))
        return {};
    if (auto* parameter = getHostParameter(hostIndex))
        return parameter->getName();
    // For example, host index 4 with no parameter is named "Parameter 5".
    return "Parameter " + juce::String(hostIndex + 1);
}

juce::String BasePlugin::getParameterName(int hostIndex, int maximumLength)
{
    return getParameterName(hostIndex).substring(0, maximumLength);
}

float BasePlugin::getParameter(int hostIndex)
{
    // The clamped count is the same bound mapHostParameters uses. It keeps the fallbackValues
    // index below maxHostParameters.
    if (!juce::isPositiveAndBelow(hostIndex, juce::jmin(getNumHostParameters(), maxHostParameters)))
        return 0.0f;
    if (auto* parameter = getHostParameter(hostIndex))
        return parameter->getNormalizedValue();
    // A host index with no parameter reports the last value the host set for it.
    return fallbackValues[static_cast<size_t>(hostIndex)];
}

const juce::String BasePlugin::getParameterText(int hostIndex)
{
    if (!juce::isPositiveAndBelow(hostIndex, juce::jmin(getNumHostParameters(), maxHostParameters)))
        return {};
    if (auto* parameter = getHostParameter(hostIndex))
        return getParameterTextForIndex(parameter->getIndex());
    // An unmapped index shows its stored number with 9 decimals; for example, 0.5 becomes
    // "0.500000000".
    return juce::String(fallbackValues[static_cast<size_t>(hostIndex)], 9);
}

juce::String BasePlugin::getParameterText(int hostIndex, int maximumLength)
{
    return getParameterText(hostIndex).substring(0, maximumLength);
}

void BasePlugin::setParameter(int hostIndex, float value)
{
    if (!juce::isPositiveAndBelow(hostIndex, juce::jmin(getNumHostParameters(), maxHostParameters)))
        return;

    const auto h = static_cast<size_t>(hostIndex);
    // The value is stored for every index, so an unmapped one can still be read back by
    // getParameter.
    fallbackValues[h] = value;
    if (auto* parameter = getHostParameter(hostIndex))
    {
        // The flag stops the change from being echoed back to the host as automation.
        hostWriteFlags[h].store(1);
        parameter->setNormalizedValue(value, true);
        hostWriteFlags[h].store(0);
    }
}

bool BasePlugin::isParameterAutomatable(int hostIndex) const
{
    // Every host index in range counts as automatable, whether mapped or not.
    return juce::isPositiveAndBelow(hostIndex, getNumHostParameters());
}

juce::String BasePlugin::getParameterTextForIndex(int parameterIndex)
{
    return parameters.getText(parameterIndex);
}

//==============================================================================
void BasePlugin::parameterChanged(Parameter* parameter)
{
    int hostIndex = 0;
    // Unmapped parameters, and host indices beyond the flag array, are not reported to the host.
    if (!findHostIndex(parameter->getIndex(), hostIndex) ||
        !juce::isPositiveAndBelow(hostIndex, maxHostParameters))
        return;
    if (hostWriteFlags[static_cast<size_t>(hostIndex)].load() == 0)
        sendParamChangeMessageToListeners(hostIndex, parameter->getNormalizedValue());
}

void BasePlugin::parameterGestureBegin(Parameter* parameter)
{
    int hostIndex = 0;
    // Gestures are forwarded for any mapped parameter, with no flag check.
    if (findHostIndex(parameter->getIndex(), hostIndex))
        beginParameterChangeGesture(hostIndex);
}

void BasePlugin::parameterGestureEnd(Parameter* parameter)
{
    int hostIndex = 0;
    if (findHostIndex(parameter->getIndex(), hostIndex))
        endParameterChangeGesture(hostIndex);
}

//==============================================================================
namespace
{
bool hasApplication(const juce::XmlElement& element, const juce::String& tag, const juce::String& application)
{
    // A match needs the tag and an application attribute equal to the product name, ignoring case.
    return XmlRules::hasTag(element, tag) && XmlRules::hasAttribute(element, "application") &&
           XmlRules::getAttribute(element, "application").equalsIgnoreCase(application);
}
} // namespace

bool BasePlugin::isStateXml(const juce::XmlElement& element) const
{
    return hasApplication(element, "PluginState", getProductName());
}

std::unique_ptr<juce::XmlElement> BasePlugin::createStateXml()
{
    auto state = std::make_unique<juce::XmlElement>("PluginState");
    state->setAttribute("application", getProductName());
    return state;
}

void BasePlugin::getStateInformation(juce::MemoryBlock& destination)
{
    if (auto state = createStateXml())
        XmlChunk::wrap(*state, destination);
}

void BasePlugin::setStateInformation(const void* data, int sizeInBytes)
{
    // Data that does not unwrap is ignored. The message thread is held only while the state loads.
    if (auto state = XmlChunk::unwrap(data, sizeInBytes))
    {
        const auto messageThreadHeld = holdMessageThreadForHostCall();
        loadStateXml(*state);
    }
}

void BasePlugin::getCurrentProgramStateInformation(juce::MemoryBlock& destination)
{
    if (auto program = createCurrentProgramXml())
        XmlChunk::wrap(*program, destination);
}

void BasePlugin::setCurrentProgramStateInformation(const void* data, int sizeInBytes)
{
    // Unlike setStateInformation, loading a program takes no message manager lock.
    if (auto program = XmlChunk::unwrap(data, sizeInBytes))
        loadCurrentProgramXml(*program);
}

//==============================================================================
juce::File BasePlugin::getUserSettingsFile() const
{
    // The file sits beside the plug-in library and is named after the product; for example,
    // product X gives "X.ini".
    return pluginFolder.getChildFile(getProductName() + ".ini");
}

bool BasePlugin::isUserSettingsXml(const juce::XmlElement& element) const
{
    return hasApplication(element, "UserSettings", getProductName());
}

void BasePlugin::readUserSettingsFile()
{
    // A default-constructed folder means no location is known, and nothing is read.
    if (pluginFolder == juce::File())
        return;
    if (auto settings = XmlFile::read(getUserSettingsFile()))
        if (isUserSettingsXml(*settings))
            loadUserSettingsXml(*settings);
}

bool BasePlugin::writeUserSettingsFile()
{
    auto settings = createUserSettings();
    // Returns false when there are no settings or no folder. Otherwise it returns the result of
    // the atomic write.
    if (settings == nullptr || pluginFolder == juce::File())
        return false;
    return XmlFile::writeAtomically(*settings, getUserSettingsFile());
}

std::unique_ptr<juce::XmlElement> BasePlugin::createUserSettings()
{
    // The root carries the tag and application attribute that isUserSettingsXml checks when
    // reading.
    auto settings = std::make_unique<juce::XmlElement>("UserSettings");
    settings->setAttribute("application", getProductName());
    return settings;
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
