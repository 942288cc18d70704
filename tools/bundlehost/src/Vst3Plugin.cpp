// VST3 through the SDK's interfaces as JUCE ships them: the module's factory, a component and its
// edit controller connected directly, parameter changes and MIDI controllers (through the
// controller's MIDI mapping) as parameter queues at the start of each block, and the editor's
// view in an X11 window with the frame and run loop a Linux host provides.
#define INIT_CLASS_IID
#include "PendingValues.h"
#include "kolvrane/bundlehost/BundlePlugin.h"

#include <pluginterfaces/base/ibstream.h>
#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/gui/iplugview.h>
#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>
#include <pluginterfaces/vst/ivsthostapplication.h>
#include <pluginterfaces/vst/ivstmessage.h>
#include <pluginterfaces/vst/ivstmidicontrollers.h>
#include <pluginterfaces/vst/ivstparameterchanges.h>
#include <pluginterfaces/vst/ivstprocesscontext.h>

#include <dlfcn.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstring>

namespace kolvrane::bundlehost
{
namespace
{
using namespace Steinberg;

// Host-side objects live as long as the plug-in that uses them; reference counts do not own them.
template <typename... Interfaces> class HostObject : public Interfaces...
{
public:
    virtual ~HostObject() = default;

    // Tries each listed interface in turn with a fold over `||`. The first one whose iid matches
    // stores `this`, cast to that interface, and the fold stops there, because the cast pointer is
    // never null. An iid that matches none of them, and is not FUnknown, leaves `*object` null and
    // gives kNoInterface.
    tresult PLUGIN_API queryInterface(const TUID iid, void** object) override
    {
        *object = nullptr;
        const bool found = ((FUnknownPrivate::iidEqual(iid, Interfaces::iid) &&
                             (*object = static_cast<Interfaces*>(this)) != nullptr) ||
                            ...);
        // FUnknown is reached through the first listed interface. With several interfaces, each
        // deriving from FUnknown, a direct cast would be ambiguous, and this way FUnknown always
        // gives the same pointer.
        if (!found && FUnknownPrivate::iidEqual(iid, FUnknown::iid))
            *object = static_cast<FUnknown*>(static_cast<First*>(this));
        return *object != nullptr ? kResultOk : kNoInterface;
    }
    // Counts stay at 1 and release never deletes, because these objects are members or locals of
    // their owner. However a plug-in balances addRef and release, the lifetime stays with that
    // owner.
    uint32 PLUGIN_API addRef() override { return 1; }
    uint32 PLUGIN_API release() override { return 1; }

private:
    using First = std::tuple_element_t<0, std::tuple<Interfaces...>>;
};

class HostApplication final : public HostObject<Vst::IHostApplication>
{
public:
    tresult PLUGIN_API getName(Vst::String128 name) override
    {
        // `sizeof` counts the terminating zero, so the copy ends the UTF-16 name properly. That is
        // 14 units of the 128 that String128 holds, each ASCII byte widened to a char16.
        const char text[] = "kolvrane-host";
        for (size_t i = 0; i < sizeof(text); ++i)
            name[i] = static_cast<char16>(text[i]);
        return kResultOk;
    }
    // The host creates no objects, such as messages or attribute lists, for the plug-in. A request
    // gets a null pointer and kNotImplemented.
    tresult PLUGIN_API createInstance(TUID, TUID, void** object) override
    {
        *object = nullptr;
        return kNotImplemented;
    }
};

// Edits and restart requests from the plug-in's own editor are acknowledged and otherwise ignored.
// The processor hears parameter changes only through setParameter and MIDI controllers.
class ComponentHandler final : public HostObject<Vst::IComponentHandler>
{
public:
    tresult PLUGIN_API beginEdit(Vst::ParamID) override { return kResultOk; }
    tresult PLUGIN_API performEdit(Vst::ParamID, Vst::ParamValue) override { return kResultOk; }
    tresult PLUGIN_API endEdit(Vst::ParamID) override { return kResultOk; }
    tresult PLUGIN_API restartComponent(int32) override { return kResultOk; }
};

// A growable byte buffer with one cursor, used to carry state in getState and setState. `bytes` is
// public so getState can return what the plug-in wrote.
class MemoryStream final : public HostObject<IBStream>
{
public:
    MemoryStream() = default;
    explicit MemoryStream(std::vector<uint8_t> contents) : bytes(std::move(contents)) {}

    tresult PLUGIN_API read(void* buffer, int32 count, int32* done) override
    {
        // `available` goes negative when a seek has moved the cursor past the end. Clamping it to
        // zero then makes `n` zero. For example, with 10 bytes, position 8 and count 5, `n` is 2
        // and position ends at 10.
        const auto available = static_cast<int64>(bytes.size()) - position;
        const auto n = static_cast<int32>(std::clamp<int64>(count, 0, std::max<int64>(available, 0)));
        if (n > 0)
            std::memcpy(buffer, bytes.data() + position, static_cast<size_t>(n));
        position += n;
        if (done != nullptr)
            *done = n;
        return kResultOk;
    }
    tresult PLUGIN_API write(void* buffer, int32 count, int32* done) override
    {
        if (count < 0)
            return kInvalidArgument;
        // Writing past the end grows the buffer, and any gap left by a seek beyond the end is
        // zero-filled. For example, with size 4, position 6 and count 3, the buffer grows to 9
        // bytes and bytes 4 and 5 are zero.
        if (static_cast<size_t>(position + count) > bytes.size())
            bytes.resize(static_cast<size_t>(position + count));
        std::memcpy(bytes.data() + position, buffer, static_cast<size_t>(count));
        position += count;
        if (done != nullptr)
            *done = count;
        return kResultOk;
    }
    tresult PLUGIN_API seek(int64 offset, int32 mode, int64* result) override
    {
        // Any mode other than kIBSeekSet or kIBSeekCur is treated as relative to the end. Seeking
        // beyond the end is allowed, while a negative target is refused and leaves the cursor
        // where it was.
        const int64 base = mode == kIBSeekSet   ? 0
                           : mode == kIBSeekCur ? position
                                                : static_cast<int64>(bytes.size());
        if (base + offset < 0)
            return kInvalidArgument;
        position = base + offset;
        if (result != nullptr)
            *result = position;
        return kResultOk;
    }
    tresult PLUGIN_API tell(int64* result) override
    {
        if (result != nullptr)
            *result = position;
        return kResultOk;
    }

    std::vector<uint8_t> bytes;

private:
    // Can exceed `bytes.size()` after a seek; read and write both handle that case.
    int64 position = 0;
};

// One value for each changed parameter, at the start of the block.
class ParameterQueue final : public HostObject<Vst::IParamValueQueue>
{
public:
    // Overwrites both id and value. ParameterChanges reuses queues from block to block this way
    // without allocating.
    void reset(Vst::ParamID newId, double newValue)
    {
        id = newId;
        value = newValue;
    }
    Vst::ParamID PLUGIN_API getParameterId() override { return id; }
    // Always exactly one point at sample offset 0, so each change applies from the block's first
    // sample.
    int32 PLUGIN_API getPointCount() override { return 1; }
    tresult PLUGIN_API getPoint(int32 index, int32& offset, Vst::ParamValue& point) override
    {
        if (index != 0)
            return kInvalidArgument;
        offset = 0;
        point = value;
        return kResultOk;
    }
    // Replaces the single value instead of appending a point, so the queue never grows.
    tresult PLUGIN_API addPoint(int32, Vst::ParamValue point, int32& index) override
    {
        value = point;
        index = 0;
        return kResultOk;
    }

private:
    Vst::ParamID id = 0;
    double value = 0.0;
};

// The queues are made once: filling them on the audio thread allocates nothing.
class ParameterChanges final : public HostObject<Vst::IParameterChanges>
{
public:
    // Bounds the number of distinct parameters that can change in one block.
    static constexpr size_t capacity = 512;

    // Only the first `used` queues are live this block; getParameterData returns null for any
    // index outside 0 to used − 1.
    int32 PLUGIN_API getParameterCount() override { return static_cast<int32>(used); }
    Vst::IParamValueQueue* PLUGIN_API getParameterData(int32 index) override
    {
        return index >= 0 && index < getParameterCount() ? &queues[static_cast<size_t>(index)] : nullptr;
    }
    Vst::IParamValueQueue* PLUGIN_API addParameterData(const Vst::ParamID&, int32& index) override
    {
        index = -1; // the host's output queues are not read
        return nullptr;
    }

    // A parameter changed twice in one block keeps its last value; changes beyond the capacity
    // are dropped.
    void set(Vst::ParamID id, double value)
    {
        // A linear search over this block's queues. For example, set(7, 0.2) then set(7, 0.5)
        // leaves one queue for id 7, holding 0.5.
        for (size_t i = 0; i < used; ++i)
            if (queues[i].getParameterId() == id)
            {
                queues[i].reset(id, value);
                return;
            }
        if (used < queues.size())
            queues[used++].reset(id, value);
    }
    // Only the count is reset: the queues keep their old ids and values and nothing is freed,
    // until set reuses them.
    void clear() { used = 0; }

private:
    // All 512 queues are built when the object is constructed, not on the audio thread.
    std::vector<ParameterQueue> queues = std::vector<ParameterQueue>(capacity);
    size_t used = 0;
};

// What a Linux host offers a plug-in view: the frame it asks for new sizes, and the host's GUI
// run loop, in which the plug-in's toolkit watches its file descriptors and timers. The loop runs
// only inside idle(), on the host's GUI thread.
class PlugFrame final : public HostObject<IPlugFrame, Linux::IRunLoop>
{
public:
    // Records the requested size for editorResizeRequests and tells the view at once that it has
    // that size. No window is resized here.
    tresult PLUGIN_API resizeView(IPlugView* view, ViewRect* newSize) override
    {
        if (view == nullptr || newSize == nullptr)
            return kInvalidArgument;
        requests.push_back({newSize->getWidth(), newSize->getHeight()});
        view->onSize(newSize);
        return kResultTrue;
    }

    // Duplicates are accepted: one handler may register several descriptors, and each becomes its
    // own entry.
    tresult PLUGIN_API registerEventHandler(Linux::IEventHandler* handler, Linux::FileDescriptor fd) override
    {
        if (handler == nullptr)
            return kInvalidArgument;
        handlers.push_back({handler, fd});
        return kResultTrue;
    }
    // Removes every entry for this handler, whatever its descriptor.
    tresult PLUGIN_API unregisterEventHandler(Linux::IEventHandler* handler) override
    {
        eraseEntriesOf(handlers, handler);
        return kResultTrue;
    }
    // A zero interval is refused. Otherwise the timer is first due one interval after registering,
    // so a 16 ms timer registered at t fires at the first idle() at or after t + 16 ms.
    tresult PLUGIN_API registerTimer(Linux::ITimerHandler* handler,
                                     Linux::TimerInterval milliseconds) override
    {
        if (handler == nullptr || milliseconds == 0)
            return kInvalidArgument;
        const auto interval = std::chrono::milliseconds(milliseconds);
        timers.push_back({handler, interval, Clock::now() + interval});
        return kResultTrue;
    }
    tresult PLUGIN_API unregisterTimer(Linux::ITimerHandler* handler) override
    {
        eraseEntriesOf(timers, handler);
        return kResultTrue;
    }

    // Calls the handlers whose descriptors are readable and the timers that are due. A handler
    // may register or unregister others while it runs, so each pass works on a copy.
    void idle()
    {
        // Polls with a zero timeout, so idle() never blocks the GUI thread.
        const auto ready = handlers;
        std::vector<pollfd> fds;
        for (const auto& entry : ready)
            fds.push_back({entry.fd, POLLIN, 0});
        // Any returned event, including hang-up or error, not only POLLIN, calls the handler.
        if (!fds.empty() && poll(fds.data(), fds.size(), 0) > 0)
            for (size_t i = 0; i < fds.size(); ++i)
                if (fds[i].revents != 0 && isRegistered(ready[i]))
                    ready[i].handler->onFDIsSet(ready[i].fd);
        // One timestamp serves the whole pass, so the due check and the new deadlines use the same
        // time.
        const auto now = Clock::now();
        const auto due = timers;
        for (const auto& timer : due)
            if (timer.next <= now)
            {
                // Reschedules from now before calling, not from the old deadline. A timer several
                // intervals late fires once instead of catching up, and onTimer may register or
                // unregister timers without losing the new deadline.
                for (auto& live : timers)
                    if (live.handler == timer.handler)
                        live.next = now + live.interval;
                timer.handler->onTimer();
            }
    }

    // Sizes requested since openEditor cleared the list; editorResizeRequests returns a copy.
    std::vector<EditorSize> requests;

private:
    using Clock = std::chrono::steady_clock;
    struct Handler
    {
        Linux::IEventHandler* handler;
        Linux::FileDescriptor fd;
    };
    struct Timer
    {
        Linux::ITimerHandler* handler;
        std::chrono::milliseconds interval;
        Clock::time_point next;
    };

    // The erase–remove idiom, shared by the handler and timer lists since both entry types have a
    // `handler` field.
    template <typename Entries, typename Target> static void eraseEntriesOf(Entries& entries, Target* handler)
    {
        entries.erase(std::remove_if(entries.begin(), entries.end(),
                                     [handler](const auto& entry) { return entry.handler == handler; }),
                      entries.end());
    }

    bool isRegistered(const Handler& entry) const
    {
        return std::any_of(handlers.begin(), handlers.end(),
                           [&](const auto& live)
                           { return live.handler == entry.handler && live.fd == entry.fd; });
    }

    std::vector<Handler> handlers;
    std::vector<Timer> timers;
};

// Encodes each UTF-16 unit up to the first zero, or 128 units if there is none. For example,
// 0x00E9 gives 0xC3 0xA9: 0xC0 | (0xE9 >> 6), then 0x80 | (0xE9 & 0x3F).
std::string toUtf8(const Vst::String128 text)
{
    std::string result;
    for (size_t i = 0; i < 128 && text[i] != 0; ++i)
    {
        const auto c = static_cast<uint32_t>(text[i]);
        if (c < 0x80)
            result += static_cast<char>(c);
        else if (c < 0x800)
        {
            result += static_cast<char>(0xc0 | (c >> 6));
            result += static_cast<char>(0x80 | (c & 0x3f));
        }
        else
        {
            result += static_cast<char>(0xe0 | (c >> 12));
            result += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
            result += static_cast<char>(0x80 | (c & 0x3f));
        }
    }
    return result;
}

// By the VST3 counting rule, a successful queryInterface adds a reference. That is why the
// destructor releases `processor` and the connection and mapping pointers obtained here.
template <typename Interface> Interface* queryFrom(FUnknown* object)
{
    void* result = nullptr;
    if (object == nullptr || object->queryInterface(Interface::iid, &result) != kResultOk)
        return nullptr;
    return static_cast<Interface*>(result);
}

// Trailing slashes are stripped and the last path component loses its final five characters. For
// example, "/p/Echo.vst3/" gives "/p/Echo.vst3/Contents/x86_64-linux/Echo.so". loadBundle passes
// only paths ending in ".vst3".
std::string moduleFile(const std::string& bundlePath)
{
    std::string bundle = bundlePath;
    while (bundle.size() > 1 && bundle.back() == '/')
        bundle.pop_back();
    const auto slash = bundle.find_last_of('/');
    std::string name = bundle.substr(slash == std::string::npos ? 0 : slash + 1);
    name = name.substr(0, name.size() - std::strlen(".vst3"));
    return bundle + "/Contents/x86_64-linux/" + name + ".so";
}

class Vst3Plugin final : public BundlePlugin
{
public:
    // Each step needs the previous one: the component needs the factory, the controller needs the
    // component's controller class id, and set-up needs the processor. `pending` is sized from the
    // parameters read last. Any failing step throws BundleLoadError.
    Vst3Plugin(const std::string& bundlePath, double sampleRate, int maxBlockSize) : blockSize(maxBlockSize)
    {
        openModule(moduleFile(bundlePath));
        createComponent();
        createController();
        setUpProcessing(sampleRate);
        readParameters();
        pending = std::make_unique<PendingValues>(parameterIds.size());
    }

    // Tear-down runs in reverse of construction: the editor closes, processing stops before the
    // processor's reference goes, and both connections are undone before release. The controller
    // terminates before the component, and ModuleExit and dlclose come last, since the library
    // holds the code of every object released before them.
    ~Vst3Plugin() override
    {
        closeEditor();
        if (processor != nullptr)
        {
            deactivate();
            processor->release();
        }
        if (componentPoint != nullptr && controllerPoint != nullptr)
        {
            componentPoint->disconnect(controllerPoint);
            controllerPoint->disconnect(componentPoint);
        }
        for (FUnknown* point : {static_cast<FUnknown*>(componentPoint),
                                static_cast<FUnknown*>(controllerPoint), static_cast<FUnknown*>(midiMapping)})
            if (point != nullptr)
                point->release();
        if (controller != nullptr)
        {
            controller->setComponentHandler(nullptr);
            controller->terminate();
            controller->release();
        }
        if (component != nullptr)
        {
            component->terminate();
            component->release();
        }
        if (factory != nullptr)
            factory->release();
        if (library != nullptr)
        {
            if (auto exit = reinterpret_cast<bool (*)()>(dlsym(library, "ModuleExit")))
                exit();
            dlclose(library);
        }
    }

    std::string formatName() const override { return "VST3"; }
    std::string pluginName() const override { return name; }
    // Fixed at stereo because setUpProcessing asks for one stereo bus each way.
    int numInputs() const override { return 2; }
    int numOutputs() const override { return 2; }
    const std::vector<BundleParameter>& parameters() const override { return parameterList; }

    void setParameter(int index, float normalizedValue) override
    {
        // The controller hears it at once, as from the host's GUI; the processor with the next
        // block, as automation.
        const auto id = parameterIds.at(static_cast<size_t>(index));
        controller->setParamNormalized(id, normalizedValue);
        // The float is widened to double later, when process() copies it into a parameter queue.
        pending->set(static_cast<size_t>(index), normalizedValue);
    }

    // Reads the controller, so it reflects setParameter and setState at once, before the processor
    // has seen the next block.
    float getParameter(int index) const override
    {
        return static_cast<float>(
            controller->getParamNormalized(parameterIds.at(static_cast<size_t>(index))));
    }

    // setActive comes before setProcessing here, and deactivate undoes them in reverse. The
    // `active` flag makes repeated calls no-ops.
    void activate() override
    {
        if (active)
            return;
        component->setActive(true);
        processor->setProcessing(true);
        active = true;
    }

    void deactivate() override
    {
        if (!active)
            return;
        processor->setProcessing(false);
        component->setActive(false);
        active = false;
    }

    void process(float* const* inputs, float* const* outputs, int frames,
                 const std::vector<MidiEvent>& events) override
    {
        // Pending values go in first and controllers after, so when a controller maps to the same
        // id in one block, its value wins.
        pending->takeAll([this](size_t index, float value) { changes.set(parameterIds[index], value); });
        for (const auto& event : events)
            sendController(event);
        // One stereo bus each way, matching the arrangement from setUpProcessing. `frames` should
        // not exceed the maxBlockSize given to setupProcessing.
        Vst::AudioBusBuffers in{}, out{};
        in.numChannels = 2;
        in.channelBuffers32 = const_cast<float**>(inputs);
        out.numChannels = 2;
        out.channelBuffers32 = const_cast<float**>(outputs);
        // Zero-initialised, so `inputEvents` and `outputParameterChanges` stay null. Control
        // changes reach the plug-in only as parameters, through sendController.
        Vst::ProcessData data{};
        data.processMode = Vst::kRealtime;
        data.symbolicSampleSize = Vst::kSample32;
        data.numSamples = frames;
        data.numInputs = 1;
        data.numOutputs = 1;
        data.inputs = &in;
        data.outputs = &out;
        data.inputParameterChanges = &changes;
        data.processContext = &context;
        processor->process(data);
        // Cleared after the call, so the next block starts with no changes.
        changes.clear();
        // Advances the sample position: three blocks of 256 frames give 768. The other context
        // fields stay zero apart from the sample rate.
        context.projectTimeSamples += frames;
    }

    int latency() override { return static_cast<int>(processor->getLatencySamples()); }

    // Saves only the component's state; the controller's own state is not saved.
    std::vector<uint8_t> getState() override
    {
        MemoryStream stream;
        if (component->getState(&stream) != kResultOk)
            throw std::runtime_error("the VST3 component returned no state");
        return stream.bytes;
    }

    void setState(const std::vector<uint8_t>& state) override
    {
        // Each half reads the same bytes from position 0. One shared stream would leave the
        // controller's read at the end of what the component consumed.
        MemoryStream forComponent(state), forController(state);
        if (component->setState(&forComponent) != kResultOk)
            throw std::runtime_error("the VST3 component refused the state");
        controller->setComponentState(&forController);
    }

    // The frame is set before attaching, so the plug-in can find the run loop while it attaches.
    // Each failure releases the view before throwing. The size is read after attaching, and
    // earlier resize requests are dropped.
    EditorSize openEditor(void* parentWindow) override
    {
        if (view != nullptr)
            throw std::logic_error("the VST3 editor is open already");
        view = controller->createView(Vst::ViewType::kEditor);
        if (view == nullptr || view->isPlatformTypeSupported(kPlatformTypeX11EmbedWindowID) != kResultTrue)
        {
            releaseView();
            throw std::runtime_error("the VST3 plug-in has no editor for X11 windows");
        }
        view->setFrame(&frame);
        if (view->attached(parentWindow, kPlatformTypeX11EmbedWindowID) != kResultOk)
        {
            releaseView();
            throw std::runtime_error("the VST3 editor could not attach to the window");
        }
        ViewRect rect;
        view->getSize(&rect);
        frame.requests.clear();
        return {rect.getWidth(), rect.getHeight()};
    }

    // Handlers and timers run only here, so the host must call this regularly on its GUI thread
    // while the editor is open.
    void idleEditor() override
    {
        if (view != nullptr)
            frame.idle();
    }

    void closeEditor() override
    {
        if (view == nullptr)
            return;
        view->removed();
        releaseView();
    }

    std::vector<EditorSize> editorResizeRequests() const override { return frame.requests; }

private:
    // Detaches the frame before releasing, so the view holds no pointer to it afterwards.
    void releaseView()
    {
        if (view == nullptr)
            return;
        view->setFrame(nullptr);
        view->release();
        view = nullptr;
    }

    void openModule(const std::string& path)
    {
        // RTLD_NOW makes unresolved symbols fail here rather than later during processing.
        // RTLD_LOCAL keeps this module's symbols from resolving another module's.
        library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr)
            throw BundleLoadError("cannot open " + path + ": " + dlerror());
        auto entry = reinterpret_cast<bool (*)(void*)>(dlsym(library, "ModuleEntry"));
        auto getFactory = reinterpret_cast<IPluginFactory* (*)()>(dlsym(library, "GetPluginFactory"));
        // Both entry points are required, and ModuleEntry must return true before the factory is
        // asked for.
        if (entry == nullptr || getFactory == nullptr || !entry(library))
            throw BundleLoadError(path + " is not a VST3 module");
        factory = getFactory();
        if (factory == nullptr)
            throw BundleLoadError(path + " returned no plug-in factory");
    }

    void createComponent()
    {
        // Uses the first class in the audio-effect category that yields an IComponent. A class
        // whose info or instance fails is skipped.
        for (int32 i = 0; i < factory->countClasses(); ++i)
        {
            PClassInfo info{};
            if (factory->getClassInfo(i, &info) != kResultOk ||
                std::strcmp(info.category, kVstAudioEffectClass) != 0)
                continue;
            void* object = nullptr;
            if (factory->createInstance(info.cid, Vst::IComponent::iid, &object) == kResultOk)
            {
                component = static_cast<Vst::IComponent*>(object);
                name = info.name;
                break;
            }
        }
        if (component == nullptr || component->initialize(&host) != kResultOk)
            throw BundleLoadError("the VST3 module has no audio effect to instantiate");
        processor = queryFrom<Vst::IAudioProcessor>(component);
        if (processor == nullptr)
            throw BundleLoadError("the VST3 component has no audio processor");
    }

    void createController()
    {
        // The controller is a separate class named by the component. The two halves are then
        // connected both ways so they can exchange messages.
        TUID controllerId{};
        void* object = nullptr;
        if (component->getControllerClassId(controllerId) != kResultOk ||
            factory->createInstance(controllerId, Vst::IEditController::iid, &object) != kResultOk)
            throw BundleLoadError("the VST3 component has no edit controller");
        controller = static_cast<Vst::IEditController*>(object);
        controller->initialize(&host);
        controller->setComponentHandler(&handler);
        componentPoint = queryFrom<Vst::IConnectionPoint>(component);
        controllerPoint = queryFrom<Vst::IConnectionPoint>(controller);
        if (componentPoint != nullptr && controllerPoint != nullptr)
        {
            componentPoint->connect(controllerPoint);
            controllerPoint->connect(componentPoint);
        }
        // Null when the controller has no MIDI mapping; sendController then ignores control
        // changes.
        midiMapping = queryFrom<Vst::IMidiMapping>(controller);
    }

    void setUpProcessing(double sampleRate)
    {
        Vst::SpeakerArrangement stereo = Vst::SpeakerArr::kStereo;
        processor->setBusArrangements(&stereo, 1, &stereo, 1);
        component->activateBus(Vst::kAudio, Vst::kInput, 0, true);
        component->activateBus(Vst::kAudio, Vst::kOutput, 0, true);
        // An event input bus is activated only when the plug-in declares one.
        if (component->getBusCount(Vst::kEvent, Vst::kInput) > 0)
            component->activateBus(Vst::kEvent, Vst::kInput, 0, true);
        // Fields in order: process mode, sample size, maximum samples per block, sample rate.
        Vst::ProcessSetup setup{Vst::kRealtime, Vst::kSample32, blockSize, sampleRate};
        if (processor->setupProcessing(setup) != kResultOk)
            throw BundleLoadError("the VST3 plug-in refused the processing set-up");
        context.sampleRate = sampleRate;
    }

    void readParameters()
    {
        // parameterList and parameterIds are filled together, so one index addresses both. A
        // BundleParameter's id is the VST3 id in decimal.
        for (int32 i = 0; i < controller->getParameterCount(); ++i)
        {
            Vst::ParameterInfo info{};
            if (controller->getParameterInfo(i, info) != kResultOk)
                continue;
            // The wrapper's bypass and its hidden MIDI controller parameters are not the plug-in's.
            if ((info.flags & Vst::ParameterInfo::kCanAutomate) == 0 ||
                (info.flags & Vst::ParameterInfo::kIsBypass))
                continue;
            parameterList.push_back({std::to_string(info.id), toUtf8(info.title),
                                     static_cast<float>(info.defaultNormalizedValue)});
            parameterIds.push_back(info.id);
        }
    }

    // Control changes reach a VST3 plug-in as the parameters its MIDI mapping names.
    void sendController(const MidiEvent& event)
    {
        // Only status bytes 0xB0 to 0xBF, control changes on any channel, are handled.
        if ((event.status & 0xf0) != 0xb0 || midiMapping == nullptr)
            return;
        Vst::ParamID id = 0;
        // Asks about event bus 0 and the channel in the low nibble. The 0–127 value is scaled to
        // 0–1, so 64 becomes about 0.504.
        if (midiMapping->getMidiControllerAssignment(0, static_cast<int16>(event.status & 0x0f),
                                                     static_cast<Vst::CtrlNumber>(event.data1),
                                                     id) == kResultOk)
            changes.set(id, event.data2 / 127.0);
    }

    int blockSize = 0;
    bool active = false;
    std::string name;
    void* library = nullptr;
    IPluginFactory* factory = nullptr;
    Vst::IComponent* component = nullptr;
    Vst::IAudioProcessor* processor = nullptr;
    Vst::IEditController* controller = nullptr;
    Vst::IConnectionPoint* componentPoint = nullptr;
    Vst::IConnectionPoint* controllerPoint = nullptr;
    Vst::IMidiMapping* midiMapping = nullptr;

    // These are members, so the destructor body releases the plug-in's objects before the host
    // objects they point to are destroyed.
    HostApplication host;
    ComponentHandler handler;
    ParameterChanges changes;
    std::unique_ptr<PendingValues> pending;
    Vst::ProcessContext context{};
    PlugFrame frame;
    // Null whenever no editor is open; openEditor, idleEditor and closeEditor all test it.
    IPlugView* view = nullptr;
    std::vector<BundleParameter> parameterList;
    std::vector<Vst::ParamID> parameterIds;
};

} // namespace

std::unique_ptr<BundlePlugin> loadVst3Bundle(const std::string& path, double sampleRate, int maxBlockSize)
{
    return std::make_unique<Vst3Plugin>(path, sampleRate, maxBlockSize);
}

// Trailing slashes are ignored and at least one character must come before the extension. So
// "x.lv2/" is a bundle path and ".vst3" alone is not.
bool isBundlePath(const std::string& path)
{
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/')
        trimmed.pop_back();
    const auto endsWith = [&](const std::string& suffix)
    {
        return trimmed.size() > suffix.size() &&
               trimmed.compare(trimmed.size() - suffix.size(), suffix.size(), suffix) == 0;
    };
    return endsWith(".lv2") || endsWith(".vst3");
}

// A path ending in ".vst3" after trimming goes to the VST3 loader; any other path goes to the LV2
// loader.
std::unique_ptr<BundlePlugin> loadBundle(const std::string& path, double sampleRate, int maxBlockSize)
{
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/')
        trimmed.pop_back();
    if (trimmed.size() > 5 && trimmed.compare(trimmed.size() - 5, 5, ".vst3") == 0)
        return loadVst3Bundle(trimmed, sampleRate, maxBlockSize);
    return loadLv2Bundle(trimmed, sampleRate, maxBlockSize);
}

} // namespace kolvrane::bundlehost
