/*
 * A page that shows the MIDI controller map held by a MidiControl as a list of controller number
 * and parameter name pairs, laid out in side-scrolling groups, with a learn check box, a
 * default-map box and four icon buttons. The page registers as the MidiControl's listener; a map
 * change rebuilds the list from scratch, and a learn-state change moves the selection to the
 * learned controller. A click in the list goes back to the page through selectionChanged, which
 * may send the chosen controller to MidiControl as the learn pair. Loading and saving run through
 * asynchronous file choosers and report their outcome through onNotice.
 */
#include "framework/gui/pages/MidiControlComponent.h"

#include "framework/gui/lookandfeel/DefaultLookAndFeel.h"

namespace
{
const juce::Colour headerStrip{0xFF6E6E6E};
const juce::Colour listBackground{0xFFE3E3E3};
const juce::Colour ccHeader{0xFF5B5B5B};
const juce::Colour ccColumn{0xFFBFBFBF};
const juce::Colour rowLine{0xFF6E6E6E};
const juce::Colour selection{0x805B5B5B};
// Horizontal padding between the column edges and the cell text.
constexpr int cellInset = 5;

// Icon buttons come from the shared look and feel by icon type.
std::unique_ptr<IconButton> makeButton(int iconType, const juce::String& name, const juce::String& tooltip)
{
    auto button = DefaultLookAndFeel::getInstance().createImageButton(iconType);
    button->setName(name);
    button->setTooltip(tooltip);
    return button;
}
} // namespace

//==============================================================================
MidiControlComponent::ListComponent::ListComponent(MidiControlComponent& page, MidiControl& midi, int minimum)
    : owner(page), midiControl(midi), minimumGroups(juce::jmax(1, minimum))
{
    scrollBar.addListener(this);
    // Auto-hide is off because layoutList shows the bar exactly when there are more groups than
    // fit.
    scrollBar.setAutoHide(false);
    addChildComponent(scrollBar);
}

MidiControlComponent::ListComponent::~ListComponent()
{
    // The scroll bar is a member, so the listener is removed before it is destroyed.
    scrollBar.removeListener(this);
}

juce::Font MidiControlComponent::ListComponent::headerFont() const
{
    // The same fonts measure the CC column in layoutList, so the measured width matches the drawn
    // text.
    return EmbeddedFonts::tahoma(DefaultLookAndFeel::defaultFontHeight, true);
}

juce::Font MidiControlComponent::ListComponent::rowFont() const
{
    return EmbeddedFonts::tahoma(DefaultLookAndFeel::defaultFontHeight);
}

// Refills the list with one entry per controller that has a parameter, in ascending controller
// order.
void MidiControlComponent::ListComponent::rebuild()
{
    entries.clear();
    for (int cc = 0; cc < MidiControl::numControllers; ++cc)
        if (auto* parameter = midiControl.getParameterOf(cc)) // read under its lock
            entries.emplace_back(cc, parameter->getName());
    // The old selected index could name another entry in the new list, so the selection is
    // cleared; learnStateChanged or a click sets it again.
    selected = -1;
    layoutList();
    repaint();
}

void MidiControlComponent::ListComponent::layoutList()
{
    // The scroll bar's height is reserved below the list even while the bar is hidden.
    const int barHeight = getLookAndFeel().getDefaultScrollbarWidth();
    // Example: a height of 300 and a bar of 18 leave 300 - 18 - 19 - 6 = 257, which holds 12 rows
    // of 20.
    rowsPerGroup = juce::jmax(1, (getHeight() - barHeight - headerHeight - 6) / rowHeight);
    // The number of groups rounds up and never drops below minimumGroups: 30 entries in groups of
    // 12 give 3, and 40 give 4.
    groups = juce::jmax(minimumGroups, (numEntries() + rowsPerGroup - 1) / rowsPerGroup);
    // minimumGroups is at least 1 from the constructor, so this division is defined; a width of
    // 600 over 3 gives 201.
    groupWidth = getWidth() / minimumGroups + 1;
    // The CC column fits the wider of "127" in the row font and "CC" in the header font, plus 8
    // pixels.
    ccWidth = juce::jmax(juce::roundToInt(rowFont().getStringWidthFloat("127")),
                         juce::roundToInt(headerFont().getStringWidthFloat("CC"))) +
              8;
    parameterWidth = groupWidth - ccWidth;

    // The painted block is the header plus whole rows plus 2 pixels, centred vertically in the
    // space above the bar and never above the top edge.
    const int paintedHeight = headerHeight + rowsPerGroup * rowHeight + 2;
    const int top = juce::jmax(0, (getHeight() - barHeight - paintedHeight) / 2);
    painted = {0, top, getWidth(), paintedHeight};

    // Updates are made without notification so layout does not call scrollBarMoved. The visible
    // span is minimumGroups groups, so the bar has room to move only when there are more.
    scrollBar.setRangeLimits(0.0, static_cast<double>(groups * groupWidth), juce::dontSendNotification);
    scrollBar.setCurrentRange(scrollOffset, minimumGroups * groupWidth, juce::dontSendNotification);
    scrollBar.setSingleStepSize(groupWidth / 12.0);
    scrollBar.setBounds(0, painted.getBottom() + 4, getWidth(), barHeight);
    scrollBar.setVisible(groups > minimumGroups);
    // The scroll bar clamps the old offset to the new limits, so the offset is read back from it.
    scrollOffset = juce::roundToInt(scrollBar.getCurrentRangeStart());
}

void MidiControlComponent::ListComponent::resized()
{
    layoutList();
}

juce::Rectangle<int> MidiControlComponent::ListComponent::getRowArea(int index) const
{
    // Entries run down a group and continue at the top of the next: with 12 rows per group, index
    // 25 lands in group 2, row 1.
    const int group = index / rowsPerGroup, row = index % rowsPerGroup;
    return {group * groupWidth - scrollOffset, painted.getY() + headerHeight + row * rowHeight, groupWidth,
            rowHeight};
}

int MidiControlComponent::ListComponent::indexAt(juce::Point<int> point) const
{
    if (point.y < painted.getY() + headerHeight)
        return -1;
    // A point below the last row counts as the last row, and the group is clamped to the existing
    // ones, so the result can name an empty slot past the last entry; callers check it with
    // isValidEntry.
    const int row = juce::jlimit(0, rowsPerGroup - 1, (point.y - painted.getY() - headerHeight) / rowHeight);
    const int group = juce::jlimit(0, groups - 1, (point.x + scrollOffset) / juce::jmax(1, groupWidth));
    return row + group * rowsPerGroup;
}

void MidiControlComponent::ListComponent::mouseDown(const juce::MouseEvent& event)
{
    const int index = indexAt(event.getPosition());
    // Only a click that changes the selection reaches the page, and it asks for the controller to
    // be taken for learning.
    if (index >= 0 && select(index))
        owner.selectionChanged(true);
}

bool MidiControlComponent::ListComponent::select(int index)
{
    // Returning false on an unchanged index lets callers skip a repeated notification; -1 clears
    // the selection without scrolling.
    if (index == selected)
        return false;
    selected = index;
    if (index >= 0)
        scrollToGroup(index / rowsPerGroup);
    repaint();
    return true;
}

void MidiControlComponent::ListComponent::scrollToGroup(int group)
{
    // Scrolls as little as needed to bring the group into view. Example: group width 201, offset
    // 0, three groups visible (603) and group 4: its right edge 1005 is past 603, so the start
    // becomes 402.
    const int left = group * groupWidth, right = left + groupWidth;
    const int visible = minimumGroups * groupWidth;
    if (left < scrollOffset)
        scrollBar.setCurrentRangeStart(left);
    else if (right > scrollOffset + visible)
        scrollBar.setCurrentRangeStart(right - visible);
    // The bar may clamp the requested start, so the offset takes the bar's value.
    scrollOffset = juce::roundToInt(scrollBar.getCurrentRangeStart());
}

void MidiControlComponent::ListComponent::scrollBarMoved(juce::ScrollBar*, double newRangeStart)
{
    // Every x position in paint and getRowArea subtracts this offset.
    scrollOffset = juce::roundToInt(newRangeStart);
    repaint();
}

void MidiControlComponent::ListComponent::paint(juce::Graphics& g)
{
    // Half a pixel in puts the 1-pixel outline on pixel centres; the rounded clip keeps the fills
    // below from covering the corners.
    const auto area = painted.toFloat().reduced(0.5f);
    g.setColour(juce::Colours::white);
    g.drawRoundedRectangle(area, 5.0f, 1.0f);
    juce::Path clip;
    clip.addRoundedRectangle(area, 5.0f);
    g.reduceClipRegion(clip);

    g.setColour(headerStrip);
    g.fillRect(painted.withHeight(headerHeight));
    g.setColour(listBackground);
    g.fillRect(painted.withTrimmedTop(headerHeight));

    const int top = painted.getY();
    // Every group gets its own CC header and column, empty ones included; groups outside the view
    // fall outside the clip.
    for (int group = 0; group < groups; ++group)
    {
        const int x = group * groupWidth - scrollOffset;
        g.setColour(ccHeader);
        g.fillRect(x, top, ccWidth, headerHeight);
        g.setColour(ccColumn);
        g.fillRect(x, top + headerHeight, ccWidth, painted.getHeight() - headerHeight);
        g.setColour(juce::Colours::white);
        g.setFont(headerFont());
        g.drawText("CC", x, top, ccWidth, headerHeight, juce::Justification::centred, false);
        g.drawText("Parameter", x + ccWidth + cellInset, top, parameterWidth - 2 * cellInset, headerHeight,
                   juce::Justification::centredLeft, true);
    }

    // Row lines span the full width and ignore the scroll offset, since rows line up across
    // groups; each sits on the bottom pixel of its row.
    g.setColour(rowLine);
    for (int row = 1; row <= rowsPerGroup; ++row)
        g.fillRect(0, top + headerHeight + row * rowHeight - 1, getWidth(), 1);

    g.setFont(rowFont());
    for (int i = 0; i < numEntries(); ++i)
    {
        const auto rowArea = getRowArea(i);
        const bool isSelected = i == selected;
        if (isSelected)
        {
            g.setColour(selection);
            // The bottom pixel is left out so the row line stays visible under the selection.
            g.fillRect(rowArea.withTrimmedBottom(1));
        }
        g.setColour(isSelected ? juce::Colours::white : juce::Colours::black);
        const auto& [cc, name] = entries[static_cast<size_t>(i)];
        g.drawText(juce::String(cc), rowArea.withWidth(ccWidth).reduced(cellInset, 0),
                   juce::Justification::centred, false);
        // Long parameter names are cut with an ellipsis.
        g.drawText(name, rowArea.withTrimmedLeft(ccWidth + cellInset).withTrimmedRight(cellInset),
                   juce::Justification::centredLeft, true);
    }
}

//==============================================================================
MidiControlComponent::MidiControlComponent(MidiControl& midi, const juce::String& mapExtension,
                                           const juce::String& mapWildcard)
    : midiControl(midi), extension(mapExtension), wildcard(mapWildcard), list(*this, midi, minimumGroups)
{
    deleteButton =
        makeButton(DefaultLookAndFeel::deleteAssignIcon, "Delete Assign", "Delete selected assignation");
    clearAllButton = makeButton(DefaultLookAndFeel::clearAllIcon, "Clear All", "Clear all map");
    loadButton = makeButton(DefaultLookAndFeel::loadMapIcon, "Load Map", "Open map");
    saveButton = makeButton(DefaultLookAndFeel::saveMapIcon, "Save Map", "Save current map");
    // Each button reports to the page and takes its place in the right-hand button column.
    for (auto* button : {deleteButton.get(), clearAllButton.get(), loadButton.get(), saveButton.get()})
    {
        button->addListener(this);
        buttonColumn.addItem(*button);
    }

    learnBox.addListener(this);
    defaultMapBox.addListener(this);
    auto& path = defaultMapBox.getPathComponent();
    path.setChooserTitle("Choose the default Midi Control file");
    path.setWildcard(wildcard);
    path.setInitialLocation(juce::File::getSpecialLocation(juce::File::userHomeDirectory));
    // The box shows the user map file only while the user map is in use, and an empty path
    // otherwise.
    defaultMapBox.setPath(midi.isUserMapUsed() ? midi.getUserMapFile() : juce::String());

    addAndMakeVisible(learnBox);
    addAndMakeVisible(defaultMapBox);
    addAndMakeVisible(list);
    addAndMakeVisible(buttonColumn);

    // Both handlers run once by hand so the list, buttons and learn box show the current state
    // before any change arrives.
    midiControl.addListener(this);
    midiMapChanged(&midiControl);
    learnStateChanged(&midiControl);
}

MidiControlComponent::~MidiControlComponent()
{
    midiControl.removeListener(this);
    for (auto* button : {deleteButton.get(), clearAllButton.get(), loadButton.get(), saveButton.get()})
        button->removeListener(this);
}

void MidiControlComponent::resized()
{
    // The default-map box is anchored to the bottom and the list fills the space between it and
    // the learn box.
    learnBox.setTopLeftPosition(0, 0);
    const int boxHeight = juce::jmax(defaultMapBox.getHeight(), 24);
    defaultMapBox.setBounds(0, getHeight() - boxHeight, getWidth(), boxHeight);
    const int listTop = learnBox.getBottom() + gap;
    const int listBottom = defaultMapBox.getY() - gap;
    list.setBounds(0, listTop, getWidth() - buttonColumn.getWidth() - buttonColumnGap, listBottom - listTop);
    // The list's bounds are set first, so its painted area already reflects the new size; the
    // buttons line up with its top.
    buttonColumn.setTopLeftPosition(list.getRight() + buttonColumnGap,
                                    list.getY() + list.getPaintedArea().getY());
}

void MidiControlComponent::selectionChanged(bool chooseForLearning)
{
    updateButtons();
    const int index = list.getSelectedIndex();
    // A selection moved by learnStateChanged passes false here, so it is not sent back as a new
    // learn pair.
    if (chooseForLearning && list.isValidEntry(index))
        midiControl.setLearnPair(list.getEntry(index).first); // only while learning
}

void MidiControlComponent::updateButtons()
{
    // Delete needs a real entry selected, not an empty slot; Clear All needs at least one
    // assignment.
    deleteButton->setEnabled(list.isValidEntry(list.getSelectedIndex()));
    clearAllButton->setEnabled(midiControl.getAssignedCount() > 0);
}

void MidiControlComponent::midiMapChanged(MidiControl*)
{
    // Rebuilding clears the selection, so the button states are refreshed afterwards.
    list.rebuild();
    updateButtons();
}

void MidiControlComponent::learnStateChanged(MidiControl*)
{
    int controller = -1;
    bool learning = false;
    {
        // Learn mode and controller are read together under the MidiControl's lock; a controller
        // with no parameter counts as none.
        const juce::ScopedLock locked(midiControl.getLock());
        learning = midiControl.isLearnMode();
        controller = midiControl.getLearnController();
        if (controller >= 0 && midiControl.getParameterOf(controller) == nullptr)
            controller = -1;
    }
    learnBox.setTicked(learning, false);
    // A controller not in the list leaves the index at -1, which clears the selection.
    int index = -1;
    for (int i = 0; i < list.numEntries(); ++i)
        if (list.getEntry(i).first == controller)
            index = i;
    if (list.select(index))
        selectionChanged(false);
}

void MidiControlComponent::checkBoxChanged(CheckBox* box)
{
    if (box == &learnBox)
        midiControl.setLearnMode(learnBox.isTicked());
}

void MidiControlComponent::defaultResourceChanged(DefaultResourceCheckBox* box)
{
    if (box != &defaultMapBox)
        return;
    // The flag is set before the file; both come from the box as it stands now.
    midiControl.setUseUserMap(defaultMapBox.isTicked());
    midiControl.setUserMapFile(defaultMapBox.getPath());
}

void MidiControlComponent::buttonClicked(juce::Button* button)
{
    if (button == deleteButton.get())
    {
        // The list is not edited here; it waits for midiMapChanged to rebuild it.
        if (list.isValidEntry(list.getSelectedIndex()))
            midiControl.unassign(list.getEntry(list.getSelectedIndex()).first);
    }
    else if (button == clearAllButton.get())
        askToClearAll();
    else if (button == loadButton.get())
        openChooser(false);
    else if (button == saveButton.get())
        openChooser(true);
}

void MidiControlComponent::askToClearAll()
{
    // A new question replaces, and so destroys, any earlier one; the answer arrives in
    // alertWindowClosed.
    confirmation =
        Q42::AlertWindow::createYesNoQuestion(midiControl.getApplicationName(), clearQuestion, this);
    addChildComponent(*confirmation);
    confirmation->showCentred();
}

void MidiControlComponent::alertWindowClosed(Q42::AlertWindow* window, int result)
{
    // Only a yes from the current confirmation clears the map.
    if (window == confirmation.get() && result == Q42::AlertWindow::yesResult)
        midiControl.clearAll();
}

std::unique_ptr<juce::FileChooser> MidiControlComponent::createChooser(bool forSaving) const
{
    const auto home = juce::File::getSpecialLocation(juce::File::userHomeDirectory);
    if (forSaving)
        return std::make_unique<juce::FileChooser>("Save Midi Control file as", home, "*" + extension);
    // Maps of the older extension are read too.
    return std::make_unique<juce::FileChooser>("Open Midi Control file", home, wildcard);
}

void MidiControlComponent::openChooser(bool forSaving)
{
    // The chooser is kept as a member so it outlives this call while the dialog is open; a new one
    // replaces the previous.
    chooser = createChooser(forSaving);
    const int flags =
        juce::FileBrowserComponent::canSelectFiles |
        (forSaving ? juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::warnAboutOverwriting
                   : juce::FileBrowserComponent::openMode);
    // The SafePointer makes the callback do nothing if the page was deleted while the dialog was
    // open; a cancelled chooser returns an empty File.
    juce::Component::SafePointer<MidiControlComponent> self(this);
    chooser->launchAsync(flags,
                         [self, forSaving](const juce::FileChooser& done)
                         {
                             const auto file = done.getResult();
                             if (self == nullptr || file == juce::File())
                                 return; // cancelled: nothing changes
                             if (forSaving)
                                 self->saveMapTo(file);
                             else
                                 self->loadMapFrom(file);
                         });
}

bool MidiControlComponent::loadMapFrom(const juce::File& file)
{
    // A file of another product or no map at all is refused before it can empty the map.
    const auto document = juce::parseXML(file);
    // A failed parse and an incompatible document give the same message, and loadMap is never
    // called for them.
    if (document == nullptr || !midiControl.isCompatibleMap(*document))
    {
        tell("\"" + file.getFileName() + "\" is not a " + midiControl.getApplicationName() +
             " Midi Control file; the map is unchanged.");
        return false;
    }
    midiControl.loadMap(*document);
    tell("Midi Control map \"" + file.getFileName() + "\" loaded.");
    return true;
}

bool MidiControlComponent::saveMapTo(const juce::File& file)
{
    // The chosen name always gets the page's map extension, whatever extension the user typed.
    const auto target = getMapFileFor(file);
    const bool saved = midiControl.saveMapFile(target);
    tell(saved ? "Midi Control map saved as \"" + target.getFileName() + "\"."
               : "Could not save \"" + target.getFileName() + "\".");
    return saved;
}

void MidiControlComponent::tell(const juce::String& text) const
{
    // With no handler set, the message is dropped.
    if (onNotice)
        onNotice(text);
}
