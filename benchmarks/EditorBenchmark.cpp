// Building the editor from the skin (parsing skin.xml and decoding every strip), the whole
// start-up of an instance up to its built editor, as a host's instantiation runs it, and one tick
// of the shown editor's 25 ms timer with nothing to show.
#include "framework/processor/PluginEntry.h"
#include "product/Kolvrane.h"
#include "product/KolvraneEditor.h"

#include <benchmark/benchmark.h>

namespace
{
std::unique_ptr<Kolvrane> createKolvrane()
{
    return std::unique_ptr<Kolvrane>(static_cast<Kolvrane*>(createInitialisedPlugin<Kolvrane>()));
}

void BM_BuildEditorFromSkin(benchmark::State& state)
{
    auto plugin = createKolvrane();
    for (auto _ : state)
    {
        KolvraneEditor editor(*plugin);
        benchmark::DoNotOptimize(editor.getNumControllers());
    }
}

void BM_InstantiateUpToTheEditor(benchmark::State& state)
{
    for (auto _ : state)
    {
        auto plugin = createKolvrane();
        benchmark::DoNotOptimize(plugin->getEditorComponent());
    }
}
// The meters at rest, no clip, no message and no MIDI learn: the tick reads the core's levels and
// flags, finds every frame unchanged and asks for no repaint.
void BM_EditorIdleTick(benchmark::State& state)
{
    auto plugin = createKolvrane();
    auto* editor = plugin->getEditorComponent();
    editor->setVisible(true);
    for (int tick = 0; tick < 40; ++tick) // whatever was lit falls to rest
        editor->timerCallback();
    for (auto _ : state)
        editor->timerCallback();
}
} // namespace

BENCHMARK(BM_BuildEditorFromSkin)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InstantiateUpToTheEditor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorIdleTick)->Unit(benchmark::kNanosecond);

int main(int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI juceRuntime;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
