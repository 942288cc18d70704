#pragma once

// What the editor window does on every platform: open the editor in a frame window of the
// platform's own, then either idle it until it has painted and write its pixels as PNG, or idle
// it until the user closes the frame. A Frame offers handle(), pumpMessages() (true once the
// user closed it) and capture(width, height).
#include "EditorWindow.h"

#include <juce_graphics/juce_graphics.h>

#include <chrono>
#include <stdexcept>
#include <thread>

namespace kolvrane::cli::editor_window
{
constexpr int idleIntervalMs = 10;

inline void writePng(const juce::Image& image, const std::string& path)
{
    const juce::File file = juce::File::getCurrentWorkingDirectory().getChildFile(juce::String(path));
    juce::MemoryOutputStream bytes;
    juce::PNGImageFormat png;
    if (!png.writeImageToStream(image, bytes) || !file.replaceWithData(bytes.getData(), bytes.getDataSize()))
        throw std::runtime_error("cannot write the screenshot " + path);
}

// The plug-in's timers and repaints run while the frame's messages are handled and the editor is
// idled; true once the frame was closed.
template <class Frame, class Idle> bool idleFor(Frame& frame, Idle&& idleEditor, int milliseconds)
{
    for (int elapsed = 0; elapsed < milliseconds; elapsed += idleIntervalMs)
    {
        if (frame.pumpMessages())
            return true;
        idleEditor();
        std::this_thread::sleep_for(std::chrono::milliseconds(idleIntervalMs));
    }
    return false;
}

// With the editor open in the frame: the screenshot, or idling until the user closes the frame.
template <class Frame, class Idle>
void showOpenEditor(Frame& frame, Idle&& idleEditor, int width, int height,
                    const EditorWindowOptions& options)
{
    if (!options.screenshotPath.empty())
    {
        idleFor(frame, idleEditor, options.settleMilliseconds);
        writePng(frame.capture(width, height), options.screenshotPath);
    }
    else
    {
        while (!idleFor(frame, idleEditor, idleIntervalMs * 2))
        {
        }
    }
}

template <class Frame> void run(vsthost::VstPlugin& plugin, const EditorWindowOptions& options)
{
    if ((plugin.flags() & Vst2::effFlagsHasEditor) == 0)
        throw std::runtime_error("the plug-in has no editor");
    Vst2::ERect* rect = nullptr;
    plugin.dispatch(Vst2::effEditGetRect, 0, 0, &rect);
    if (rect == nullptr)
        throw std::runtime_error("the plug-in reported no editor size");
    const int width = rect->right - rect->left;
    const int height = rect->bottom - rect->top;

    Frame frame(width, height);
    if (plugin.dispatch(Vst2::effEditOpen, 0, 0, frame.handle()) == 0)
        throw std::runtime_error("the plug-in did not open its editor");
    showOpenEditor(
        frame, [&plugin] { plugin.dispatch(Vst2::effEditIdle); }, width, height, options);
    plugin.dispatch(Vst2::effEditClose);
}
} // namespace kolvrane::cli::editor_window
