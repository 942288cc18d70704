/*
 * Builds the preset window around the column browser: a top row of drawn icon buttons for group,
 * clipboard and stepping actions, a bottom row of labels and Load/Save text buttons, and the
 * search field. Clicks are dispatched to the processor's preset operations, icon buttons by name
 * and text buttons by stored pointer, and the browser is refreshed after each one. File buttons go
 * through choose(), which uses an injected chooser if one is set and an async juce::FileChooser
 * otherwise, drops cancelled answers and refreshes again once the file is handled. The two preset
 * parameters are followed asynchronously; the listeners added in the constructor are removed in
 * the destructor.
 */
#include "framework/presets/ui/OldStylePresetBrowserWindow.h"

#include "framework/parameters/ParameterManager.h"
#include "framework/processor/BasePluginOldStyle.h"

namespace
{
constexpr int iconButtonSize = 27;
constexpr int textButtonHeight = 24;
constexpr int labelHeight = 20;
constexpr int rowGap = 5;
// Held Up or Down buttons start repeating after this delay, then fire at the interval below.
constexpr int repeatDelayMs = 1000;
constexpr int repeatIntervalMs = 100;

// A square button drawing its icon; pressed, it darkens like the skin's buttons.
class DrawnIconButton : public juce::Button
{
public:
    // The fixed square size is set here because ButtonRow lays items out from their own sizes and
    // never sizes them itself.
    DrawnIconButton(const juce::String& name, juce::Path iconShape)
        : juce::Button(name), icon(std::move(iconShape))
    {
        setSize(iconButtonSize, iconButtonSize);
    }

    void paintButton(juce::Graphics& g, bool highlighted, bool down) override
    {
        // Inset by half a pixel so the 1-pixel outline, which is stroked on the edge, stays inside
        // the bounds.
        const auto area = getLocalBounds().toFloat().reduced(0.5f);
        // A disabled button keeps its look but fill, outline and icon are all drawn at 40%
        // opacity.
        const float alpha = isEnabled() ? 1.0f : 0.4f;
        // Dark fill while pressed, a lighter grey under the mouse, the base grey otherwise.
        g.setColour(
            juce::Colour(down ? 0xFF5B5B5B : (highlighted ? 0xFFEDEDED : 0xFFE3E3E3)).withAlpha(alpha));
        g.fillRoundedRectangle(area, 4.0f);
        g.setColour(juce::Colour(0xFF7C7C7C).withAlpha(alpha));
        g.drawRoundedRectangle(area, 4.0f, 1.0f);
        g.setColour((down ? juce::Colours::white : juce::Colour(0xFF2E2E2E)).withAlpha(alpha));
        // The icon is scaled to fit 6 pixels inside the frame, keeping its proportions.
        g.fillPath(icon, icon.getTransformToScaleToFit(area.reduced(6.0f), true));
    }

private:
    juce::Path icon;
};

// Folder body and tab with a horizontal bar at the lower right; with plus set, a vertical bar
// crosses it to form a plus sign.
juce::Path folderWith(bool plus)
{
    juce::Path p;
    p.addRoundedRectangle(0.0f, 3.0f, 16.0f, 11.0f, 1.5f);
    p.addRectangle(0.0f, 1.0f, 6.0f, 3.0f);
    juce::Path sign;
    sign.addRectangle(11.0f, 12.5f, 8.0f, 2.0f);
    if (plus)
        sign.addRectangle(14.0f, 9.5f, 2.0f, 8.0f);
    p.addPath(sign);
    // Even-odd filling leaves the overlaps unfilled, so the sign and the tab cut into the folder
    // instead of merging with it.
    p.setUsingNonZeroWinding(false);
    return p;
}

// Each sheet, and the clipboard board, is an outer rectangle with an inner one, so even-odd
// filling draws it as a frame.
juce::Path sheets(bool clipboard)
{
    juce::Path p;
    if (clipboard)
    {
        p.addRoundedRectangle(1.0f, 2.0f, 14.0f, 16.0f, 1.5f);
        p.addRectangle(4.0f, 5.0f, 8.0f, 11.0f);
        p.addRoundedRectangle(5.0f, 0.0f, 6.0f, 4.0f, 1.0f);
    }
    else
    {
        p.addRectangle(0.0f, 0.0f, 11.0f, 13.0f);
        p.addRectangle(1.5f, 1.5f, 8.0f, 10.0f);
        p.addRectangle(5.0f, 5.0f, 11.0f, 13.0f);
        p.addRectangle(6.5f, 6.5f, 8.0f, 10.0f);
    }
    p.setUsingNonZeroWinding(false);
    return p;
}

juce::Path arrow(bool up)
{
    juce::Path p;
    // Head and shaft of an upward arrow in a 16 by 16 box.
    p.addTriangle(0.0f, 8.0f, 16.0f, 8.0f, 8.0f, 0.0f);
    p.addRectangle(5.0f, 8.0f, 6.0f, 8.0f);
    if (!up)
        p.applyTransform(juce::AffineTransform::verticalFlip(16.0f));
    return p;
}

juce::Font labelFont()
{
    // Used both to draw the labels and to measure captions when sizing labels and text buttons.
    return juce::Font("Tahoma", 13.0f, juce::Font::plain);
}
} // namespace

//==============================================================================
void OldStylePresetBrowserWindow::ButtonRow::add(juce::Component& component)
{
    // Only a pointer is kept; the window's owned arrays own the components.
    items.add(&component);
    addAndMakeVisible(component);
    // The row is resized after every add, so its size always matches its items and the window can
    // place it by its size alone.
    setSize(getPreferredWidth(), getPreferredHeight());
}

int OldStylePresetBrowserWindow::ButtonRow::getPreferredWidth() const
{
    int width = 0;
    for (auto* item : items)
        width += item->getWidth();
    // Sum of item widths plus one gap between neighbours: three 27-pixel buttons give 81 + 2 * 2 =
    // 85. An empty row gives 0.
    return width + juce::jmax(0, items.size() - 1) * spacing;
}

int OldStylePresetBrowserWindow::ButtonRow::getPreferredHeight() const
{
    int height = 0;
    for (auto* item : items)
        height = juce::jmax(height, item->getHeight());
    return height;
}

void OldStylePresetBrowserWindow::ButtonRow::resized()
{
    int x = 0;
    for (auto* item : items)
    {
        // Items are centred vertically: a 20-pixel label in a 24-pixel row sits at y 2.
        item->setTopLeftPosition(x, (getHeight() - item->getHeight()) / 2);
        x += item->getWidth() + spacing;
    }
}

//==============================================================================
OldStylePresetBrowserWindow::OldStylePresetBrowserWindow(BasePluginOldStyle& processor)
    : presets(processor), browser(processor)
{
    setTitle("Presets");
    // These names are the keys findButton and buttonClicked look up, so they must stay identical
    // there.
    addIconButton("Add Group", "Add group", folderWith(true));
    addIconButton("Rem Group", "Remove empty group", folderWith(false));
    addIconButton("Copy", "Copy current preset", sheets(false));
    addIconButton("Paste", "Paste copied preset", sheets(true));
    addIconButton("Up", "Select previous preset", arrow(true));
    addIconButton("Down", "Select next preset", arrow(false));
    for (auto* name : {"Up", "Down"})
        findButton(name)->setRepeatSpeed(repeatDelayMs, repeatIntervalMs);

    addLabel("Preset");
    // Every text button is named only "Load" or "Save", so the four are told apart by these
    // pointers, not by name.
    loadPresetButton = &addTextButton("Load preset");
    savePresetButton = &addTextButton("Save current preset");
    // The order of the add calls is the left-to-right order in the bottom row.
    addLabel("Bank");
    loadBankButton = &addTextButton("Load preset bank");
    saveBankButton = &addTextButton("Save current preset bank");

    addAndMakeVisible(topRow);
    addAndMakeVisible(bottomRow);
    addAndMakeVisible(browser);
    addAndMakeVisible(searchField);
    // Set before showCurrentPreset below, whose selectionChanged call then sets the group buttons'
    // enabled state for the first time.
    browser.onSelectionChanged = [this] { updateGroupButtons(); };

    auto& parameters = processor.getParameterSet();
    // Preset number and name changes arrive through parameterChanged.
    parameters.addAsyncListener(ParameterManager::currentPresetNumberIndex, this);
    parameters.addAsyncListener(ParameterManager::currentPresetNameIndex, this);
    browser.showCurrentPreset();
}

OldStylePresetBrowserWindow::~OldStylePresetBrowserWindow()
{
    auto& parameters = presets.getParameterSet();
    parameters.removeAsyncListener(ParameterManager::currentPresetNumberIndex, this);
    parameters.removeAsyncListener(ParameterManager::currentPresetNameIndex, this);
    // Cleared so the browser, torn down after this body, cannot call back into the window.
    browser.onSelectionChanged = nullptr;
}

void OldStylePresetBrowserWindow::addIconButton(const juce::String& name, const juce::String& tooltip,
                                                const juce::Path& icon)
{
    auto* button = buttons.add(new DrawnIconButton(name, icon));
    button->setTooltip(tooltip);
    button->addListener(this);
    topRow.add(*button);
}

juce::TextButton& OldStylePresetBrowserWindow::addTextButton(const juce::String& tooltip)
{
    // The caption comes from the tooltip: "Load preset bank" gives "Load", any tooltip not
    // starting with "Load" gives "Save".
    const juce::String text = tooltip.startsWith("Load") ? "Load" : "Save";
    auto* button = new juce::TextButton(text, tooltip);
    buttons.add(button);
    button->setColour(juce::TextButton::buttonColourId, juce::Colour(0xFFE3E3E3));
    button->setColour(juce::TextButton::textColourOffId, juce::Colours::black);
    // At least 56 pixels wide, or the caption width plus 24 pixels of padding if that is larger.
    button->setSize(juce::jmax(56, labelFont().getStringWidth(text) + 24), textButtonHeight);
    button->addListener(this);
    bottomRow.add(*button);
    return *button;
}

void OldStylePresetBrowserWindow::addLabel(const juce::String& text)
{
    auto* label = labels.add(new juce::Label(text, text));
    label->setFont(labelFont());
    label->setJustificationType(juce::Justification::centredRight);
    label->setColour(juce::Label::textColourId, juce::Colours::black);
    const auto border = label->getBorderSize();
    // The label's border is added to the text width so the right-justified text is not clipped.
    label->setSize(labelFont().getStringWidth(text) + border.getLeftAndRight(), labelHeight);
    bottomRow.add(*label);
}

juce::Button* OldStylePresetBrowserWindow::findButton(const juce::String& name) const
{
    // Linear search returning the first match or nullptr; "Load" finds the preset Load button,
    // which is added before the bank one.
    for (auto* button : buttons)
        if (button->getName() == name)
            return button;
    return nullptr;
}

void OldStylePresetBrowserWindow::resized()
{
    // The base layout runs first; the content area is read after it.
    WindowComponent::resized();
    auto area = getContentArea();
    // Top row at the top left, bottom row in the bottom right corner, the browser filling the
    // space between them, 5 pixels below the top row.
    topRow.setTopLeftPosition(area.getTopLeft());
    bottomRow.setTopLeftPosition(area.getRight() - bottomRow.getWidth(),
                                 area.getBottom() - bottomRow.getHeight());
    browser.setBounds(
        area.withTrimmedTop(topRow.getHeight() + rowGap).withTrimmedBottom(bottomRow.getHeight()));

    // Above the presets column, on the line of the top buttons.
    const int searchLeft =
        juce::jmax(topRow.getRight() + rowGap, browser.getX() + 241 + ColumnBrowser::ListColumn::listInset);
    // Centred on the top row's height; the width is clamped to 0 when the window is too narrow.
    searchField.setBounds(searchLeft,
                          area.getY() + (topRow.getHeight() - PresetSearchField::preferredHeight) / 2,
                          juce::jmax(0, area.getRight() - searchLeft), PresetSearchField::preferredHeight);
}

void OldStylePresetBrowserWindow::setDocked()
{
    setRounded(false);
    setTitleBarShown(false);
    getCloseButton().setVisible(false);
    setOutlined(false);
    setEdgeSide(EdgeSide::top);
}

void OldStylePresetBrowserWindow::updateGroupButtons()
{
    auto* groups = browser.getGroupColumn();
    // Add Group needs exactly one selected group; Rem Group also needs that group to hold no
    // presets.
    const bool single = groups != nullptr && groups->getNumSelectedRows() == 1;
    findButton("Add Group")->setEnabled(single);
    findButton("Rem Group")->setEnabled(single && presets.getGroupSize(browser.getSelectedGroup()) == 0);
}

void OldStylePresetBrowserWindow::parameterChanged(Parameter* parameter)
{
    // A new preset number moves the selection to it; a name change only needs the lists redrawn.
    if (parameter->getIndex() == ParameterManager::currentPresetNumberIndex)
        browser.showCurrentPreset();
    else
        browser.refresh();
}

//==============================================================================
void OldStylePresetBrowserWindow::buttonClicked(juce::Button* button)
{
    const auto name = button->getName();
    if (name == "Add Group")
        presets.addGroup(browser.getSelectedGroup());
    else if (name == "Rem Group")
    {
        const int group = browser.getSelectedGroup();
        // Checked again here because the bank may have changed since the button was enabled.
        if (juce::isPositiveAndBelow(group, presets.getNumGroups()) && presets.getGroupSize(group) == 0)
            presets.removeGroup(group);
    }
    else if (name == "Copy")
        presets.copyCurrentPreset();
    else if (name == "Paste")
        presets.pasteCopiedPreset();
    else if (name == "Up")
        presets.selectPreviousPreset();
    else if (name == "Down")
        presets.selectNextPreset();
    else if (button == loadPresetButton)
        choose({"Load single preset", presets.getRecentDirectory(), presets.getPresetFileWildcards(), false},
               [this](const juce::File& file) { loadPreset(file); });
    else if (button == savePresetButton)
        choose({"Save current settings as preset", presets.getRecentDirectory(),
                "*" + presets.getPresetFileExtension(), true},
               [this](const juce::File& file) { savePreset(file); });
    else if (button == loadBankButton)
        choose({"Load preset bank", presets.getRecentDirectory(), presets.getBankFileWildcards(), false},
               [this](const juce::File& file) { loadBank(file); });
    else if (button == saveBankButton)
        choose({"Save preset bank", presets.getRecentDirectory(), "*" + presets.getBankFileExtension(), true},
               [this](const juce::File& file) { saveBank(file); });
    else
        WindowComponent::buttonClicked(button);
    // Runs after every click, also while a file dialog is still open; choose refreshes again once
    // its file is handled.
    browser.refresh();
}

void OldStylePresetBrowserWindow::choose(const FileRequest& request,
                                         std::function<void(const juce::File&)> then)
{
    // Wraps the action so every path, injected or native, gets the same cancel check and refresh.
    auto whenChosen = [this, then](const juce::File& file)
    {
        // A cancelled dialog changes nothing.
        if (file == juce::File())
            return;
        then(file);
        browser.refresh();
    };
    // An injected chooser replaces the native dialog completely.
    if (fileChooser)
        fileChooser(request, whenChosen);
    else
        launchFileChooser(request, whenChosen);
}

void OldStylePresetBrowserWindow::launchFileChooser(const FileRequest& request,
                                                    std::function<void(const juce::File&)> then)
{
    // Kept in a member so the dialog's object outlives this call while it runs asynchronously; a
    // new request replaces the previous one.
    activeChooser =
        std::make_unique<juce::FileChooser>(request.title, request.folder, request.patterns, true);
    // Save dialogs warn before overwriting; both modes accept files only.
    const int flags =
        request.saving ? juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles |
                             juce::FileBrowserComponent::warnAboutOverwriting
                       : juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles;
    // If the window is gone by the time the dialog answers, the answer is dropped.
    juce::Component::SafePointer<OldStylePresetBrowserWindow> self(this);
    activeChooser->launchAsync(flags,
                               [self, then](const juce::FileChooser& chooser)
                               {
                                   if (self != nullptr)
                                       then(chooser.getResult());
                               });
}

juce::File OldStylePresetBrowserWindow::withExtension(const juce::File& chosen, const juce::String& extension)
{
    // The comparison ignores case, so "Pad.FXP" is kept as it is for ".fxp", while "Pad.txt" has
    // ".txt" replaced by the wanted extension.
    return chosen.hasFileExtension(extension) ? chosen : chosen.withFileExtension(extension);
}

void OldStylePresetBrowserWindow::loadPreset(const juce::File& file)
{
    // The file is loaded into the current preset's slot.
    presets.loadPresetFile(file, presets.getCurrentPreset());
    // The folder is remembered only if it exists.
    if (file.getParentDirectory().isDirectory())
        presets.setRecentDirectory(file.getParentDirectory());
}

void OldStylePresetBrowserWindow::savePreset(const juce::File& file)
{
    // What the user hears, stored into the slot or not: the dialog promises the current settings.
    presets.saveCurrentSettingsFile(withExtension(file, presets.getPresetFileExtension()));
    // The folder is remembered even if it does not exist.
    presets.setRecentDirectory(file.getParentDirectory());
}

void OldStylePresetBrowserWindow::loadBank(const juce::File& file)
{
    // Unlike preset files, bank files leave the remembered folder unchanged.
    presets.loadBankFile(file);
}

void OldStylePresetBrowserWindow::saveBank(const juce::File& file)
{
    presets.saveBankFile(withExtension(file, presets.getBankFileExtension()));
}
