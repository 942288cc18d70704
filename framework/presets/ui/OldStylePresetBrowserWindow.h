#pragma once

#include "framework/gui/windows/WindowComponent.h"
#include "framework/parameters/Parameter.h"
#include "framework/presets/ui/OldStylePresetsBrowser.h"
#include "framework/presets/ui/PresetSearchField.h"

#include <functional>

class BasePluginOldStyle;

// The preset browser window: the group and preset columns with the search field above the
// presets, group and preset buttons on top, preset and bank file buttons at the bottom. It
// follows the current preset through the two preset parameters, on the message thread.
class OldStylePresetBrowserWindow : public WindowComponent, private Parameter::Listener
{
public:
    // What a file dialog asks for; the answer is the chosen file, or none when cancelled.
    struct FileRequest
    {
        juce::String title;
        juce::File folder;
        juce::String patterns;
        bool saving = false;
    };
    using FileChooserFunction =
        std::function<void(const FileRequest&, std::function<void(const juce::File&)>)>;

    explicit OldStylePresetBrowserWindow(BasePluginOldStyle& processor);
    ~OldStylePresetBrowserWindow() override;

    OldStylePresetsBrowser& getBrowser() noexcept { return browser; }
    PresetSearchField& getSearchField() noexcept { return searchField; }
    juce::Button* findButton(const juce::String& name) const;

    // Tests and hosts without native dialogs answer the dialogs themselves.
    void setFileChooser(FileChooserFunction chooser) { fileChooser = std::move(chooser); }

    // What the buttons do after their dialog.
    void loadPreset(const juce::File& file);
    void savePreset(const juce::File& file);
    void loadBank(const juce::File& file);
    void saveBank(const juce::File& file);

    // The file a save dialog's answer becomes: the extension replaced (or added) unless it is
    // already the wanted one in any case.
    static juce::File withExtension(const juce::File& chosen, const juce::String& extension);

    // The panel form below the skin: no frame, no title bar, the edge image along the top.
    void setDocked();

    void updateGroupButtons();
    void resized() override;

private:
    class ButtonRow : public juce::Component
    {
    public:
        void add(juce::Component& component);
        int getPreferredWidth() const;
        int getPreferredHeight() const;
        void resized() override;

        static constexpr int spacing = 2;

    private:
        juce::Array<juce::Component*> items;
    };

    void parameterChanged(Parameter* parameter) override;
    void buttonClicked(juce::Button* button) override;
    void addIconButton(const juce::String& name, const juce::String& tooltip, const juce::Path& icon);
    juce::TextButton& addTextButton(const juce::String& tooltip);
    void addLabel(const juce::String& text);
    void choose(const FileRequest& request, std::function<void(const juce::File&)> then);
    void launchFileChooser(const FileRequest& request, std::function<void(const juce::File&)> then);

    BasePluginOldStyle& presets;
    OldStylePresetsBrowser browser;
    PresetSearchField searchField{browser};
    ButtonRow topRow, bottomRow;
    juce::OwnedArray<juce::Button> buttons;
    juce::OwnedArray<juce::Label> labels;
    juce::TextButton *loadPresetButton = nullptr, *savePresetButton = nullptr;
    juce::TextButton *loadBankButton = nullptr, *saveBankButton = nullptr;
    FileChooserFunction fileChooser;
    std::unique_ptr<juce::FileChooser> activeChooser;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(OldStylePresetBrowserWindow)
};
