/*
 * Defines the Kolvrane product on the shared effect. It makes its core and editor, gives each host
 * parameter a fixed identifier, and reads parameter text from the core under the processor lock.
 * It also handles a product event that steps the distortion function. Presets are written with a
 * revision attribute; those without one, or with 0, are converted: the two newer parameters are
 * filled in, "Knee" is read as the shape parameter, and the old filter values are remapped.
 */
#include "product/Kolvrane.h"

#include "dsp/KolvraneCore.h"
#include "framework/xml/XmlRules.h"
#include "product/KolvraneEditor.h"

#include <cmath>

Kolvrane::Kolvrane() : QuarryOldCompatible(KolvraneParameter::hostCount, 0) {}

Kolvrane::~Kolvrane()
{
    // The settings go first, while every layer still holds its values.
    writeUserSettingsFile();
}

BasePluginEditor* Kolvrane::createEditorComponent()
{
    return new KolvraneEditor(*this);
}

QuarryEffect::Core* Kolvrane::createCore()
{
    return new KolvraneCore(nullptr);
}

juce::String Kolvrane::getParameterTextForIndex(int parameterIndex)
{
    if (auto* core = dynamic_cast<KolvraneCore*>(getCore()))
    {
        // Core calls elsewhere run under this lock, so reading text here does not overlap
        // processing.
        const juce::ScopedLock locked(getProcessorLock());
        return juce::String(core->getParameterText(parameterIndex));
    }
    return QuarryOldCompatible::getParameterTextForIndex(parameterIndex);
}

juce::String Kolvrane::getParameterID(int hostIndex)
{
    // Never derived from the names, which may be reworded; LV2 writes them into its IRIs.
    static const char* const ids[KolvraneParameter::hostCount] = {"dynamics",           "preamp",
                                                                  "threshold",          "shape",
                                                                  "filter1Type",        "filter1Route",
                                                                  "filter1Cutoff",      "filter1Resonance",
                                                                  "filter1Volume",      "filter2Type",
                                                                  "filter2Route",       "filter2Cutoff",
                                                                  "filter2Resonance",   "filter2Volume",
                                                                  "filter3Type",        "filter3Route",
                                                                  "filter3Cutoff",      "filter3Resonance",
                                                                  "filter3Volume",      "outputVolume",
                                                                  "distortionFunction", "fx"};
    // An index outside the table gets its number as text.
    if (juce::isPositiveAndBelow(hostIndex, KolvraneParameter::hostCount))
        return ids[hostIndex];
    return juce::String(hostIndex);
}

juce::String Kolvrane::getPluginFormat() const
{
    // The about window names the format the host loaded.
    switch (wrapperType)
    {
    case wrapperType_VST3:
        return "VST3";
    case wrapperType_LV2:
        return "LV2";
    default:
        return "VST";
    }
}

void Kolvrane::handleEvent(int eventId)
{
    if (eventId != toggleDistortionFunction)
    {
        QuarryOldCompatible::handleEvent(eventId);
        return;
    }

    auto* function = getParameterSet().getParameterByIndex(KolvraneParameter::distortionFunction);
    if (function == nullptr)
        return;

    // Round to the nearest of the six positions, then step to the next, wrapping at the last.
    float next = std::floor(function->getNormalizedValue() * 5.0f + 0.5f) + 1.0f;
    if (next > 5.0f)
        next = 0.0f;
    function->setNormalizedValue(next * 0.2f, true);
}

//==============================================================================
void Kolvrane::presetFromXml(const juce::XmlElement& element, Preset& preset) const
{
    if (!isPresetXml(element))
        return;
    // Any nonzero revision is read by the base class unchanged.
    if (XmlRules::getIntAttribute(element, "rev", 0) != 0)
    {
        QuarryOldCompatible::presetFromXml(element, preset);
        return;
    }

    // Older presets had no distortion function (so the first one) and were always fully wet.
    preset.setName(XmlRules::getAttribute(element, "name", "unnamed"));
    preset.setValue(KolvraneParameter::distortionFunction, 0.0f);
    preset.setValue(KolvraneParameter::fx, 1.0f);
    // Stored names are mapped to indices and each value is passed through
    // convertLegacyPresetValue.
    readPresetParams(
        element, preset,
        [this](const juce::String& name)
        { return name == "Knee" ? int(KolvraneParameter::shape) : findPresetParameterIndex(name); },
        [](int index, const juce::String& value)
        { return convertLegacyPresetValue(index, value.getDoubleValue()); });
}

std::unique_ptr<juce::XmlElement> Kolvrane::presetToXml(const Preset& preset) const
{
    auto element = QuarryOldCompatible::presetToXml(preset);
    // Written on every preset, so the presets this product writes are never converted again.
    element->setAttribute("rev", presetRevision);
    return element;
}

float Kolvrane::convertLegacyPresetValue(int index, double v)
{
    using namespace KolvraneParameter;
    // The offset counts from the first filter's first field; values outside the filter block pass
    // through unchanged.
    const int offset = index - filter1Type;
    if (offset < 0 || offset >= filterCount * filterFieldCount)
        return static_cast<float>(v);

    // The offset modulo the field count gives which field of a filter this is.
    switch (offset % filterFieldCount)
    {
    // For example, old 0 becomes 0.25, old 0.5 becomes (floor(2.0) + 1) × 0.25 = 0.75, and old 1
    // becomes 1.0.
    case filterType:
        // Four old filter types become positions 1..4; the new "OFF" at 0 is never produced.
        return static_cast<float>((std::floor(v * 3.0 + 0.5) + 1.0) * 0.25);
    case filterCutoff:
    {
        // The cutoff scale changed; this polynomial maps old positions onto the new scale.
        const double p = (((2.1349206349206535 - 1.3095238095238149 * v) * v - 0.8424603174603378) * v +
                          1.0229365079365162) *
                             v -
                         0.08587301587301681;
        // Clamped at zero: old 0 would give -0.0859 and becomes 0, while old 1 gives about 0.92.
        return static_cast<float>(p >= 0.0 ? p : 0.0);
    }
    case filterResonance:
        // The old resonance is scaled to 30%, so old 1.0 becomes 0.3.
        return static_cast<float>(0.3 * v);
    default:
        // Cutoff-independent fields such as route and volume keep their stored value.
        return static_cast<float>(v);
    }
}
