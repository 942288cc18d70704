/*
 * Drives one DSP core for an effect. prepareToPlay and host rate changes prepare it and report its
 * latency; parameter changes are forwarded to it; processBlock splits each block into runs cut at
 * MIDI events, so control and program changes take effect at their sample. The quality parameter
 * reaches the core either on prepare or at once, depending on the format and the subclass. State,
 * program and user-settings documents carry the parameters, the presets, the MIDI map and a
 * UniqueData element holding the quality level as text. The core's setting, preparing and
 * processing calls happen under the processor lock, and processing also takes the core's own lock.
 */
#include "framework/processor/QuarryEffect.h"

#include "framework/processor/HostStateXml.h"
#include "framework/xml/XmlRules.h"

#include <cmath>

QuarryEffect::QuarryEffect(int numPresetableParameters, int numOtherParameters)
    : BasePluginOldStyle(numPresetableParameters, numOtherParameters)
{
}

QuarryEffect::~QuarryEffect()
{
    // Where the wrapper runs a message thread of its own, the editor goes first, while that
    // thread is held: its asynchronous updates must not meet the core or the presets half gone.
    if (const auto messageThreadHeld = holdMessageThreadForHostCall())
        deletePersistentEditor();
    // The core is released inside this destructor body, so it is gone before the base class part
    // is destroyed.
    core.reset();
    midiQueue.reset();
}

// Clamped to 0..1 first, so the result is always 0..3. For example, 0.4 gives floor(1.2 + 0.5) =
// 1, and 0.5 gives floor(2.0) = 2.
unsigned QuarryEffect::qualityCodeOf(float normalizedQuality)
{
    return static_cast<unsigned>(std::floor(juce::jlimit(0.0f, 1.0f, normalizedQuality) * 3.0f + 0.5f));
}

unsigned QuarryEffect::getQualityCode() const
{
    // Without a quality parameter the code is level 0.
    return qualityParameter != nullptr ? qualityCodeOf(qualityParameter->getNormalizedValue()) : 0u;
}

//==============================================================================
void QuarryEffect::initialise()
{
    // The parameter is looked up before the core exists, so getQualityCode works while the core is
    // being prepared.
    if (hasQualitySetting())
        qualityParameter = getParameterSet().getParameterByName("Quality");

    // createCore may return null; every core path below then does nothing, and the preset changer
    // and listener stay unset.
    core.reset(createCore());
    if (core != nullptr)
    {
        core->setOwner(&coreCallback);
        setPresetChanger(core.get());
        addPresetManagerListener(core.get());
    }

    // The base initialisation runs only once the core is registered as the preset changer and
    // listener.
    BasePluginOldStyle::initialise();

    // Level times one third. Level 2 gives 0.6667, which qualityCodeOf maps back to floor(2.0 +
    // 0.5) = 2.
    if (hasQualitySetting() && qualityParameter != nullptr)
        qualityParameter->setNormalizedValue(static_cast<float>(defaultQualityLevel) * 0.33333334f, true);
}

bool QuarryEffect::isQualityAppliedAtOnce() const noexcept
{
    // JUCE's LV2 wrapper prepares once, when the instance is made, and a VST3 host need not
    // prepare again after restoring a state: waiting for a prepare would leave a reopened project
    // at the start-up quality.
    return wrapperType == wrapperType_VST3 || wrapperType == wrapperType_LV2;
}

void QuarryEffect::parameterChanged(Parameter* parameter)
{
    // A quality change while running in VST3 or LV2 goes to the core at once, along with its new
    // latency.
    if (core != nullptr && parameter == qualityParameter && hasQualitySetting() && isActive() &&
        isQualityAppliedAtOnce())
        applyQualityNow();
    else if (core != nullptr)
    {
        const juce::ScopedLock locked(processorLock);
        // Outside that case, quality goes straight to the core only when the subclass does not
        // apply it on prepare. Otherwise, including quality that is applied on prepare, the value
        // goes to setParameter by index.
        if (hasQualitySetting() && !isQualityAppliedOnPrepare() && parameter == qualityParameter)
            core->setQuality(getQualityCode());
        else
            core->setParameter(parameter->getIndex(), parameter->getNormalizedValue());
        // A value set after a prepare but before any audio makes the first run prepare the core
        // again.
        if (!audioHasFlowed)
            valuesChangedBeforeFirstRun = true;
    }
    // The base class is told of every change, whether or not a core exists.
    BasePluginOldStyle::parameterChanged(parameter);
}

//==============================================================================
void QuarryEffect::prepareToPlay(double sampleRate, int estimatedSamplesPerBlock)
{
    // Marked active before preparing, so parameterChanged may apply quality at once from here on.
    active.exchange(1);
    prepareCore(sampleRate, estimatedSamplesPerBlock);
    // Any events still queued from before this prepare are dropped.
    midiQueue.reset();
}

void QuarryEffect::hostSampleRateChanged(double newRate)
{
    // The !(newRate > 0.0) test also rejects NaN.
    if (!isActive() || core == nullptr || !(newRate > 0.0))
        return;
    {
        const juce::ScopedLock locked(processorLock);
        if (newRate == preparedSampleRate)
            return;
    }
    // The lock is released before this point; prepareCore takes it again itself.
    setRateAndBufferSizeDetails(newRate, getBlockSize());
    prepareCore(newRate, getBlockSize());
}

void QuarryEffect::prepareCore(double sampleRate, int estimatedSamplesPerBlock)
{
    if (core == nullptr)
        return;

    // The latency is read under the lock but reported after it is released, so the host update
    // runs without the processor lock held.
    int latency = 0;
    {
        const juce::ScopedLock locked(processorLock);
        core->setBlockSize(estimatedSamplesPerBlock);
        core->prepare(static_cast<float>(sampleRate));
        if (hasQualitySetting() && isQualityAppliedOnPrepare())
            core->setQuality(getQualityCode());
        latency = core->getLatency();
        preparedSampleRate = sampleRate;
        // Both flags start over, so the first run after this prepare sees only values set since.
        audioHasFlowed = false;
        valuesChangedBeforeFirstRun = false;
    }
    reportLatency(latency);
}

void QuarryEffect::applyQualityNow()
{
    int latency = 0;
    {
        const juce::ScopedLock locked(processorLock);
        core->setQuality(getQualityCode());
        latency = core->getLatency();
    }
    reportLatency(latency);
}

void QuarryEffect::reportLatency(int latency)
{
    // Only a real change reaches the host, which avoids needless display updates.
    if (latency != getLatencySamples())
    {
        setLatencySamples(latency);
        updateHostDisplay();
    }
}

void QuarryEffect::releaseResources()
{
    // Only the flag is cleared; the core keeps its prepared state.
    active.exchange(0);
}

void QuarryEffect::processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages)
{
    const int numSamples = buffer.getNumSamples();
    const int inputs = getTotalNumInputChannels();
    const int outputs = juce::jmin(getTotalNumOutputChannels(), buffer.getNumChannels());

    // Stereo only with exactly two inputs and two outputs; otherwise the core runs mono on channel
    // 0. With one input and two outputs, channel 1 is cleared and only channel 0 is processed.
    stereo = inputs == 2 && outputs == 2;
    for (int channel = inputs; channel < outputs; ++channel)
        buffer.clear(channel, 0, numSamples);

    if (buffer.getNumChannels() == 0)
        return;

    leftPointer = buffer.getWritePointer(0);
    rightPointer = stereo ? buffer.getWritePointer(1) : nullptr;

    midiQueue.add(midiMessages);
    pendingSamples = 0;

    juce::MidiMessageMetadata event;
    // With 64 samples and events at 10 and 30: a run of 10 is flushed at j = 10, then a run of 20
    // at j = 30. At j = 31 nothing more is due, so 33 are added to the 1 already counted, and the
    // final flush covers samples 30..63.
    for (int j = 0; j < numSamples; ++j)
    {
        if (!midiQueue.hasMoreEvents())
        {
            // Nothing more is due in this block: the rest is one run.
            pendingSamples += numSamples - j;
            break;
        }

        bool flushed = false;
        // Several events at the same position flush the run only once, before the first of them.
        while (midiQueue.nextEventAt(j, event))
        {
            if (!flushed)
            {
                flushRun();
                flushed = true;
            }
            handleMidiEvent(event);
        }
        ++pendingSamples;
    }

    flushRun();
    midiQueue.endBlock(numSamples);
}

void QuarryEffect::handleMidiEvent(const juce::MidiMessageMetadata& event)
{
    // Empty events are ignored.
    if (event.numBytes < 1)
        return;

    // Control changes (0xb0) go to the MIDI control, and program changes (0xc0) select a preset by
    // their data byte.
    const int status = event.data[0] & 0xf0;
    if (status == 0xb0)
        getMidiControl().handleMidiMessage(event.getMessage());
    else if (status == 0xc0 && event.numBytes >= 2)
        selectPresetFromProgramChange(event.data[1]);
}

void QuarryEffect::flushRun()
{
    // Cleared before the checks, so the counter is reset even when nothing runs.
    const int count = pendingSamples;
    pendingSamples = 0;
    if (count <= 0)
        return;

    if (core != nullptr)
    {
        // The core takes a limited number of samples per call; longer runs go in order, in pieces.
        const juce::ScopedLock processing(processorLock);
        const std::lock_guard<std::recursive_mutex> coreLocked(core->getCoreLock());
        if (valuesChangedBeforeFirstRun)
        {
            // The core is prepared again at the stored rate, so it starts at the new values
            // instead of gliding to them.
            core->prepare(static_cast<float>(preparedSampleRate));
            valuesChangedBeforeFirstRun = false;
        }
        // Set before the run: values a preset fade applies during it are changes after audio.
        audioHasFlowed = true;
        // A run longer than maxSamplesPerCall goes in whole pieces and then a remainder. For
        // example, 2.5 times the limit gives two full pieces and one half piece.
        for (int offset = 0; offset < count; offset += Core::maxSamplesPerCall)
        {
            const int piece = juce::jmin(count - offset, Core::maxSamplesPerCall);
            if (stereo)
                core->processStereo(leftPointer + offset, rightPointer + offset, piece);
            else
                core->processMono(leftPointer + offset, piece);
        }
    }

    // The pointers advance even without a core, so later runs stay aligned with their sample
    // positions.
    leftPointer += count;
    if (stereo)
        rightPointer += count;
}

//==============================================================================
juce::String QuarryEffect::qualityLevelText(int level)
{
    static const char* const texts[] = {"low", "medium", "high", "highest"};
    // Out-of-range levels clamp to an end: 7 gives "highest" and -2 gives "low".
    return texts[juce::jlimit(0, 3, level)];
}

int QuarryEffect::qualityLevelFromText(const juce::String& text)
{
    // The match ignores case, so "HIGH" gives 2.
    for (int level = 0; level < 4; ++level)
        if (text.equalsIgnoreCase(qualityLevelText(level)))
            return level;
    return -1;
}

std::unique_ptr<juce::XmlElement> QuarryEffect::createUniqueDataXml()
{
    auto uniqueData = std::make_unique<juce::XmlElement>("UniqueData");
    // Without a quality setting the element is still written, but empty.
    if (hasQualitySetting())
        uniqueData->setAttribute("quality", qualityLevelText(static_cast<int>(getQualityCode())));
    return uniqueData;
}

void QuarryEffect::loadUniqueDataXml(const juce::XmlElement& element)
{
    if (!hasQualitySetting() || qualityParameter == nullptr)
        return;
    // Each stored value is exactly k/3, so qualityCodeOf returns the same level: 0.6666667 gives
    // floor(2.5) = 2.
    static const float levelValues[] = {0.0f, 0.33333334f, 0.6666667f, 1.0f};
    const int level = qualityLevelFromText(XmlRules::getAttribute(element, "quality"));
    // Unknown or missing text leaves the quality as it is.
    if (level >= 0)
        qualityParameter->setNormalizedValue(levelValues[level], true);
}

std::unique_ptr<juce::XmlElement> QuarryEffect::createStateXml()
{
    auto state = BasePluginOldStyle::createStateXml();
    HostStateXml parts(*this, getMidiControl());
    // Parameters, presets and the MIDI map are appended in that order, and UniqueData is inserted
    // at the front.
    state->addChildElement(parts.createParametersState().release());
    state->addChildElement(parts.createPresetsState().release());
    state->addChildElement(getMidiControl().createMapXml().release());
    state->insertChildElement(createUniqueDataXml().release(), 0);
    return state;
}

void QuarryEffect::loadStateXml(const juce::XmlElement& element)
{
    HostStateXml parts(*this, getMidiControl());
    // Legacy documents are read entirely by HostStateXml, which hands any unique data back through
    // the callback.
    if (parts.isLegacyState(element))
    {
        parts.loadLegacyState(element,
                              [this](const juce::XmlElement& uniqueData) { loadUniqueDataXml(uniqueData); });
        return;
    }
    if (!isStateXml(element))
        return;

    for (auto* child : element.getChildIterator())
    {
        if (XmlRules::hasTag(*child, "ParametersState"))
            parts.loadParametersState(*child);
        else if (XmlRules::hasTag(*child, "PresetsState"))
            parts.loadPresetsState(*child);
        else if (getMidiControl().isMapElement(*child))
            getMidiControl().loadMap(*child);
    }
    // A second pass applies UniqueData after the parameters and presets, wherever it appears, so
    // its quality level is the one that stays.
    for (auto* child : element.getChildIterator())
        if (XmlRules::hasTag(*child, "UniqueData"))
            loadUniqueDataXml(*child);
}

std::unique_ptr<juce::XmlElement> QuarryEffect::createCurrentProgramXml()
{
    // Hosts keep user presets and remembered settings as this chunk alone, so it carries what
    // the user hears, not the slot as last stored (which onDemand storing leaves behind).
    return presetToXml(getCurrentPresetAsHeard());
}

void QuarryEffect::loadCurrentProgramXml(const juce::XmlElement& element)
{
    // A document that is not one of our presets changes nothing: applying the slot again would
    // throw away the user's unstored edits for a chunk we could not read.
    if (!isPresetXml(element))
        return;
    // The document is loaded into the current slot, and that slot is applied only when its index
    // is valid.
    const int current = getCurrentPreset();
    loadPresetXml(element, current);
    if (juce::isPositiveAndBelow(current, getNumPresets()))
        applyCurrentPreset();
}

std::unique_ptr<juce::XmlElement> QuarryEffect::createUserSettings()
{
    auto settings = BasePluginOldStyle::createUserSettings();
    PresetSettingsXml(*this, getMidiControl()).appendTo(*settings);
    settings->createNewChildElement("QualitySettings")
        ->setAttribute("default", qualityLevelText(defaultQualityLevel));
    return settings;
}

void QuarryEffect::loadUserSettingsXml(const juce::XmlElement& element)
{
    PresetSettingsXml(*this, getMidiControl()).loadFrom(element);
    // Each QualitySettings child is read in turn; the last one with known text sets the default.
    for (auto* child : element.getChildIterator())
        if (XmlRules::hasTag(*child, "QualitySettings"))
        {
            const int level = qualityLevelFromText(XmlRules::getAttribute(*child, "default"));
            if (level >= 0)
                defaultQualityLevel = level;
        }
}

void QuarryEffect::loadUserSettings()
{
    readUserSettingsFile();
    // The user's MIDI map is loaded only when the MIDI control reports it in use.
    if (getMidiControl().isUserMapUsed())
        getMidiControl().loadUserMap();
}
