// The host side of an editor window on X11: the frame window and the pixels it shows.
#include "EditorWindowLoop.h"
#include "kolvrane/bundlehost/BundlePlugin.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <stdexcept>

namespace kolvrane::cli
{
namespace
{

// Owns one top-level X window and its display connection for its whole lifetime. The connection is
// opened in the constructor and closed in the destructor, so each frame has its own connection.
// Handing the window's id to the plug-in lets its editor embed itself as a child.
class FrameWindow
{
public:
    FrameWindow(int width, int height)
    {
        // The plug-in's toolkit talks to X from the same process.
        XInitThreads();
        // A null name makes Xlib use the DISPLAY environment variable.
        display = XOpenDisplay(nullptr);
        if (display == nullptr)
            throw std::runtime_error("no X display: set DISPLAY, or run under xvfb-run");
        const int screen = DefaultScreen(display);
        window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, static_cast<unsigned>(width),
                                     static_cast<unsigned>(height), 0, BlackPixel(display, screen),
                                     BlackPixel(display, screen));
        XStoreName(display, window, "Kolvrane editor (kolvrane-host)");
        // Registering WM_DELETE_WINDOW makes the window manager send a ClientMessage when the user
        // closes the frame, instead of cutting the connection. pumpMessages watches for that
        // message.
        deleteMessage = XInternAtom(display, "WM_DELETE_WINDOW", False);
        XSetWMProtocols(display, window, &deleteMessage, 1);
        XMapWindow(display, window);
        // XSync waits until the server has created and mapped the window, so the id is valid on
        // the server when the plug-in receives it.
        XSync(display, False);
    }

    ~FrameWindow()
    {
        // The window has to go before the display, because destroying it needs the open
        // connection.
        XDestroyWindow(display, window);
        XCloseDisplay(display);
    }

    // An X Window is an integer id. It travels to the plug-in cast to a pointer, which is the form
    // effEditOpen and openEditor take.
    void* handle() const { return reinterpret_cast<void*>(window); }

    void resize(int width, int height)
    {
        XResizeWindow(display, window, static_cast<unsigned>(width), static_cast<unsigned>(height));
        // Syncing makes the new size reach the server before the editor is idled or its pixels are
        // read.
        XSync(display, False);
    }

    // Handles the events waiting; true once the user asked the window manager to close it.
    bool pumpMessages()
    {
        // XPending never blocks, so an idle tick with no events returns at once. Every event other
        // than the delete request is read and dropped.
        while (XPending(display) > 0)
        {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == ClientMessage && static_cast<Atom>(event.xclient.data.l[0]) == deleteMessage)
                return true;
        }
        return false;
    }

    juce::Image capture(int width, int height)
    {
        // Syncing first lets drawing requests still queued reach the server before the pixels are
        // read back.
        XSync(display, False);
        XImage* pixels = XGetImage(display, window, 0, 0, static_cast<unsigned>(width),
                                   static_cast<unsigned>(height), AllPlanes, ZPixmap);
        if (pixels == nullptr)
            throw std::runtime_error("could not read the editor window's pixels");
        // The image is not cleared, because the loop below sets every pixel.
        juce::Image image(juce::Image::RGB, width, height, false, juce::SoftwareImageType());
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                // The colour is split by the image's own masks: red is shifted down 16 bits, green
                // 8, and blue not at all.
                const unsigned long pixel = XGetPixel(pixels, x, y);
                image.setPixelAt(x, y,
                                 juce::Colour(static_cast<juce::uint8>((pixel & pixels->red_mask) >> 16),
                                              static_cast<juce::uint8>((pixel & pixels->green_mask) >> 8),
                                              static_cast<juce::uint8>(pixel & pixels->blue_mask)));
            }
        // The XImage is freed once its pixels are copied; the returned juce::Image holds its own
        // copy.
        XDestroyImage(pixels);
        return image;
    }

private:
    Display* display = nullptr;
    Window window = 0;
    Atom deleteMessage = 0;
};
} // namespace

void runEditorWindow(vsthost::VstPlugin& plugin, const EditorWindowOptions& options)
{
    // A VST 2 editor reports its size before it opens, so the shared loop can size the frame from
    // effEditGetRect.
    editor_window::run<FrameWindow>(plugin, options);
}

void runEditorWindow(bundlehost::BundlePlugin& plugin, const EditorWindowOptions& options)
{
    // A bundle's editor tells its size only once it is open in the frame.
    FrameWindow frame(1, 1);
    // The 1×1 frame is only a parent to open the editor into; its real size comes from the value
    // openEditor returns.
    const auto size = plugin.openEditor(frame.handle());
    if (size.width <= 0 || size.height <= 0)
    {
        // The editor is already open here, so it is closed before the error is thrown.
        plugin.closeEditor();
        throw std::runtime_error("the plug-in reported no editor size");
    }
    frame.resize(size.width, size.height);
    // The frame follows the editor when it asks for another size (a docked panel opening).
    size_t resizesSeen = 0;
    // editorResizeRequests returns every request made so far, and resizesSeen counts those already
    // applied, so each tick applies only the new ones. For example, with three requests and one
    // already seen, the frame is resized to the second and then to the third, ending at the latest
    // size.
    const auto idle = [&]
    {
        plugin.idleEditor();
        const auto requests = plugin.editorResizeRequests();
        for (; resizesSeen < requests.size(); ++resizesSeen)
            frame.resize(requests[resizesSeen].width, requests[resizesSeen].height);
    };
    editor_window::showOpenEditor(frame, idle, size.width, size.height, options);
    plugin.closeEditor();
}

} // namespace kolvrane::cli
