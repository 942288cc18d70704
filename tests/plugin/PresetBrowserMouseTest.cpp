// The preset browser docked below the editor in a real X window, played with the mouse: the
// host hears the preset the user clicked, and the bank it saves shows the preset the user
// dragged into another group.
#include <gtest/gtest.h>

// After GoogleTest: Xlib defines macros that clash with its names.
#include "EditorUnderMouse.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Where things are in the editor once the browser is open below the 207-pixel skin.
constexpr int editorHeightWithBrowser = 207 + 256 + 16;
constexpr int browseButtonX = 388, browseButtonY = 37;
constexpr int groupColumnX = 60, presetColumnX = 320;
constexpr int firstRowCentreY = 207 + 10 + 5 + 27 + 5 + 4 + 10;
constexpr int rowY(int row)
{
    return firstRowCentreY + 20 * row;
}

std::string readFile(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The values of the n-th preset element (in document order) of a bank document.
std::vector<float> presetValues(const std::string& bank, int n)
{
    size_t at = 0;
    for (int i = 0; i <= n; ++i)
        at = bank.find("<Preset ", at + 1);
    const size_t end = bank.find("</Preset>", at);
    std::vector<float> values;
    for (size_t v = bank.find("value=\"", at); v < end; v = bank.find("value=\"", v + 1))
        values.push_back(std::stof(bank.substr(v + 7)));
    return values;
}

// The text of one group element of a saved bank.
std::string groupText(const std::string& state, const std::string& name)
{
    const size_t at = state.find("<PresetGroup name=\"" + name + "\"");
    return at == std::string::npos ? std::string() : state.substr(at, state.find("</PresetGroup>", at) - at);
}

std::string chunkText(kolvrane::vsthost::VstPlugin& plugin)
{
    const auto chunk = plugin.getChunk();
    return chunk.size() > 8 ? std::string(chunk.begin() + 8, chunk.end()) : std::string();
}

// The editor in a real window with the browser opened by its button.
class PresetBrowserMouse : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (std::getenv("DISPLAY") == nullptr)
            GTEST_SKIP() << "no X display (run under xvfb-run)";
        if (!editor.open(editorHeightWithBrowser))
            GTEST_SKIP() << "no XTest extension or no editor";
        editor.click(browseButtonX, browseButtonY);
        editor.idle(100);
    }

    EditorUnderMouse editor;
};
} // namespace

TEST_F(PresetBrowserMouse, ClickingAPresetInAnotherGroupGivesTheHostItsValues)
{
    // "_Guitars" (the third group) starts at slot 11 + 19 = 30; its second preset is slot 31.
    editor.click(groupColumnX, rowY(2));
    editor.click(presetColumnX, rowY(1));
    editor.idle(100);

    const auto expected = presetValues(readFile(KOLVRANE_FACTORY_BANK), 31);
    ASSERT_EQ(expected.size(), 22u);
    for (int i = 0; i < 22; ++i)
        EXPECT_NEAR(editor.vst().getParameter(i), expected[static_cast<size_t>(i)], 1e-5)
            << "parameter " << i;
    EXPECT_NE(chunkText(editor.vst()).find("currentPreset=\"31\""), std::string::npos);
}

TEST_F(PresetBrowserMouse, DraggingAPresetOntoAnotherGroupMovesItInTheSavedBank)
{
    ASSERT_NE(groupText(chunkText(editor.vst()), "_Guitars").find("\"Mid Boost Drive\""), std::string::npos);

    // The first guitar preset onto the "_Organs" row.
    editor.click(groupColumnX, rowY(2));
    editor.drag(presetColumnX, rowY(0), groupColumnX, rowY(5));
    editor.idle(100);

    const auto state = chunkText(editor.vst());
    EXPECT_EQ(groupText(state, "_Guitars").find("\"Mid Boost Drive\""), std::string::npos);
    const auto organs = groupText(state, "_Organs");
    EXPECT_NE(organs.find("\"Mid Boost Drive\""), std::string::npos) << "moved to the end of the group";
    EXPECT_GT(organs.find("\"Mid Boost Drive\""), organs.find("\"Combo Organ Buzz\""));
}
