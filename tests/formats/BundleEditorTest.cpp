// The editor of the VST3 and LV2 builds in a real X window of the project's own host: it opens at
// the skin's size with the same picture as the VST 2.4 module's editor, and asks the host for the
// taller window when the options panel opens and for the skin's size again when it closes.
// GoogleTest before Xlib, whose macros (None, Bool) clash with its names.
#include <gtest/gtest.h>

#include "FormatTestSupport.h"
#include "kolvrane/bundlehost/BundlePlugin.h"
#include "kolvrane/vsthost/VstPlugin.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

using kolvrane::bundlehost::BundlePlugin;
using kolvrane::bundlehost::EditorSize;

namespace
{
constexpr int skinWidth = 633, skinHeight = 223, withPanelHeight = 479;
// The options button on the skin.
constexpr int optionsX = 97, optionsY = 35;

// A top-level window standing in for the host's editor frame, with the pointer driven by XTest.
// The editor's events run only in the idle function, as in a host's GUI loop.
class HostFrame
{
public:
    HostFrame()
    {
        XInitThreads();
        display = XOpenDisplay(nullptr);
        int eventBase = 0, errorBase = 0, major = 0, minor = 0;
        if (display == nullptr || !XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor))
            return;
        const int screen = DefaultScreen(display);
        window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, skinWidth, withPanelHeight,
                                     0, BlackPixel(display, screen), BlackPixel(display, screen));
        XMapWindow(display, window);
        XSync(display, False);
    }

    ~HostFrame()
    {
        if (display == nullptr)
            return;
        if (window != 0)
            XDestroyWindow(display, window);
        XCloseDisplay(display);
    }

    bool available() const { return window != 0; }
    void* handle() const { return reinterpret_cast<void*>(window); }

    void idle(const std::function<void()>& idleEditor, int milliseconds)
    {
        for (int elapsed = 0; elapsed < milliseconds; elapsed += 5)
        {
            idleEditor();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    void click(int x, int y, const std::function<void()>& idleEditor)
    {
        int rootX = 0, rootY = 0;
        Window child = 0;
        XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &rootX, &rootY, &child);
        XTestFakeMotionEvent(display, -1, rootX, rootY, CurrentTime);
        XFlush(display);
        idle(idleEditor, 30);
        for (const bool down : {true, false})
        {
            XTestFakeButtonEvent(display, 1, down ? True : False, CurrentTime);
            XFlush(display);
            idle(idleEditor, 60);
        }
    }

    // The window's pixels (the editor in it) as 0xRRGGBB.
    std::vector<unsigned long> capture(int width, int height)
    {
        XSync(display, False);
        std::vector<unsigned long> pixels;
        XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(width),
                                  static_cast<unsigned>(height), AllPlanes, ZPixmap);
        if (image == nullptr)
            return pixels;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels.push_back(XGetPixel(image, x, y) & 0xFFFFFF);
        XDestroyImage(image);
        return pixels;
    }

private:
    Display* display = nullptr;
    Window window = 0;
};

// How many pixels differ by more than a few steps in any channel.
int differingPixels(const std::vector<unsigned long>& a, const std::vector<unsigned long>& b)
{
    if (a.size() != b.size())
        return -1;
    int count = 0;
    for (size_t i = 0; i < a.size(); ++i)
        for (int shift : {0, 8, 16})
        {
            const long delta =
                static_cast<long>((a[i] >> shift) & 0xFF) - static_cast<long>((b[i] >> shift) & 0xFF);
            if (std::labs(delta) > 4)
            {
                ++count;
                break;
            }
        }
    return count;
}

// The VST 2.4 module's editor, painted at rest: the picture the other formats must show.
std::vector<unsigned long> vst2EditorPicture()
{
    HostFrame frame;
    auto plugin = kolvrane::vsthost::VstPlugin::load(formats::vst2Path());
    plugin->prepare(static_cast<float>(formats::testRate), formats::testBlockSize);
    void* rect = nullptr;
    plugin->dispatch(Vst2::effEditGetRect, 0, 0, &rect);
    if (plugin->dispatch(Vst2::effEditOpen, 0, 0, frame.handle()) != 1)
        return {};
    frame.idle([&] { plugin->dispatch(Vst2::effEditIdle); }, 500);
    auto picture = frame.capture(skinWidth, skinHeight);
    plugin->dispatch(Vst2::effEditClose);
    return picture;
}

struct BundleFormat
{
    const char* name;
    std::function<std::unique_ptr<BundlePlugin>()> load;
};

class BundleEditor : public ::testing::TestWithParam<BundleFormat>
{
};
} // namespace

TEST_P(BundleEditor, OpensWithTheSkinAndPassesItsSizeChangesToTheHost)
{
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "no X display (run under xvfb-run)";
    const auto reference = vst2EditorPicture();
    ASSERT_FALSE(reference.empty());

    HostFrame frame;
    if (!frame.available())
        GTEST_SKIP() << "no XTest extension";
    auto plugin = GetParam().load();
    plugin->activate();
    const auto idleEditor = [&] { plugin->idleEditor(); };

    EXPECT_EQ(plugin->openEditor(frame.handle()), (EditorSize{skinWidth, skinHeight}));
    frame.idle(idleEditor, 500);
    EXPECT_EQ(differingPixels(frame.capture(skinWidth, skinHeight), reference), 0)
        << "the editor shows what the VST 2.4 module's editor shows";

    frame.click(optionsX, optionsY, idleEditor);
    frame.idle(idleEditor, 100);
    auto requests = plugin->editorResizeRequests();
    ASSERT_FALSE(requests.empty()) << "the host hears of the taller editor";
    EXPECT_EQ(requests.back(), (EditorSize{skinWidth, withPanelHeight}));

    frame.click(optionsX, optionsY, idleEditor);
    frame.idle(idleEditor, 100);
    requests = plugin->editorResizeRequests();
    EXPECT_EQ(requests.back(), (EditorSize{skinWidth, skinHeight}));

    // Closed and opened again, as a host does when the user hides and shows it.
    plugin->closeEditor();
    EXPECT_EQ(plugin->openEditor(frame.handle()), (EditorSize{skinWidth, skinHeight}));
    frame.idle(idleEditor, 100);
    plugin->closeEditor();
}

INSTANTIATE_TEST_SUITE_P(Formats, BundleEditor,
                         ::testing::Values(BundleFormat{"LV2", [] { return formats::loadLv2(); }},
                                           BundleFormat{"VST3", [] { return formats::loadVst3(); }}),
                         [](const auto& info) { return std::string(info.param.name); });
