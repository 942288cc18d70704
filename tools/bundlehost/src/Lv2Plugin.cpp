// LV2 through lilv: the features a JUCE plug-in requires (URID map, options with the block size,
// bounded blocks), parameters as patch:Set messages on the control port, state through the
// plug-in's state interface, and its X11 UI with instance access, embedded in a host window.
#include "JuceBase64.h"
#include "PendingValues.h"
#include "kolvrane/bundlehost/BundlePlugin.h"

#include <lilv/lilv.h>
#include <lv2/atom/atom.h>
#include <lv2/atom/forge.h>
#include <lv2/atom/util.h>
#include <lv2/buf-size/buf-size.h>
#include <lv2/core/lv2.h>
#include <lv2/instance-access/instance-access.h>
#include <lv2/midi/midi.h>
#include <lv2/options/options.h>
#include <lv2/patch/patch.h>
#include <lv2/state/state.h>
#include <lv2/ui/ui.h>
#include <lv2/urid/urid.h>
#include <serd/serd.h>

#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>

namespace kolvrane::bundlehost
{
namespace
{

// Capacity of each atom buffer, controlIn and controlOut. It is also given to the plug-in as its
// sequence size option.
constexpr size_t atomBufferBytes = 65536;

// Gives URIDs 1, 2, 3 and so on in the order of first mapping, and unmap looks up id - 1. The
// strings are held through unique_ptr so the c_str() pointers unmap returns stay valid while the
// vector grows.
class UridMap
{
public:
    // The feature structs carry this pointer, so the map must stay at its address for as long as
    // the plug-in or UI holds the features.
    UridMap()
    {
        mapFeatureData = {this, [](LV2_URID_Map_Handle handle, const char* uri)
                          { return static_cast<UridMap*>(handle)->map(uri); }};
        unmapFeatureData = {this, [](LV2_URID_Unmap_Handle handle, LV2_URID urid)
                            { return static_cast<UridMap*>(handle)->unmap(urid); }};
    }

    // A URI seen before keeps its id. Example: mapping "a", then "b", then "a" again returns 1, 2,
    // 1.
    LV2_URID map(const char* uri)
    {
        const auto found = ids.find(uri);
        if (found != ids.end())
            return found->second;
        uris.push_back(std::make_unique<std::string>(uri));
        const auto id = static_cast<LV2_URID>(uris.size());
        ids.emplace(*uris.back(), id);
        return id;
    }

    const char* unmap(LV2_URID urid) const
    {
        // 0, which LV2 treats as no URID, and ids never handed out return nullptr.
        return urid >= 1 && urid <= uris.size() ? uris[urid - 1]->c_str() : nullptr;
    }

    LV2_URID_Map mapFeatureData{};
    LV2_URID_Unmap unmapFeatureData{};

private:
    std::vector<std::unique_ptr<std::string>> uris;
    std::map<std::string, LV2_URID> ids;
};

struct NodeDeleter
{
    void operator()(LilvNode* node) const { lilv_node_free(node); }
};
using Node = std::unique_ptr<LilvNode, NodeDeleter>;

// Relative paths go through realpath, and a missing path throws. An empty path also takes that
// branch, so back() below always has a character to read. The slash is added because an LV2 bundle
// URI ends in one, and the constructor compares this URI with the plug-in's bundle URI.
std::string fileUri(const std::string& path)
{
    std::string absolute = path;
    if (absolute.empty() || absolute.front() != '/')
    {
        std::unique_ptr<char, decltype(&std::free)> resolved(realpath(path.c_str(), nullptr), &std::free);
        if (resolved == nullptr)
            throw BundleLoadError("no LV2 bundle at " + path);
        absolute = resolved.get();
    }
    if (absolute.back() != '/')
        absolute += '/';
    return "file://" + absolute;
}

// Parameter IRIs in the order the plug-in's data files declare them: the order of its parameters.
std::vector<std::string> declaredParameters(const LilvPlugin* plugin)
{
    // The sink's only state: subjects in the order the statements are read.
    struct Reader
    {
        std::vector<std::string> subjects;
    } reader;
    const LilvNodes* files = lilv_plugin_get_data_uris(plugin);
    LILV_FOREACH(nodes, i, files)
    {
        char* path = lilv_file_uri_parse(lilv_node_as_uri(lilv_nodes_get(files, i)), nullptr);
        SerdEnv* env = serd_env_new(nullptr);
        // No prefix sink is given, so prefixed names arrive as written, such as "plug:ID" or
        // "lv2:Parameter". That is why both prefixed and full forms are matched, and why
        // readParameters rewrites "plug:".
        SerdReader* serd = serd_reader_new(
            SERD_TURTLE, &reader, nullptr, nullptr, nullptr,
            [](void* handle, SerdStatementFlags, const SerdNode*, const SerdNode* subject,
               const SerdNode* predicate, const SerdNode* object, const SerdNode*, const SerdNode*)
            {
                const auto text = [](const SerdNode* node)
                { return std::string(reinterpret_cast<const char*>(node->buf), node->n_bytes); };
                if (text(predicate) == "a" || text(predicate) == "rdf:type" ||
                    text(predicate) == "http://www.w3.org/1999/02/22-rdf-syntax-ns#type")
                    if (text(object) == "lv2:Parameter" || text(object) == LV2_CORE_PREFIX "Parameter")
                        static_cast<Reader*>(handle)->subjects.push_back(text(subject));
                return SERD_SUCCESS;
            },
            nullptr);
        serd_reader_read_file(serd, reinterpret_cast<const uint8_t*>(path));
        serd_reader_free(serd);
        serd_env_free(env);
        lilv_free(path);
    }
    return reader.subjects;
}

// The feature array LV2 takes: pointers to the features, then a null.
std::vector<const LV2_Feature*> nullTerminated(const std::vector<LV2_Feature>& features)
{
    // The pointers point into features, so that vector must outlive the result and must not be
    // changed after this call.
    std::vector<const LV2_Feature*> pointers;
    for (const auto& feature : features)
        pointers.push_back(&feature);
    pointers.push_back(nullptr);
    return pointers;
}

class Lv2Plugin final : public BundlePlugin
{
public:
    // Order matters: the parameters size PendingValues, the forge needs the URID map, and the
    // ports can only be connected to an existing instance.
    Lv2Plugin(const std::string& bundlePath, double sampleRate, int maxBlockSize)
        : world(lilv_world_new()), blockSize(maxBlockSize)
    {
        Node bundle(lilv_new_uri(world, fileUri(bundlePath).c_str()));
        lilv_world_load_bundle(world, bundle.get());
        const LilvPlugins* plugins = lilv_world_get_all_plugins(world);
        // The loop keeps overwriting plugin, so it ends with the last plug-in whose bundle URI
        // equals this bundle's.
        LILV_FOREACH(plugins, i, plugins)
        {
            const LilvPlugin* candidate = lilv_plugins_get(plugins, i);
            if (lilv_node_equals(lilv_plugin_get_bundle_uri(candidate), bundle.get()))
                plugin = candidate;
        }
        if (plugin == nullptr)
            throw BundleLoadError("no LV2 plug-in in " + bundlePath);

        readParameters();
        pending = std::make_unique<PendingValues>(parameterList.size());
        lv2_atom_forge_init(&forge, &urids.mapFeatureData);
        instantiate(sampleRate);
        connectPorts();
    }

    // The UI is cleaned up before its library is unloaded and before the instance it accesses is
    // freed. The world goes last because the plug-in data belongs to it.
    ~Lv2Plugin() override
    {
        closeEditor();
        if (uiLibrary != nullptr)
            dlclose(uiLibrary);
        if (instance != nullptr)
        {
            if (active)
                lilv_instance_deactivate(instance);
            lilv_instance_free(instance);
        }
        lilv_world_free(world);
    }

    std::string formatName() const override { return "LV2"; }
    std::string pluginName() const override
    {
        Node name(lilv_plugin_get_name(plugin));
        return name ? lilv_node_as_string(name.get()) : "";
    }
    int numInputs() const override { return static_cast<int>(audioInputs.size()); }
    int numOutputs() const override { return static_cast<int>(audioOutputs.size()); }
    const std::vector<BundleParameter>& parameters() const override { return parameterList; }

    // values makes the new value visible to getParameter at once. pending carries it to the audio
    // thread, where writeControlSequence drains it into a patch:Set message in the next process.
    void setParameter(int index, float normalizedValue) override
    {
        values.at(static_cast<size_t>(index)).store(normalizedValue);
        pending->set(static_cast<size_t>(index), normalizedValue);
    }

    float getParameter(int index) const override { return values.at(static_cast<size_t>(index)).load(); }

    // The flag makes repeated activate or deactivate calls harmless and tells the destructor
    // whether to deactivate.
    void activate() override
    {
        if (!active)
            lilv_instance_activate(instance);
        active = true;
    }

    void deactivate() override
    {
        if (active)
            lilv_instance_deactivate(instance);
        active = false;
    }

    // Ports are reconnected every block because the caller's buffers can move. inputs and outputs
    // need at least numInputs and numOutputs channels.
    void process(float* const* inputs, float* const* outputs, int frames,
                 const std::vector<MidiEvent>& events) override
    {
        // The instance was told at instantiation that blocks are at most blockSize frames long.
        if (frames > blockSize)
            throw std::invalid_argument("block longer than the LV2 instance was made for");
        for (size_t k = 0; k < audioInputs.size(); ++k)
            lilv_instance_connect_port(instance, audioInputs[k], inputs[k]);
        for (size_t k = 0; k < audioOutputs.size(); ++k)
            lilv_instance_connect_port(instance, audioOutputs[k], outputs[k]);
        writeControlSequence(events);
        prepareOutputSequence();
        lilv_instance_run(instance, static_cast<uint32_t>(frames));
        readOutputSequence();
    }

    int latency() override { return static_cast<int>(latencyValue); }

    // save calls storeProperty, which fills stateText. The text is then decoded back into the
    // plug-in's state bytes.
    std::vector<uint8_t> getState() override
    {
        const auto* state = stateInterface();
        stateText.clear();
        state->save(lilv_instance_get_handle(instance), &Lv2Plugin::storeProperty, this, 0, nullptr);
        if (stateText.empty())
            throw std::runtime_error("the LV2 plug-in stored no state string");
        return fromJuceBase64(stateText);
    }

    void setState(const std::vector<uint8_t>& state) override
    {
        // restore calls retrieveProperty, which hands out stateText.c_str(), so stateText must not
        // change during the call.
        stateText = toJuceBase64(state);
        if (stateInterface()->restore(lilv_instance_get_handle(instance), &Lv2Plugin::retrieveProperty, this,
                                      0, nullptr) != LV2_STATE_SUCCESS)
            throw std::runtime_error("the LV2 plug-in refused the state");
    }

    // Only one editor at a time. The features give the UI the URID map, the instance handle, the
    // parent window, the resize callback and the same options as the plug-in.
    EditorSize openEditor(void* parentWindow) override
    {
        if (ui != nullptr)
            throw std::logic_error("the LV2 editor is open already");
        const auto* descriptor = findUi();
        uiResize = {this, [](LV2UI_Feature_Handle handle, int width, int height)
                    {
                        static_cast<Lv2Plugin*>(handle)->resizeRequests.push_back({width, height});
                        return 0;
                    }};
        uiFeatureList = {{LV2_URID__map, &urids.mapFeatureData},
                         {LV2_URID__unmap, &urids.unmapFeatureData},
                         {LV2_INSTANCE_ACCESS_URI, lilv_instance_get_handle(instance)},
                         {LV2_UI__parent, parentWindow},
                         {LV2_UI__resize, &uiResize},
                         {LV2_OPTIONS__options, options.data()}};
        uiFeaturePointers = nullTerminated(uiFeatureList);

        resizeRequests.clear();
        LV2UI_Widget widget = nullptr;
        // Writes the UI sends through its controller are dropped; the UI reaches the plug-in
        // through the instance handle instead.
        ui = descriptor->instantiate(
            descriptor, lilv_node_as_uri(lilv_plugin_get_uri(plugin)), uiBundlePath.c_str(),
            [](LV2UI_Controller, uint32_t, uint32_t, uint32_t, const void*) {}, this, &widget,
            uiFeaturePointers.data());
        if (ui == nullptr)
            throw std::runtime_error("the LV2 UI could not be instantiated");
        uiDescriptor = descriptor;
        // The idle interface is optional; without it idleEditor does nothing.
        idleInterface =
            descriptor->extension_data != nullptr
                ? static_cast<const LV2UI_Idle_Interface*>(descriptor->extension_data(LV2_UI__idleInterface))
                : nullptr;
        // The UI tells its size through the resize feature as it opens.
        const EditorSize size = resizeRequests.empty() ? EditorSize{} : resizeRequests.back();
        // Cleared so that editorResizeRequests reports only what the UI asks for after opening. A
        // UI that sent no request gives a size of 0 x 0.
        resizeRequests.clear();
        return size;
    }

    void idleEditor() override
    {
        if (ui != nullptr && idleInterface != nullptr)
            idleInterface->idle(ui);
    }

    // The UI library stays loaded until the destructor, so a later openEditor reuses it.
    void closeEditor() override
    {
        if (ui == nullptr)
            return;
        uiDescriptor->cleanup(ui);
        ui = nullptr;
    }

    std::vector<EditorSize> editorResizeRequests() const override { return resizeRequests; }

private:
    // A default, minimum or maximum missing from the data files leaves BundleParameter's own 0, 0
    // and 1. Each IRI is mapped to a URID here so the audio thread never maps one.
    void readParameters()
    {
        lilv_plugin_get_num_ports(plugin); // lilv reads the plug-in's data files on first use
        Node label(lilv_new_uri(world, "http://www.w3.org/2000/01/rdf-schema#label"));
        Node defaultValue(lilv_new_uri(world, LV2_CORE__default));
        Node minimum(lilv_new_uri(world, LV2_CORE__minimum));
        Node maximum(lilv_new_uri(world, LV2_CORE__maximum));
        // Example: for a plug-in URI "urn:x", the subject "plug:gain" becomes "urn:x:gain".
        const std::string prefix = std::string(lilv_node_as_uri(lilv_plugin_get_uri(plugin))) + ":";
        for (auto iri : declaredParameters(plugin))
        {
            // JUCE's Turtle names them "plug:ID", the prefix standing for the plug-in's URI and ":".
            if (iri.rfind("plug:", 0) == 0)
                iri = prefix + iri.substr(5);
            Node subject(lilv_new_uri(world, iri.c_str()));
            BundleParameter parameter;
            parameter.id = iri;
            if (Node name{lilv_world_get(world, subject.get(), label.get(), nullptr)})
                parameter.name = lilv_node_as_string(name.get());
            if (Node value{lilv_world_get(world, subject.get(), defaultValue.get(), nullptr)})
                parameter.defaultValue = lilv_node_as_float(value.get());
            if (Node value{lilv_world_get(world, subject.get(), minimum.get(), nullptr)})
                parameter.minimum = lilv_node_as_float(value.get());
            if (Node value{lilv_world_get(world, subject.get(), maximum.get(), nullptr)})
                parameter.maximum = lilv_node_as_float(value.get());
            parameterUrids.push_back(urids.map(iri.c_str()));
            parameterList.push_back(parameter);
        }
        // A fresh vector of that size, since std::atomic cannot be copied into one element by
        // element. Every value starts at the declared default.
        values = std::vector<std::atomic<float>>(parameterList.size());
        for (size_t i = 0; i < parameterList.size(); ++i)
            values[i].store(parameterList[i].defaultValue);
    }

    // The options point at member integers, which must outlive the instance: a largest block of
    // blockSize, a smallest of 1, and atomBufferBytes for sequences. The all-zero entry ends the
    // list.
    void instantiate(double sampleRate)
    {
        const auto intType = urids.map(LV2_ATOM__Int);
        blockLengthOption = static_cast<int32_t>(blockSize);
        sequenceSizeOption = static_cast<int32_t>(atomBufferBytes);
        options = {{LV2_OPTIONS_INSTANCE, 0, urids.map(LV2_BUF_SIZE__maxBlockLength), sizeof(int32_t),
                    intType, &blockLengthOption},
                   {LV2_OPTIONS_INSTANCE, 0, urids.map(LV2_BUF_SIZE__minBlockLength), sizeof(int32_t),
                    intType, &minBlockLengthOption},
                   {LV2_OPTIONS_INSTANCE, 0, urids.map(LV2_BUF_SIZE__sequenceSize), sizeof(int32_t), intType,
                    &sequenceSizeOption},
                   {LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr}};
        featureList = {{LV2_URID__map, &urids.mapFeatureData},
                       {LV2_URID__unmap, &urids.unmapFeatureData},
                       {LV2_OPTIONS__options, options.data()},
                       {LV2_BUF_SIZE__boundedBlockLength, nullptr}};
        featurePointers = nullTerminated(featureList);

        instance = lilv_plugin_instantiate(plugin, sampleRate, featurePointers.data());
        if (instance == nullptr)
            throw BundleLoadError("the LV2 plug-in could not be instantiated");
    }

    // Audio ports are only recorded here and are connected in each process. Atom inputs and
    // outputs are bound once to controlIn and controlOut. Ports of any other class stay
    // unconnected.
    void connectPorts()
    {
        Node audioClass(lilv_new_uri(world, LV2_CORE__AudioPort));
        Node controlClass(lilv_new_uri(world, LV2_CORE__ControlPort));
        Node atomClass(lilv_new_uri(world, LV2_ATOM__AtomPort));
        Node inputClass(lilv_new_uri(world, LV2_CORE__InputPort));
        const uint32_t ports = lilv_plugin_get_num_ports(plugin);
        // One slot per port index, sized before any connection, so the addresses given to the
        // plug-in never move.
        controlValues.assign(ports, 0.0f);
        for (uint32_t index = 0; index < ports; ++index)
        {
            const LilvPort* port = lilv_plugin_get_port_by_index(plugin, index);
            const bool input = lilv_port_is_a(plugin, port, inputClass.get());
            if (lilv_port_is_a(plugin, port, audioClass.get()))
                (input ? audioInputs : audioOutputs).push_back(index);
            else if (lilv_port_is_a(plugin, port, atomClass.get()))
                lilv_instance_connect_port(instance, index, input ? controlIn.data() : controlOut.data());
            else if (lilv_port_is_a(plugin, port, controlClass.get()))
                connectControlPort(port, index, input);
        }
    }

    void connectControlPort(const LilvPort* port, uint32_t index, bool input)
    {
        const std::string symbol = lilv_node_as_string(lilv_port_get_symbol(plugin, port));
        // The port with symbol "latency" writes into latencyValue, which latency() reads after
        // each run.
        float* value = symbol == "latency" ? &latencyValue : &controlValues[index];
        if (input)
        {
            LilvNode* defaultValue = nullptr;
            // An input without a declared default keeps its current value, which is 0 or the value
            // already in latencyValue.
            lilv_port_get_range(plugin, port, &defaultValue, nullptr, nullptr);
            if (defaultValue != nullptr)
                *value = lilv_node_as_float(defaultValue);
            lilv_node_free(defaultValue);
        }
        lilv_instance_connect_port(instance, index, value);
    }

    void writeControlSequence(const std::vector<MidiEvent>& events)
    {
        // The forge rewrites controlIn from the start each block.
        lv2_atom_forge_set_buffer(&forge, reinterpret_cast<uint8_t*>(controlIn.data()), atomBufferBytes);
        LV2_Atom_Forge_Frame sequence;
        lv2_atom_forge_sequence_head(&forge, &sequence, 0);
        pending->takeAll(
            [this](size_t index, float value)
            {
                // Every pending value is stamped at frame 0, so it applies before any audio of the
                // block. Because LV2 sequences run in time order, the MIDI events after these must
                // be sorted by frame.
                lv2_atom_forge_frame_time(&forge, 0);
                LV2_Atom_Forge_Frame object;
                lv2_atom_forge_object(&forge, &object, 0, known.patchSet);
                lv2_atom_forge_key(&forge, known.patchProperty);
                lv2_atom_forge_urid(&forge, parameterUrids[index]);
                lv2_atom_forge_key(&forge, known.patchValue);
                lv2_atom_forge_float(&forge, value);
                lv2_atom_forge_pop(&forge, &object);
            });
        const auto midiType = known.midiEvent;
        for (const auto& event : events)
        {
            const uint8_t bytes[3] = {event.status, event.data1, event.data2};
            // Program change (0xC0) and channel pressure (0xD0) carry one data byte. Example:
            // status 0xC5 masks to 0xC0, so the event is 2 bytes; every other status is sent as 3.
            const uint32_t size = (event.status & 0xf0) == 0xc0 || (event.status & 0xf0) == 0xd0 ? 2 : 3;
            lv2_atom_forge_frame_time(&forge, event.frame);
            lv2_atom_forge_atom(&forge, size, midiType);
            lv2_atom_forge_write(&forge, bytes, size);
        }
        lv2_atom_forge_pop(&forge, &sequence);
    }

    // Before each run the output port gets a Chunk header whose size is the free space. The
    // plug-in replaces it with a Sequence, so it must be reset every block.
    void prepareOutputSequence()
    {
        auto* sequence = reinterpret_cast<LV2_Atom_Sequence*>(controlOut.data());
        sequence->atom.size = atomBufferBytes - sizeof(LV2_Atom);
        sequence->atom.type = known.atomChunk;
    }

    // The plug-in reports values it changed itself (a state, MIDI) as patch:Set messages.
    void readOutputSequence()
    {
        auto* sequence = reinterpret_cast<LV2_Atom_Sequence*>(controlOut.data());
        // A buffer left as a Chunk means the plug-in wrote no sequence this block.
        if (sequence->atom.type != known.atomSequence)
            return;
        const auto setType = known.patchSet;
        LV2_ATOM_SEQUENCE_FOREACH(sequence, event)
        {
            const auto* object = reinterpret_cast<const LV2_Atom_Object*>(&event->body);
            if (event->body.type != known.atomObject || object->body.otype != setType)
                continue;
            const LV2_Atom* property = nullptr;
            const LV2_Atom* value = nullptr;
            lv2_atom_object_get(object, known.patchProperty, &property, known.patchValue, &value, 0);
            if (property == nullptr || value == nullptr || value->type != known.atomFloat)
                continue;
            // The property is read as a URID, and URIDs that match no parameter are ignored. The
            // search is linear over parameterUrids.
            const auto urid = reinterpret_cast<const LV2_Atom_URID*>(property)->body;
            const auto found = std::find(parameterUrids.begin(), parameterUrids.end(), urid);
            if (found != parameterUrids.end())
                values[static_cast<size_t>(found - parameterUrids.begin())].store(
                    reinterpret_cast<const LV2_Atom_Float*>(value)->body);
        }
    }

    // The plug-in's X11 UI: its descriptor from the UI binary its data files name.
    const LV2UI_Descriptor* findUi()
    {
        // The first X11 UI listed is taken, and its binary path and bundle path are recorded.
        Node x11Ui(lilv_new_uri(world, LV2_UI__X11UI));
        LilvUIs* uis = lilv_plugin_get_uis(plugin);
        std::string binary, uri;
        LILV_FOREACH(uis, i, uis)
        {
            const LilvUI* candidate = lilv_uis_get(uis, i);
            if (!lilv_ui_is_a(candidate, x11Ui.get()))
                continue;
            uri = lilv_node_as_uri(lilv_ui_get_uri(candidate));
            char* path = lilv_file_uri_parse(lilv_node_as_uri(lilv_ui_get_binary_uri(candidate)), nullptr);
            char* bundle = lilv_file_uri_parse(lilv_node_as_uri(lilv_ui_get_bundle_uri(candidate)), nullptr);
            binary = path != nullptr ? path : "";
            uiBundlePath = bundle != nullptr ? bundle : "";
            lilv_free(path);
            lilv_free(bundle);
            break;
        }
        lilv_uis_free(uis);
        if (binary.empty())
            throw std::runtime_error("the LV2 plug-in has no X11 UI");
        // The binary is opened once, with RTLD_LOCAL, and then reused by later openings.
        if (uiLibrary == nullptr)
            uiLibrary = dlopen(binary.c_str(), RTLD_NOW | RTLD_LOCAL);
        const auto entry =
            uiLibrary != nullptr
                ? reinterpret_cast<LV2UI_DescriptorFunction>(dlsym(uiLibrary, "lv2ui_descriptor"))
                : nullptr;
        if (entry == nullptr)
            throw std::runtime_error("cannot open the LV2 UI binary " + binary);
        // Walks the descriptor indices until one has the chosen UI's URI; a null descriptor ends
        // the list and throws.
        for (uint32_t index = 0;; ++index)
        {
            const auto* descriptor = entry(index);
            if (descriptor == nullptr)
                throw std::runtime_error("the LV2 UI binary has no UI " + uri);
            if (uri == descriptor->URI)
                return descriptor;
        }
    }

    // Looked up on each call, and throws when missing, so getState and setState throw for such a
    // plug-in.
    const LV2_State_Interface* stateInterface() const
    {
        const auto* state = static_cast<const LV2_State_Interface*>(
            lilv_instance_get_extension_data(instance, LV2_STATE__interface));
        if (state == nullptr)
            throw std::runtime_error("the LV2 plug-in has no state interface");
        return state;
    }

    // The key is ignored: any string property replaces stateText, so the last one stored wins.
    // Other types and null values are rejected.
    static LV2_State_Status storeProperty(LV2_State_Handle handle, uint32_t, const void* value, size_t size,
                                          uint32_t type, uint32_t)
    {
        auto& self = *static_cast<Lv2Plugin*>(handle);
        if (type != self.urids.map(LV2_ATOM__String) || value == nullptr)
            return LV2_STATE_ERR_BAD_TYPE;
        // strnlen stops at a terminating null that size may include, so it never becomes part of
        // the text.
        self.stateText.assign(static_cast<const char*>(value),
                              strnlen(static_cast<const char*>(value), size));
        return LV2_STATE_SUCCESS;
    }

    // Answers only keys whose URI ends in ":StateString" (12 characters). The size it reports
    // counts the terminating null.
    static const void* retrieveProperty(LV2_State_Handle handle, uint32_t key, size_t* size, uint32_t* type,
                                        uint32_t* flags)
    {
        auto& self = *static_cast<Lv2Plugin*>(handle);
        const char* uri = self.urids.unmap(key);
        const std::string name = uri != nullptr ? uri : "";
        // JUCE keeps the whole state under "<plug-in URI>:StateString".
        if (name.size() < 12 || name.compare(name.size() - 12, 12, ":StateString") != 0)
            return nullptr;
        *size = self.stateText.size() + 1;
        *type = self.urids.map(LV2_ATOM__String);
        *flags = LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE;
        return self.stateText.c_str();
    }

    LilvWorld* world = nullptr;
    const LilvPlugin* plugin = nullptr;
    LilvInstance* instance = nullptr;
    // The longest block process accepts, and the maxBlockLength option.
    int blockSize = 0;
    bool active = false;

    // Must be declared before known, whose initializer maps through it.
    UridMap urids;
    // Mapped once: a run maps nothing, so it allocates nothing.
    struct KnownUrids
    {
        explicit KnownUrids(UridMap& map)
            : patchSet(map.map(LV2_PATCH__Set)), patchProperty(map.map(LV2_PATCH__property)),
              patchValue(map.map(LV2_PATCH__value)), midiEvent(map.map(LV2_MIDI__MidiEvent)),
              atomChunk(map.map(LV2_ATOM__Chunk)), atomSequence(map.map(LV2_ATOM__Sequence)),
              atomObject(map.map(LV2_ATOM__Object)), atomFloat(map.map(LV2_ATOM__Float))
        {
        }
        LV2_URID patchSet, patchProperty, patchValue, midiEvent, atomChunk, atomSequence, atomObject,
            atomFloat;
    } known{urids};
    // Their addresses are handed to the plug-in through options.
    int32_t blockLengthOption = 0;
    int32_t minBlockLengthOption = 1;
    int32_t sequenceSizeOption = 0;
    std::vector<LV2_Options_Option> options;
    std::vector<LV2_Feature> featureList;
    std::vector<const LV2_Feature*> featurePointers;

    std::vector<BundleParameter> parameterList;
    // Parallel to parameterList: entry i is parameter i's URID.
    std::vector<LV2_URID> parameterUrids;
    // Written by any host thread, read by the audio thread.
    std::vector<std::atomic<float>> values;
    std::unique_ptr<PendingValues> pending;

    std::vector<uint32_t> audioInputs;
    std::vector<uint32_t> audioOutputs;
    std::vector<float> controlValues;
    float latencyValue = 0.0f;
    // 64-bit words keep the atom sequences aligned.
    std::vector<uint64_t> controlIn = std::vector<uint64_t>(atomBufferBytes / 8);
    std::vector<uint64_t> controlOut = std::vector<uint64_t>(atomBufferBytes / 8);
    LV2_Atom_Forge forge{};
    std::string stateText;

    void* uiLibrary = nullptr;
    std::string uiBundlePath;
    const LV2UI_Descriptor* uiDescriptor = nullptr;
    LV2UI_Handle ui = nullptr;
    const LV2UI_Idle_Interface* idleInterface = nullptr;
    // Its handle is this; the callback appends to resizeRequests.
    LV2UI_Resize uiResize{};
    std::vector<LV2_Feature> uiFeatureList;
    std::vector<const LV2_Feature*> uiFeaturePointers;
    // Filled by the UI's resize callback, which is also called while the UI is being instantiated.
    std::vector<EditorSize> resizeRequests;
};

} // namespace

// The constructor throws BundleLoadError when the bundle, its plug-in or the instance cannot be
// had.
std::unique_ptr<BundlePlugin> loadLv2Bundle(const std::string& path, double sampleRate, int maxBlockSize)
{
    return std::make_unique<Lv2Plugin>(path, sampleRate, maxBlockSize);
}

} // namespace kolvrane::bundlehost
