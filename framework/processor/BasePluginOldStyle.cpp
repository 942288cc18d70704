/*
 * The preset manager layer on top of BasePlugin. It keeps a PresetBank of numPresetSlots slots in
 * groups, a cached list of the presetable parameters (indices 0 to numPresetParams-1), and two
 * extra parameters that publish the current slot's number and name. Start-up goes through
 * initialise, which ends in setupPresets, where the bank is filled from a file or a resource and
 * the current slot is applied. A preset change stores the atomic currentPreset first and then
 * either calls applyCurrentPreset, which pushes bank values into the parameters and tells the
 * listeners, or hands over to the PresetChanger in the silent changing type. Edits come back
 * through parameterChanged, and preset and bank files are XML documents that file loads check
 * before touching the bank.
 */
#include "framework/processor/BasePluginOldStyle.h"

#include "framework/presets/PresetXml.h"
#include "framework/xml/XmlFile.h"
#include "framework/resources/Resources.h"
#include "framework/xml/XmlRules.h"

// The bank, the default preset and the copy buffer each hold one value per presetable parameter;
// numStateParams is given the same count as numPresetParams.
BasePluginOldStyle::BasePluginOldStyle(int numPresetableParameters, int numOtherParameters)
    : numPresetParams(numPresetableParameters), numStateParams(numPresetableParameters),
      numNotPresetableParams(numOtherParameters), bank(numPresetableParameters),
      defaultPreset(numPresetableParameters), copyBuffer(numPresetableParameters)
{
    auto& set = getParameterSet();
    presetNumberParameter = new IntParameter(ParameterManager::currentPresetNumberIndex,
                                             "Current Preset Number", false, 0, numPresetSlots - 1, 0);
    presetNameParameter =
        new StringParameter(ParameterManager::currentPresetNameIndex, "Current Preset Name", false, {});
    // If the set refuses a new preset parameter, the pointer switches to whatever parameter the
    // set already holds at that index.
    if (!set.add(presetNumberParameter))
        presetNumberParameter = set.getParameterByIndex(ParameterManager::currentPresetNumberIndex);
    if (!set.add(presetNameParameter))
        presetNameParameter = set.getParameterByIndex(ParameterManager::currentPresetNameIndex);

    presetParameters.ensureStorageAllocated(numPresetParams);
    for (int i = 0; i < numPresetParams; ++i)
    {
        // A missing index caches nullptr, and every later loop over presetParameters skips null
        // entries. The default preset starts from the parameters' values at construction, until a
        // default preset resource replaces them.
        auto* parameter = set.getParameterByIndex(i);
        presetParameters.add(parameter);
        defaultPreset.setValue(i, parameter != nullptr ? parameter->getNormalizedValue() : 0.0f);
    }
}

BasePluginOldStyle::~BasePluginOldStyle()
{
    // The changer and the listeners are not owned; only the pointers are dropped.
    presetChanger = nullptr;
    presetListeners.clear();
}

void BasePluginOldStyle::initialise()
{
    // Order matters: loadUserSettings runs before setupPresets, which reads defaultPresetsMode and
    // userDefinedPresetsFile.
    mapHostParameters();
    recentDirectory = juce::File::getSpecialLocation(juce::File::userHomeDirectory);
    getParameterSet().addListenerToAll(this);
    loadUserSettings();
    afterInitialise();
    setupPresets();
}

void BasePluginOldStyle::setupPresets()
{
    // Loaded first because clearPresets, and bankFromXml through it, fill the slots from
    // defaultPreset.
    loadDefaultPresetResource("default" + getPresetFileExtension());

    // Cleared mode empties the bank. The user's bank file is used only in user-defined mode when
    // the file is set, exists and is accepted. Every other case, such as factory mode or a user
    // file that was deleted, falls back to the factory bank resource.
    if (defaultPresetsMode == clearedPresets)
        clearPresets();
    else if (defaultPresetsMode != userDefinedPresets || userDefinedPresetsFile == juce::File() ||
             !userDefinedPresetsFile.existsAsFile() || !loadBankFile(userDefinedPresetsFile))
        loadBankResource("default" + getBankFileExtension());

    // In cleared mode this is the only apply; after a bank load, which already applied the slot,
    // it runs once more.
    applyIfCurrentIsValid();

    // Parameters kept outside the presets are announced once more with their own values.
    auto& set = getParameterSet();
    // Assumes the non-presetable parameters follow the presetable ones directly in index order.
    for (int i = numPresetParams; i < numPresetParams + numNotPresetableParams; ++i)
        if (auto* parameter = set.getParameterByIndex(i))
        {
            const float value = parameter->getNormalizedValue();
            parameter->setNormalizedValue(value, true);
        }
}

void BasePluginOldStyle::addPresetManagerListener(PresetManagerListener* listener)
{
    // Null is ignored and a listener already in the list is not added twice.
    if (listener != nullptr)
        presetListeners.addIfNotAlreadyThere(listener);
}

//==============================================================================
void BasePluginOldStyle::handleEvent(int eventId)
{
    // Unknown event ids are ignored. storeCurrentPreset writes into the current slot in either
    // storing mode.
    switch (eventId)
    {
    case EventsMap::selectNextPreset:
        selectNextPreset();
        break;
    case EventsMap::selectPreviousPreset:
        selectPreviousPreset();
        break;
    case EventsMap::copyCurrentPreset:
        copyCurrentPreset();
        break;
    case EventsMap::pasteCopiedPreset:
        pasteCopiedPreset();
        break;
    case EventsMap::storeCurrentPreset:
        storeParametersToPreset(currentPreset.load());
        break;
    default:
        break;
    }
}

void BasePluginOldStyle::parameterChanged(Parameter* parameter)
{
    const int index = parameter->getIndex();
    // The preset number parameter has no branch here, so changing it selects no preset by this
    // route.
    if (index == ParameterManager::currentPresetNameIndex)
    {
        // The name display renames presets through this parameter; it never reaches the host.
        bank.setPresetName(currentPreset.load(), parameter->getText());
        return;
    }
    // Only automatic storing writes edits into the bank. For example, with slot 7 current, setting
    // parameter 3 to 0.5 makes slot 7's value 3 equal 0.5. In on-demand mode the bank keeps its
    // value until the preset is stored.
    if (storingMode.load() == automaticStoring && juce::isPositiveAndBelow(index, numPresetParams))
        bank.setValue(currentPreset.load(), index, parameter->getNormalizedValue());
    BasePlugin::parameterChanged(parameter);
}

//==============================================================================
void BasePluginOldStyle::publishCurrentPreset(bool notify)
{
    const int slot = currentPreset.load();
    if (presetNumberParameter != nullptr)
        presetNumberParameter->setIntValue(slot, notify);
    if (presetNameParameter != nullptr)
        presetNameParameter->setText(bank.getPresetName(slot), notify);
}

void BasePluginOldStyle::selectPreset(int slot, bool notify)
{
    // Out-of-range slots are ignored.
    if (!juce::isPositiveAndBelow(slot, numPresetSlots))
        return;
    currentPreset.store(slot);
    publishCurrentPreset(notify);
}

void BasePluginOldStyle::changePresetTo(int slot)
{
    // A request for the current slot does nothing, and so does one out of range; there is no
    // wrap-around, so next on the last slot and previous on slot 0 do nothing.
    if (slot == currentPreset.load() || !juce::isPositiveAndBelow(slot, numPresetSlots))
        return;
    // Stored before the change is started, so that the changer or applyCurrentPreset reads the new
    // slot. The silent type without a changer falls back to applying at once.
    currentPreset.store(slot);
    if (changingType.load() == silentChanging && presetChanger != nullptr)
        presetChanger->changePreset();
    else
        applyCurrentPreset();
}

void BasePluginOldStyle::selectNextPreset()
{
    changePresetTo(currentPreset.load() + 1);
}

void BasePluginOldStyle::selectPreviousPreset()
{
    changePresetTo(currentPreset.load() - 1);
}

void BasePluginOldStyle::selectPresetFromProgramChange(int number)
{
    // Unlike changePresetTo there is no same-slot check, so repeating the current program
    // re-applies the slot and replaces any unstored edits with the bank's values.
    if (!juce::isPositiveAndBelow(number, numPresetSlots))
        return;
    currentPreset.store(number);
    if (changingType.load() == silentChanging && presetChanger != nullptr)
        presetChanger->changePreset();
    else
        applyCurrentPreset();
}

void BasePluginOldStyle::applyCurrentPreset()
{
    const int slot = currentPreset.load();
    // Parameters are set first and the preset parameters next, so listeners, told last in reverse
    // order of adding, see the new slot complete.
    for (int i = 0; i < numPresetParams; ++i)
        if (auto* parameter = presetParameters.getUnchecked(i))
            parameter->setNormalizedValue(bank.getValue(slot, i), true);

    publishCurrentPreset(true);

    for (int i = presetListeners.size(); --i >= 0;)
        presetListeners.getUnchecked(i)->presetChanged();
}

void BasePluginOldStyle::applyIfCurrentIsValid()
{
    if (juce::isPositiveAndBelow(currentPreset.load(), numPresetSlots))
        applyCurrentPreset();
}

//==============================================================================
juce::String BasePluginOldStyle::getPresetName(int slot) const
{
    return bank.getPresetName(slot);
}

void BasePluginOldStyle::setPresetName(int slot, const juce::String& name)
{
    // The name parameter is updated only when the bank accepts the name and the slot is the
    // current one.
    if (!bank.setPresetName(slot, name))
        return;
    if (slot == currentPreset.load() && presetNameParameter != nullptr)
        presetNameParameter->setText(name, true);
}

float BasePluginOldStyle::getPresetValue(int slot, int parameterIndex) const
{
    return bank.getValue(slot, parameterIndex);
}

Preset BasePluginOldStyle::getPreset(int slot) const
{
    // Starts with an empty name; copyPresetTo fills in the slot's name and values.
    Preset preset(numPresetParams, {});
    bank.copyPresetTo(slot, preset);
    return preset;
}

Preset BasePluginOldStyle::getCurrentPresetAsHeard() const
{
    Preset preset(numPresetParams, bank.getPresetName(currentPreset.load()));
    for (int i = 0; i < numPresetParams; ++i)
        if (auto* parameter = presetParameters.getUnchecked(i))
            preset.setValue(i, parameter->getNormalizedValue());
    return preset;
}

void BasePluginOldStyle::storeParametersToPreset(int slot)
{
    // Out-of-range slots are ignored; a null parameter leaves that bank value as it was.
    if (!juce::isPositiveAndBelow(slot, numPresetSlots))
        return;
    for (int i = 0; i < numPresetParams; ++i)
        if (auto* parameter = presetParameters.getUnchecked(i))
            bank.setValue(slot, i, parameter->getNormalizedValue());
}

void BasePluginOldStyle::copyCurrentPreset()
{
    // Copies the parameters rather than the bank, so unstored edits are included. A slot named
    // "Lead" gives the copy the name "Lead_copy".
    copyBuffer.setName(bank.getPresetName(currentPreset.load()) + "_copy");
    for (int i = 0; i < numPresetParams; ++i)
        if (auto* parameter = presetParameters.getUnchecked(i))
            copyBuffer.setValue(i, parameter->getNormalizedValue());
    copyValid = true;
}

void BasePluginOldStyle::pasteCopiedPreset()
{
    // Without an earlier copy, paste does nothing.
    if (!copyValid)
        return;
    for (int i = 0; i < numPresetParams; ++i)
        if (auto* parameter = presetParameters.getUnchecked(i))
            parameter->setNormalizedValue(copyBuffer.getValue(i), true);
    // The paste is stored into the current slot in either storing mode. Applying again then
    // republishes the number and name and tells the listeners.
    bank.setPresetName(currentPreset.load(), copyBuffer.getName());
    storeParametersToPreset(currentPreset.load());
    applyIfCurrentIsValid();
}

//==============================================================================
void BasePluginOldStyle::reselectRecord(const Preset* record)
{
    // If the record is no longer found, currentPreset keeps its old index. The preset parameters
    // are updated without notification.
    const int position = bank.indexOfRecord(record);
    if (position >= 0)
        selectPreset(position, false);
}

void BasePluginOldStyle::addGroup(int group)
{
    // Inserts an empty group named "New Group" at position group.
    bank.insertGroup(group, "New Group", 0);
}

void BasePluginOldStyle::removeGroup(int group)
{
    bank.removeGroup(group);
}

void BasePluginOldStyle::movePreset(int from, int to, int fromGroup, int toGroup)
{
    // The current slot's record is remembered before the move and located again afterwards, so
    // currentPreset follows the preset rather than the slot number. The same is done for
    // movePresets and moveGroup.
    const Preset* current = bank.getRecord(currentPreset.load());
    if (bank.movePreset(from, to, fromGroup, toGroup))
        reselectRecord(current);
}

void BasePluginOldStyle::movePresets(int toGroup, int fromGroup, const juce::SparseSet<int>& selection)
{
    const Preset* current = bank.getRecord(currentPreset.load());
    if (bank.movePresets(toGroup, fromGroup, selection))
        reselectRecord(current);
}

void BasePluginOldStyle::moveGroup(int from, int to)
{
    const Preset* current = bank.getRecord(currentPreset.load());
    if (bank.moveGroup(from, to))
        reselectRecord(current);
}

//==============================================================================
void BasePluginOldStyle::setStoringMode(int mode)
{
    // Values other than the two modes are ignored; switching to on-demand leaves the bank as it
    // is.
    if (mode != automaticStoring && mode != onDemandStoring)
        return;
    storingMode.store(mode);
    if (mode == automaticStoring)
        storeParametersToPreset(currentPreset.load());
}

void BasePluginOldStyle::setChangingType(int type)
{
    if (type == normalChanging || type == silentChanging)
        changingType.store(type);
}

void BasePluginOldStyle::setDefaultPresetsMode(int mode)
{
    // Only the values 0 to 2 are accepted; unlike the two modes above, this one is not atomic.
    if (mode >= factoryPresets && mode <= userDefinedPresets)
        defaultPresetsMode = mode;
}

//==============================================================================
int BasePluginOldStyle::findPresetParameterIndex(const juce::String& name) const
{
    // The first exact, case-sensitive match wins.
    for (int i = 0; i < numPresetParams; ++i)
        if (auto* parameter = presetParameters.getUnchecked(i))
            if (parameter->getName() == name)
                return i;
    return -1;
}

juce::String BasePluginOldStyle::getPresetParameterName(int index) const
{
    // juce::Array's operator[] gives nullptr for an index out of range, which yields an empty
    // name.
    auto* parameter = presetParameters[index];
    return parameter != nullptr ? parameter->getName() : juce::String();
}

bool BasePluginOldStyle::isPresetXml(const juce::XmlElement& element) const
{
    // Presets must name this product, compared without case; groups and banks are recognised by
    // tag alone.
    return XmlRules::hasTag(element, "Preset") &&
           XmlRules::getAttribute(element, "application").equalsIgnoreCase(getProductName());
}

bool BasePluginOldStyle::isPresetGroupXml(const juce::XmlElement& element) const
{
    return XmlRules::hasTag(element, "PresetGroup");
}

bool BasePluginOldStyle::isPresetBankXml(const juce::XmlElement& element) const
{
    return XmlRules::hasTag(element, "PresetBank");
}

void BasePluginOldStyle::readPresetParams(const juce::XmlElement& element, Preset& preset,
                                          const std::function<int(const juce::String&)>& indexOfName,
                                          const std::function<float(int, const juce::String&)>& convert) const
{
    PresetXml::forEachParam(element,
                            [&](const juce::String& name, const juce::String& value)
                            {
                                // Unknown names give -1 and are skipped along with indices beyond
                                // the preset. Parameters absent from the document keep the values
                                // the preset already had.
                                const int index = indexOfName(name);
                                if (juce::isPositiveAndBelow(index, preset.getCount()))
                                    preset.setValue(index, convert(index, value));
                            });
}

void BasePluginOldStyle::presetFromXml(const juce::XmlElement& element, Preset& preset) const
{
    if (!isPresetXml(element))
        return;
    // Without a name attribute the preset is named "unnamed". Text that is not a number parses as
    // 0, and values are not clamped.
    preset.setName(XmlRules::getAttribute(element, "name", "unnamed"));
    readPresetParams(
        element, preset, [this](const juce::String& name) { return findPresetParameterIndex(name); },
        [](int, const juce::String& value) { return static_cast<float>(value.getDoubleValue()); });
}

void BasePluginOldStyle::loadPresetXml(const juce::XmlElement& element, int slot)
{
    // Out-of-range slots are ignored. Starting from the slot's own contents means values missing
    // in the document keep the slot's values, and a document that is not a preset writes the slot
    // back unchanged.
    if (!juce::isPositiveAndBelow(slot, numPresetSlots))
        return;
    // Read into a copy so the slot changes in one locked access.
    Preset preset = getPreset(slot);
    presetFromXml(element, preset);
    bank.copyPresetFrom(slot, preset);
}

std::unique_ptr<juce::XmlElement> BasePluginOldStyle::presetToXml(const Preset& preset) const
{
    return PresetXml::createPresetElement(preset, getProductName(), 0,
                                          [this](int index) { return getPresetParameterName(index); });
}

std::unique_ptr<juce::XmlElement> BasePluginOldStyle::createPresetXml(int slot) const
{
    return presetToXml(getPreset(slot));
}

void BasePluginOldStyle::clearPresets()
{
    bank.reset(defaultPreset);
}

void BasePluginOldStyle::bankFromXml(const juce::XmlElement& element)
{
    if (!isPresetBankXml(element))
        return;

    // clearPresets resets every slot to the default preset first, so slots the document does not
    // fill keep default values. The groups it leaves are then removed and rebuilt from the
    // document.
    clearPresets();
    bank.removeAllGroups();
    bank.setBankName(XmlRules::getAttribute(element, "name", "Preset Bank"));

    // Slots are numbered across groups in document order. A group's size counts only the presets
    // it accepted, and unnamed groups get 1-based names such as "group 2".
    int slot = 0;
    for (auto* groupElement : element.getChildIterator())
    {
        if (!isPresetGroupXml(*groupElement))
            continue;

        const int group = bank.getNumGroups();
        bank.appendGroup(XmlRules::getAttribute(*groupElement, "name", "group " + juce::String(group + 1)),
                         0);
        for (auto* presetElement : groupElement->getChildIterator())
        {
            // Once every slot is used, later presets are dropped, but later groups are still
            // appended with size 0.
            if (slot >= numPresetSlots)
                break;
            if (!isPresetXml(*presetElement))
                continue;
            loadPresetXml(*presetElement, slot++);
            bank.setGroupSize(group, bank.getGroupSize(group) + 1);
        }
    }

    // Leftover slots are collected into a last group. For example, groups of 3 and 2 presets fill
    // slots 0 to 4, and "Not used" holds numPresetSlots - 5 slots.
    if (slot < numPresetSlots)
        bank.appendGroup("Not used", numPresetSlots - slot);
}

std::unique_ptr<juce::XmlElement> BasePluginOldStyle::bankToXml() const
{
    auto element = std::make_unique<juce::XmlElement>("PresetBank");
    element->setAttribute("name", bank.getBankName());

    const int numGroups = bank.getNumGroups();
    for (int g = 0; g < numGroups; ++g)
    {
        auto* groupElement = element->createNewChildElement("PresetGroup");
        groupElement->setAttribute("name", bank.getGroupName(g));
        const int start = bank.getGroupStart(g);
        const int size = bank.getGroupSize(g);
        // An empty group is written as an empty PresetGroup, and bankFromXml reads it back as a
        // group of size 0.
        for (int slot = start; slot < start + size && slot < numPresetSlots; ++slot)
            groupElement->addChildElement(createPresetXml(slot).release());
    }
    return element;
}

//==============================================================================
juce::String BasePluginOldStyle::getWildcards(const juce::String& extension, int numLegacy,
                                              const std::function<juce::String(int)>& legacyExtension) const
{
    // With no legacy extensions the result is just "*" plus the extension; each legacy extension
    // adds "; *" plus that extension.
    juce::String wildcards = "*" + extension;
    for (int i = 0; i < numLegacy; ++i)
        wildcards << "; *" << legacyExtension(i);
    return wildcards;
}

juce::String BasePluginOldStyle::getPresetFileExtension() const
{
    // With the default product code "XX" this gives ".xxprs"; the bank and MIDI map extensions
    // give ".xxprsb" and ".xxccmap".
    return ("." + getProductCode() + "prs").toLowerCase();
}

juce::String BasePluginOldStyle::getBankFileExtension() const
{
    return ("." + getProductCode() + "prsb").toLowerCase();
}

juce::String BasePluginOldStyle::getMidiMapFileExtension() const
{
    return ("." + getProductCode() + "ccmap").toLowerCase();
}

juce::String BasePluginOldStyle::getPresetFileWildcards() const
{
    return getWildcards(getPresetFileExtension(), getNumLegacyPresetExtensions(),
                        [this](int i) { return getLegacyPresetExtension(i); });
}

juce::String BasePluginOldStyle::getBankFileWildcards() const
{
    return getWildcards(getBankFileExtension(), getNumLegacyBankExtensions(),
                        [this](int i) { return getLegacyBankExtension(i); });
}

juce::String BasePluginOldStyle::getMidiMapFileWildcards() const
{
    return getWildcards(getMidiMapFileExtension(), getNumLegacyMidiMapExtensions(),
                        [this](int i) { return getLegacyMidiMapExtension(i); });
}

//==============================================================================
bool BasePluginOldStyle::loadPresetFile(const juce::File& file, int slot)
{
    // A file that is no preset of ours changes nothing: applying the slot again would throw away
    // the user's unstored edits for a file that was refused.
    auto xml = XmlFile::read(file);
    if (xml == nullptr || !isPresetXml(*xml))
        return false;
    loadPresetXml(*xml, slot);
    // Loading into a slot other than the current one leaves the parameters untouched. Unlike bank
    // loads, recentDirectory is not changed.
    if (slot == currentPreset.load())
        applyCurrentPreset();
    return true;
}

bool BasePluginOldStyle::savePresetFile(const juce::File& file, int slot) const
{
    // Slots out of range report failure without writing.
    if (!juce::isPositiveAndBelow(slot, numPresetSlots))
        return false;
    return XmlFile::writeAtomically(*createPresetXml(slot), file);
}

bool BasePluginOldStyle::saveCurrentSettingsFile(const juce::File& file) const
{
    return XmlFile::writeAtomically(*presetToXml(getCurrentPresetAsHeard()), file);
}

bool BasePluginOldStyle::holdsPresetOfOurs(const juce::XmlElement& bankElement) const
{
    // A bank holding only empty groups, or presets of another product, is refused.
    for (auto* groupElement : bankElement.getChildIterator())
        if (isPresetGroupXml(*groupElement))
            for (auto* presetElement : groupElement->getChildIterator())
                if (isPresetXml(*presetElement))
                    return true;
    return false;
}

bool BasePluginOldStyle::loadBankFile(const juce::File& file)
{
    // Another plug-in's bank (or any other document) would replace every slot with nothing
    // and throw away the user's unstored edits: it is refused and changes nothing.
    auto xml = XmlFile::read(file);
    if (xml == nullptr || !isPresetBankXml(*xml) || !holdsPresetOfOurs(*xml))
        return false;
    bankFromXml(*xml);
    applyIfCurrentIsValid();
    // recentDirectory moves only after a successful load, and after a successful write in
    // saveBankFile.
    recentDirectory = file.getParentDirectory();
    return true;
}

bool BasePluginOldStyle::saveBankFile(const juce::File& file)
{
    if (!XmlFile::writeAtomically(*bankToXml(), file))
        return false;
    recentDirectory = file.getParentDirectory();
    return true;
}

bool BasePluginOldStyle::loadDefaultPresetResource(const juce::String& resourceName)
{
    auto xml = loadTextResource(resourceName);
    // A missing resource leaves defaultPreset at the values taken from the parameters in the
    // constructor.
    if (xml == nullptr)
        return false;
    presetFromXml(*xml, defaultPreset);
    return true;
}

bool BasePluginOldStyle::loadBankResource(const juce::String& resourceName)
{
    auto xml = loadTextResource(resourceName);
    if (xml == nullptr)
        return false;
    // Unlike loadBankFile there is no check for presets of ours, so a bank document without any
    // still resets every slot.
    bankFromXml(*xml);
    applyIfCurrentIsValid();
    return true;
}
