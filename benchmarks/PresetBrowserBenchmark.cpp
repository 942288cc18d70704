// The preset browser: filtering the factory bank as the user types into the search field, and
// opening the browser (built, laid out and painted) on a bank whose 128 slots all hold presets.
#include "framework/gui/lookandfeel/DefaultLookAndFeel.h"
#include "framework/presets/ui/OldStylePresetBrowserWindow.h"
#include "product/Kolvrane.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr int panelWidth = 633;
constexpr int panelHeight = 256;

// Each iteration is one key press: the query grows letter by letter and starts again.
void BM_FilterFactoryPresetsPerKeyPress(benchmark::State& state)
{
    DefaultLookAndFeel::getInstance();
    Kolvrane plugin;
    plugin.initialise();
    OldStylePresetBrowserWindow window(plugin);
    window.setDocked();
    window.setSize(panelWidth, panelHeight);
    auto& field = window.getSearchField();
    field.getAllGroupsToggle().setToggleState(state.range(0) != 0, juce::dontSendNotification);
    const juce::String word = "warmth";
    int length = 0;
    for (auto _ : state)
    {
        length = length % word.length() + 1;
        field.getTextEditor().setText(word.substring(0, length), false);
        field.applySearch();
        benchmark::DoNotOptimize(window.getBrowser().getPresetColumn()->getNumItems());
    }
}

void BM_OpenBrowserOnAFullBank(benchmark::State& state)
{
    DefaultLookAndFeel::getInstance();
    Kolvrane plugin;
    plugin.initialise();
    juce::String text = "<PresetBank name=\"Full\">";
    for (int g = 0, slot = 0; g < 8; ++g)
    {
        text << "<PresetGroup name=\"Group " << g << "\">";
        for (int i = 0; i < 16; ++i)
            text << "<Preset application=\"Kolvrane\" rev=\"1\" name=\"Preset number " << slot++ << "\"/>";
        text << "</PresetGroup>";
    }
    plugin.bankFromXml(*juce::parseXML(text + "</PresetBank>"));
    plugin.changePresetTo(100);
    for (auto _ : state)
    {
        OldStylePresetBrowserWindow window(plugin);
        window.setDocked();
        window.setSize(panelWidth, panelHeight);
        auto image = window.createComponentSnapshot(window.getLocalBounds());
        benchmark::DoNotOptimize(image.getPixelAt(10, 10));
    }
}
} // namespace

BENCHMARK(BM_FilterFactoryPresetsPerKeyPress)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("allGroups")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenBrowserOnAFullBank)->Unit(benchmark::kMillisecond);
