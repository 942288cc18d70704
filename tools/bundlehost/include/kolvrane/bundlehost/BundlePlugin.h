#pragma once

#include "kolvrane/vsthost/MidiEvent.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace kolvrane::bundlehost
{

using vsthost::MidiEvent;

// The bundle could not be loaded or instantiated.
class BundleLoadError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

struct BundleParameter
{
    std::string id; // the identifier the host stores: an LV2 IRI or a VST3 parameter id
    std::string name;
    float defaultValue = 0.0f; // normalized
    float minimum = 0.0f;      // the range the plug-in declares (VST3 values are always 0..1)
    float maximum = 1.0f;
};

struct EditorSize
{
    int width = 0;
    int height = 0;
    bool operator==(const EditorSize& other) const { return width == other.width && height == other.height; }
};

// One instance of a plug-in in a VST3 or LV2 bundle, driven like the VST 2.4 host drives its
// plug-ins: stereo in and out, normalized parameter values, and the plug-in's own state bytes
// (the VST3 component state, the LV2 state string decoded). process() runs on one thread;
// setParameter() may be called from any other, as a host's GUI and automation do.
class BundlePlugin
{
public:
    virtual ~BundlePlugin() = default;

    virtual std::string formatName() const = 0;
    virtual std::string pluginName() const = 0;
    virtual int numInputs() const = 0;
    virtual int numOutputs() const = 0;

    // The host-visible parameters the plug-in declares, in its order (VST3: without the wrapper's
    // bypass and MIDI controller parameters).
    virtual const std::vector<BundleParameter>& parameters() const = 0;
    // Applied at the start of the next processed block (the last value written wins).
    virtual void setParameter(int index, float normalizedValue) = 0;
    // The value last set or last reported by the plug-in.
    virtual float getParameter(int index) const = 0;

    // LV2 prepares when instantiated: the rate and block size are fixed by load.
    virtual void activate() = 0;
    virtual void deactivate() = 0;
    // MIDI event frames are relative to the block.
    virtual void process(float* const* inputs, float* const* outputs, int frames,
                         const std::vector<MidiEvent>& events) = 0;
    // The latency the plug-in reports now, in samples.
    virtual int latency() = 0;

    virtual std::vector<uint8_t> getState() = 0;
    virtual void setState(const std::vector<uint8_t>& state) = 0;

    // The plug-in's editor, embedded in a host window (an X11 window id). Its events run only
    // inside idleEditor(), on the thread that opened it, as in a host's GUI loop. openEditor
    // returns the editor's size and throws when the plug-in cannot show one.
    virtual EditorSize openEditor(void* parentWindow) = 0;
    virtual void idleEditor() = 0;
    virtual void closeEditor() = 0;
    // The sizes the open editor asked its host window for, oldest first.
    virtual std::vector<EditorSize> editorResizeRequests() const = 0;
};

// A path ending in ".lv2" or ".vst3" (a bundle folder).
bool isBundlePath(const std::string& path);

// Loads the first plug-in of the bundle at rate and largest block size.
std::unique_ptr<BundlePlugin> loadBundle(const std::string& path, double sampleRate, int maxBlockSize);
std::unique_ptr<BundlePlugin> loadLv2Bundle(const std::string& path, double sampleRate, int maxBlockSize);
std::unique_ptr<BundlePlugin> loadVst3Bundle(const std::string& path, double sampleRate, int maxBlockSize);

} // namespace kolvrane::bundlehost
