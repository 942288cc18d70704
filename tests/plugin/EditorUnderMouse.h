#pragma once

// The plug-in's editor in a real X window of a host of our own, played with mouse input
// injected through XTest.
#include "kolvrane/vsthost/VstPlugin.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

class EditorUnderMouse
{
public:
    // The host window is made tall enough for the editor to grow into (docked panels).
    bool open(int windowHeight = 207)
    {
        XInitThreads();
        display = XOpenDisplay(nullptr);
        int eventBase = 0, errorBase = 0, major = 0, minor = 0;
        if (display == nullptr || !XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor))
            return false;
        plugin = kolvrane::vsthost::VstPlugin::load(KOLVRANE_PLUGIN_PATH);
        plugin->prepare(44100.0f, 512);
        const int screen = DefaultScreen(display);
        window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, 633, windowHeight, 0,
                                     BlackPixel(display, screen), BlackPixel(display, screen));
        XMapWindow(display, window);
        XSync(display, False);
        return openEditor();
    }

    // Opens the editor into the host window, as a host does each time it shows it.
    bool openEditor()
    {
        void* rect = nullptr;
        plugin->dispatch(Vst2::effEditGetRect, 0, 0, &rect);
        opened = plugin->dispatch(Vst2::effEditOpen, 0, 0, reinterpret_cast<void*>(window)) == 1;
        idle(300);
        return opened;
    }

    void closeEditor()
    {
        if (opened)
            plugin->dispatch(Vst2::effEditClose);
        opened = false;
    }

    // The editor's size as effEditGetRect reports it.
    std::pair<int, int> editorRect()
    {
        Vst2::ERect* rect = nullptr;
        plugin->dispatch(Vst2::effEditGetRect, 0, 0, &rect);
        if (rect == nullptr)
            return {0, 0};
        return {rect->right - rect->left, rect->bottom - rect->top};
    }

    // How many pixels of an area of the host window (with the editor in it) are brighter than
    // a dark grey: lit LEDs and meter segments.
    int countBrightPixels(int x, int y, int width, int height)
    {
        XSync(display, False);
        XImage* image = XGetImage(display, window, x, y, static_cast<unsigned>(width),
                                  static_cast<unsigned>(height), AllPlanes, ZPixmap);
        if (image == nullptr)
            return -1;
        int count = 0;
        for (int py = 0; py < height; ++py)
            for (int px = 0; px < width; ++px)
            {
                const unsigned long pixel = XGetPixel(image, px, py);
                if (std::max({(pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF}) > 0x90)
                    ++count;
            }
        XDestroyImage(image);
        return count;
    }

    ~EditorUnderMouse()
    {
        closeEditor();
        plugin.reset();
        if (display != nullptr)
        {
            if (window != 0)
                XDestroyWindow(display, window);
            XCloseDisplay(display);
        }
    }

    void idle(int milliseconds)
    {
        for (int elapsed = 0; elapsed < milliseconds; elapsed += 5)
        {
            plugin->dispatch(Vst2::effEditIdle);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    // Idles until done() holds or the time is up: input through the X server arrives later the
    // busier the machine is.
    template <typename Condition> bool idleUntil(Condition done, int timeoutMilliseconds = 3000)
    {
        for (int waited = 0; waited < timeoutMilliseconds && !done(); waited += 20)
            idle(20);
        return done();
    }

    // Moves the pointer to a point of the editor, in steps so that the toolkit sees a drag.
    void moveTo(int x, int y)
    {
        int rootX = 0, rootY = 0;
        Window child = 0;
        XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &rootX, &rootY, &child);
        XTestFakeMotionEvent(display, -1, rootX, rootY, CurrentTime);
        XFlush(display);
        idle(30);
    }

    void button(bool down)
    {
        XTestFakeButtonEvent(display, 1, down ? True : False, CurrentTime);
        XFlush(display);
        idle(60);
    }

    void click(int x, int y)
    {
        moveTo(x, y);
        button(true);
        button(false);
    }

    // Presses at one point and releases at another, moving in small steps between them.
    void drag(int fromX, int fromY, int toX, int toY, int steps = 12)
    {
        moveTo(fromX, fromY);
        button(true);
        for (int i = 1; i <= steps; ++i)
            moveTo(fromX + (toX - fromX) * i / steps, fromY + (toY - fromY) * i / steps);
        button(false);
    }

    kolvrane::vsthost::VstPlugin& vst() { return *plugin; }

    // The host's own window takes the keyboard focus, as a host does when it shows the editor.
    void focusHostWindow()
    {
        XSetInputFocus(display, window, RevertToParent, CurrentTime);
        XSync(display, False);
        idle(30);
    }

    bool hostWindowHasFocus()
    {
        Window focus = 0;
        int revertTo = 0;
        XGetInputFocus(display, &focus, &revertTo);
        return focus == window;
    }

private:
    Display* display = nullptr;
    Window window = 0;
    std::unique_ptr<kolvrane::vsthost::VstPlugin> plugin;
    bool opened = false;
};
