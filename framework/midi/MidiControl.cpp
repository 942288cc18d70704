/*
 * Keeps a 128-entry table from MIDI controller number to parameter and applies incoming control
 * changes to the mapped parameters. Every access to the table, the learn state and the pending
 * flags goes through the one reentrant lock. Learn mode pairs the most recent parameter movement
 * with the most recent controller movement, through tryLearnAssignment(). Changes are reported by
 * setting a pending flag and triggering one async round. handleAsyncUpdate() then calls listeners
 * for each kind of change. Maps are read from and written to XML, with parameters looked up by
 * name.
 */
#include "framework/midi/MidiControl.h"
#include "framework/xml/XmlFile.h"
#include "framework/xml/XmlRules.h"

#include <algorithm>

namespace
{
const char* const mapTag = "MidiControlMap";
const char* const olderMapTag = "MidiCCMap";
const char* const assignTag = "assign";
} // namespace

// The parameter manager is used only to resolve the "param" names in map XML.
MidiControl::MidiControl(ParameterManager& parameterSet) : parameters(parameterSet) {}

MidiControl::~MidiControl()
{
    stopAsyncUpdates();
}

void MidiControl::setApplicationName(const juce::String& name)
{
    const juce::ScopedLock locked(lock);
    applicationName = name;
}

juce::String MidiControl::getApplicationName() const
{
    const juce::ScopedLock locked(lock);
    return applicationName;
}

void MidiControl::addListener(Listener* listener)
{
    if (listener == nullptr)
        return;
    const juce::ScopedLock locked(lock);
    listeners.addIfNotAlreadyThere(listener);
}

void MidiControl::removeListener(Listener* listener)
{
    const juce::ScopedLock locked(lock);
    listeners.removeFirstMatchingValue(listener);
}

template <typename Callback> void MidiControl::callListeners(Callback callback)
{
    // Iterates backwards and reads entries through juce::Array's operator[], which yields nullptr
    // past the end. A listener that removes itself during a callback therefore cannot cause an
    // out-of-range access.
    for (int i = listeners.size(); --i >= 0;)
        if (auto* listener = listeners[i])
            callback(*listener);
}

void MidiControl::post(bool& flag)
{
    // The caller holds the lock. Several posts before the round runs collapse into one callback
    // per flag.
    flag = true;
    triggerAsyncUpdate();
}

void MidiControl::handleAsyncUpdate()
{
    // Flags are taken and cleared first, so a trigger arriving during the callbacks gets its
    // own round instead of being wiped out.
    bool mapChanged = false, learnChanged = false, moved = false;
    {
        const juce::ScopedLock locked(lock);
        std::swap(mapChanged, mapChangedPending);
        std::swap(learnChanged, learnStatePending);
        std::swap(moved, controllerMovedPending);
    }
    // Listeners run outside the lock, always in this order: map, then learn state, then controller
    // movement.
    if (mapChanged)
        callListeners([this](Listener& listener) { listener.midiMapChanged(this); });
    if (learnChanged)
        callListeners([this](Listener& listener) { listener.learnStateChanged(this); });
    if (moved)
        callListeners([this](Listener& listener) { listener.controllerMoved(this); });
}

//==============================================================================
void MidiControl::handleMidiMessage(const juce::MidiMessage& message)
{
    // Only three-byte control changes are handled: an upper status nibble of 0xB0, on any of the
    // 16 channels.
    if (message.getRawDataSize() < 3)
        return;
    const juce::uint8* data = message.getRawData();
    if ((data[0] & 0xf0) != 0xb0)
        return;
    // Masking keeps both numbers in 0..127, so the map index below is always in range.
    const int controller = data[1] & 0x7f;
    const int value = data[2] & 0x7f;

    // Held while the parameter is set, so its listeners (the processor lock among them) run
    // inside it and the map cannot change under the change.
    const juce::ScopedLock locked(lock);
    // learnControllerMoved() takes the lock again. juce::CriticalSection is reentrant, so this
    // does not deadlock.
    if (learnMode)
        learnControllerMoved(controller);
    if (auto* parameter = map[static_cast<size_t>(controller)])
    {
        // Example: a value of 64 gives about 0.5039, and 127 gives 1.0.
        parameter->setNormalizedValue(static_cast<float>(value) * controllerValueScale, true);
        lastMovedParameter = parameter;
        post(controllerMovedPending);
    }
}

//==============================================================================
void MidiControl::setLearnMode(bool on)
{
    const juce::ScopedLock locked(lock);
    // Setting the current state again is ignored. Turning the mode on or off clears the pair, and
    // listeners are called at once, under the lock, rather than posted.
    if (on == learnMode)
        return;
    learnMode = on;
    resetLearnState();
    callListeners([this](Listener& listener) { listener.learnStateChanged(this); });
}

bool MidiControl::isLearnMode() const
{
    const juce::ScopedLock locked(lock);
    return learnMode;
}

// The caller holds the lock. -1 means no controller.
void MidiControl::resetLearnState()
{
    learnParameter = nullptr;
    learnController = -1;
}

void MidiControl::setLearnPair(int controller)
{
    const juce::ScopedLock locked(lock);
    if (!learnMode || !isController(controller))
        return;
    learnController = controller;
    // The parameter may be nullptr for a free controller. The status text then reads "is free".
    learnParameter = map[static_cast<size_t>(controller)];
    post(learnStatePending);
}

void MidiControl::learnParameterMoved(Parameter* parameter)
{
    // Moving the same parameter again while it is already the learn parameter changes nothing.
    if (parameter == nullptr || !parameter->isAutomatable())
        return;
    const juce::ScopedLock locked(lock);
    if (!learnMode || parameter == learnParameter)
        return;
    // With no controller waiting, or with a complete pair already shown, the parameter brings
    // along its own current controller, or -1. Example: CC 20 moved while free leaves (20,
    // nullptr). Moving P next keeps 20, and tryLearnAssignment assigns 20 to P.
    if (learnController == -1 || learnParameter != nullptr)
        learnController = getControllerOf(parameter);
    learnParameter = parameter;
    tryLearnAssignment();
}

void MidiControl::learnControllerMoved(int controller)
{
    if (!isController(controller))
        return;
    const juce::ScopedLock locked(lock);
    if (!learnMode || controller == learnController)
        return;
    // A controller that already drives a parameter is shown with its owner, even while another
    // parameter waits: pairing it with the waiting one would claim an assignment that does not
    // exist. The waiting parameter is moved again to resume.
    auto* owner = map[static_cast<size_t>(controller)];
    // Only the case of a waiting parameter, no controller and a free controller keeps the
    // parameter. Every other case shows the controller's owner, which may be nullptr.
    if (learnParameter == nullptr || learnController != -1 || owner != nullptr)
        learnParameter = owner;
    learnController = controller;
    tryLearnAssignment();
}

void MidiControl::tryLearnAssignment()
{
    // Only a free controller is assigned. An occupied one is only shown. The learn state is posted
    // in both cases.
    if (learnController != -1 && learnParameter != nullptr &&
        map[static_cast<size_t>(learnController)] == nullptr)
        assign(learnController, learnParameter, true);
    post(learnStatePending);
}

Parameter* MidiControl::getLearnParameter() const
{
    const juce::ScopedLock locked(lock);
    return learnParameter;
}

int MidiControl::getLearnController() const
{
    const juce::ScopedLock locked(lock);
    return learnController;
}

juce::String MidiControl::getLearnStatusText() const
{
    const juce::ScopedLock locked(lock);
    if (!learnMode)
        return {};
    // There are four texts: nothing yet, a parameter waiting, a controller waiting, or a pair. The
    // pair text is shown both for a new assignment and for an existing one.
    if (learnController == -1)
        return learnParameter == nullptr ? juce::String("Waiting for a controller or parameter movement...")
                                         : "'" + learnParameter->getName() +
                                               "' parameter is free. Waiting for a free controller now...";

    const juce::String controller = "CC# " + juce::String(learnController);
    return learnParameter == nullptr
               ? controller + " is free. Waiting for a parameter now..."
               : controller + " is assigned to parameter '" + learnParameter->getName() + "'.";
}

//==============================================================================
void MidiControl::place(Map& entries, int controller, Parameter* parameter)
{
    // Clears every other entry holding the parameter, which keeps each parameter in at most one
    // entry. Example: P at CC 7, then place(20, P), leaves 7 empty and 20 holding P. nullptr never
    // clears other entries. The callers update assignedCount.
    if (parameter != nullptr)
        for (auto& entry : entries)
            if (entry == parameter)
                entry = nullptr;
    entries[static_cast<size_t>(controller)] = parameter;
}

int MidiControl::countAssigned(const Map& entries)
{
    return static_cast<int>(
        std::count_if(entries.begin(), entries.end(), [](Parameter* p) { return p != nullptr; }));
}

void MidiControl::assign(int controller, Parameter* parameter, bool notify)
{
    if (!isController(controller) || (parameter != nullptr && !parameter->isAutomatable()))
        return;
    const juce::ScopedLock locked(lock);
    if (map[static_cast<size_t>(controller)] == parameter)
        return;
    place(map, controller, parameter);
    // The count is recounted rather than incremented, because moving a parameter frees another
    // entry: the count stays the same when P moves from 7 to 20.
    assignedCount = countAssigned(map);
    // With notify false the map changes silently.
    if (notify)
        post(mapChangedPending);
}

void MidiControl::unassign(int controller)
{
    if (!isController(controller))
        return;
    const juce::ScopedLock locked(lock);
    auto& entry = map[static_cast<size_t>(controller)];
    if (entry != nullptr)
    {
        entry = nullptr;
        // Exactly one entry was cleared, so decrementing matches a recount.
        --assignedCount;
        post(mapChangedPending);
    }
    // The learn state is reset in learn mode even when the entry was already empty.
    if (learnMode)
    {
        resetLearnState();
        post(learnStatePending);
    }
}

void MidiControl::clearAll()
{
    const juce::ScopedLock locked(lock);
    map.fill(nullptr);
    assignedCount = 0;
    // Posted even when the map was already empty.
    post(mapChangedPending);
    // As with unassign: a learn state shown with a now removed assignment would be stale.
    if (learnMode)
    {
        resetLearnState();
        post(learnStatePending);
    }
}

int MidiControl::getControllerOf(const Parameter* parameter) const
{
    if (parameter == nullptr)
        return -1;
    const juce::ScopedLock locked(lock);
    // Returns the lowest matching controller. By the invariant of place(), there is at most one.
    for (int c = 0; c < numControllers; ++c)
        if (map[static_cast<size_t>(c)] == parameter)
            return c;
    return -1;
}

Parameter* MidiControl::getParameterOf(int controller) const
{
    if (!isController(controller))
        return nullptr;
    const juce::ScopedLock locked(lock);
    return map[static_cast<size_t>(controller)];
}

int MidiControl::getAssignedCount() const
{
    const juce::ScopedLock locked(lock);
    return assignedCount;
}

Parameter* MidiControl::getLastMovedParameter() const
{
    const juce::ScopedLock locked(lock);
    return lastMovedParameter;
}

//==============================================================================
bool MidiControl::isMapElement(const juce::XmlElement& element) const
{
    return XmlRules::hasTag(element, mapTag) || XmlRules::hasTag(element, olderMapTag);
}

bool MidiControl::isCompatibleMap(const juce::XmlElement& element) const
{
    if (!isMapElement(element))
        return false;
    const juce::String application = getApplicationName();
    // An empty application name accepts any map. Otherwise either the "name" or the "application"
    // attribute must match, ignoring case.
    return application.isEmpty() || XmlRules::getAttribute(element, "name").equalsIgnoreCase(application) ||
           XmlRules::getAttribute(element, "application").equalsIgnoreCase(application);
}

MidiControl::Map MidiControl::readMap(const juce::XmlElement& element) const
{
    Map loaded{};
    for (auto* child : element.getChildIterator())
    {
        if (!XmlRules::hasTag(*child, assignTag))
            continue;
        // Unknown names, parameters that are not automatable and out-of-range CC numbers are
        // skipped. A missing CC attribute reads as 0. Later entries win: a repeated parameter
        // moves, and a repeated CC is overwritten.
        auto* parameter = parameters.getParameterByName(XmlRules::getAttribute(*child, "param"));
        if (parameter == nullptr || !parameter->isAutomatable())
            continue;
        const int controller = XmlRules::getIntAttribute(*child, "CC", 0);
        if (isController(controller))
            place(loaded, controller, parameter);
    }
    return loaded;
}

void MidiControl::loadMap(const juce::XmlElement& element)
{
    // Leaves learn mode before loading, which notifies listeners at once if learn mode was on. The
    // compatibility check and the parsing run outside the lock; getApplicationName() locks for
    // itself.
    setLearnMode(false);
    // Read aside and swapped in at once: the audio thread never sees a half-loaded map.
    const Map loaded = isCompatibleMap(element) ? readMap(element) : Map{};
    const juce::ScopedLock locked(lock);
    map = loaded;
    assignedCount = countAssigned(map);
    post(mapChangedPending);
}

std::unique_ptr<juce::XmlElement> MidiControl::createMapXml() const
{
    // Copies the map under the lock, then builds the XML without holding it.
    Map snapshot{};
    {
        const juce::ScopedLock locked(lock);
        snapshot = map;
    }
    auto xml = std::make_unique<juce::XmlElement>(mapTag);
    // Written as "name", which isCompatibleMap() accepts together with "application".
    xml->setAttribute("name", getApplicationName());
    for (int c = 0; c < numControllers; ++c)
        if (auto* parameter = snapshot[static_cast<size_t>(c)])
        {
            auto* child = xml->createNewChildElement(assignTag);
            child->setAttribute("CC", c);
            child->setAttribute("param", parameter->getName());
        }
    return xml;
}

bool MidiControl::loadMapFile(const juce::File& file)
{
    if (!file.existsAsFile())
        return false;
    // An existing file that cannot be read as XML returns false and leaves the map alone. XML of
    // another kind still loads, as an empty map.
    auto xml = XmlFile::read(file);
    if (xml == nullptr)
        return false;
    loadMap(*xml);
    return true;
}

bool MidiControl::saveMapFile(const juce::File& file) const
{
    return XmlFile::writeAtomically(*createMapXml(), file);
}

juce::String MidiControl::getMapFileExtension(const juce::String& productCode)
{
    return "." + productCode.toLowerCase() + "ccmap";
}

juce::String MidiControl::getMapFileWildcard(const juce::String& productCode)
{
    // Example for "KV": "*.kvccmap;*.kvc".
    return "*" + getMapFileExtension(productCode) + ";*." + productCode.toLowerCase() + "c";
}

bool MidiControl::loadUserMap()
{
    // A relative path is refused, as is an unset one.
    if (!useUserMap || !juce::File::isAbsolutePath(userMapFile))
        return false;
    return loadMapFile(juce::File(userMapFile));
}
