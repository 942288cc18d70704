/*
 * Shows the preset bank as two columns: groups first, then the presets of one group, whose rows
 * map to the preset slots the filter picks for that group. Selecting a preset row makes that slot
 * current, while showCurrentPreset moves the selection to whatever preset is current using quiet
 * selection and then reports the change through onSelectionChanged. Drag and drop moves presets
 * onto groups, reorders groups and reorders presets between preset columns; preset moves are
 * refused while the filter lists the whole bank. Both column types share a preset manager and an
 * icon pair through CommonColumn, and columns count as the same browser when they use the same
 * manager.
 */
#include "framework/presets/ui/OldStylePresetsBrowser.h"

#include "framework/processor/BasePluginOldStyle.h"

namespace
{
constexpr int iconSize = 16;

// Closed outline, so it can be both filled and stroked.
juce::Path folderShape()
{
    juce::Path p;
    p.startNewSubPath(1.5f, 3.5f);
    p.lineTo(6.0f, 3.5f);
    p.lineTo(7.5f, 5.0f);
    p.lineTo(14.5f, 5.0f);
    p.lineTo(14.5f, 13.5f);
    p.lineTo(1.5f, 13.5f);
    p.closeSubPath();
    return p;
}

juce::Path noteShape()
{
    juce::Path p;
    p.addEllipse(3.0f, 10.0f, 5.5f, 4.0f);
    p.addRectangle(7.2f, 2.0f, 1.3f, 10.0f);
    p.startNewSubPath(8.5f, 2.0f);
    p.quadraticTo(9.5f, 5.0f, 13.0f, 6.0f);
    p.lineTo(13.0f, 7.5f);
    p.quadraticTo(10.0f, 7.0f, 8.5f, 5.0f);
    p.closeSubPath();
    return p;
}

// Dark icons for unselected rows, light ones for the dark highlight of selected rows.
juce::Image drawIcon(OldStylePresetsBrowser::CommonColumn::IconKind kind, bool light)
{
    // The image starts out transparent, so only the shape is visible.
    juce::Image image(juce::Image::ARGB, iconSize, iconSize, true);
    juce::Graphics g(image);
    const auto ink = light ? juce::Colours::white : juce::Colour(0xFF3A3A3A);
    if (kind == OldStylePresetsBrowser::CommonColumn::IconKind::folder)
    {
        const auto shape = folderShape();
        // The folder fill is lighter on the selected highlight.
        g.setColour(light ? juce::Colour(0xFFE3E3E3) : juce::Colour(0xFFB8B8B8));
        g.fillPath(shape);
        g.setColour(ink);
        g.strokePath(shape, juce::PathStrokeType(1.0f));
    }
    else
    {
        g.setColour(ink);
        g.fillPath(noteShape());
    }
    return image;
}
} // namespace

OldStylePresetsBrowser::OldStylePresetsBrowser(BasePluginOldStyle& presetManager) : presets(presetManager)
{
    // Only the group column is created here; preset columns are added later.
    setColumn(new GroupListColumn(*this));
}

OldStylePresetsBrowser::~OldStylePresetsBrowser() = default;

OldStylePresetsBrowser::GroupListColumn* OldStylePresetsBrowser::getGroupColumn() const
{
    // Column 0 as a group column, or null if it is not one.
    return dynamic_cast<GroupListColumn*>(getColumn(0));
}

OldStylePresetsBrowser::PresetListColumn* OldStylePresetsBrowser::getPresetColumn() const
{
    return dynamic_cast<PresetListColumn*>(getColumn(1));
}

int OldStylePresetsBrowser::getSelectedGroup() const
{
    auto* groups = getGroupColumn();
    // -1 when there is no group column.
    return groups != nullptr ? groups->getFirstSelectedRow() : -1;
}

void OldStylePresetsBrowser::selectionChanged()
{
    if (onSelectionChanged)
        onSelectionChanged();
}

void OldStylePresetsBrowser::showPreset(int group, int position)
{
    auto* column = getPresetColumn();
    // The preset column is rebuilt when it is missing or shows another group.
    if (column == nullptr || column->getGroup() != group)
    {
        setColumn(new PresetListColumn(*this, group));
        column = getPresetColumn();
    }
    if (column != nullptr)
    {
        // Slot is the group's start plus the position: a group starting at 32, position 3, gives
        // slot 35. A negative start gives -1.
        const int slot = presets.getGroupStart(group) < 0 ? -1 : presets.getGroupStart(group) + position;
        const int row = column->getRowOfSlot(slot);
        // Selection is set quietly, so showing the current preset does not select it again through
        // itemSelected.
        if (row < 0)
            column->deselectAllQuietly();
        else if (!column->isRowSelected(row))
            column->selectRowQuietly(row);
    }
    if (auto* groups = getGroupColumn())
        groups->selectRowQuietly(group);
    // Always reported, even when nothing moved, so listeners such as the group buttons catch up.
    selectionChanged();
}

void OldStylePresetsBrowser::showCurrentPreset()
{
    const int slot = presets.getCurrentPreset();
    const int group = presets.getGroupOfPreset(slot);
    const int start = presets.getGroupStart(group);
    // Position is the slot minus its group's start: slot 35 in a group starting at 32 gives 3,
    // which showPreset turns back into 35.
    showPreset(group, start < 0 ? -1 : slot - start);
}

void OldStylePresetsBrowser::ensurePresetColumn()
{
    if (getPresetColumn() != nullptr)
        return;
    const int selected = getSelectedGroup();
    // The selected group wins; with none, the group of the current preset is used.
    const int group = selected >= 0 ? selected : presets.getGroupOfPreset(presets.getCurrentPreset());
    setColumn(new PresetListColumn(*this, group));
}

void OldStylePresetsBrowser::setSearch(const juce::String& query, bool allGroups)
{
    // An unchanged search returns early, leaving the list and its selection as they are.
    if (query == filter.getQuery() && allGroups == filter.searchesAllGroups())
        return;
    filter.setQuery(query);
    filter.setAllGroups(allGroups);
    ensurePresetColumn();
    if (auto* column = getPresetColumn())
    {
        // Refilling first makes rows match the new filter before the current preset is looked up.
        column->refresh();
        const int row = column->getRowOfSlot(presets.getCurrentPreset());
        // The current preset is selected if it matches, otherwise nothing is selected.
        if (row < 0)
            column->deselectAllQuietly();
        else
            column->selectRowQuietly(row);
    }
}

bool OldStylePresetsBrowser::loadFirstMatch()
{
    auto* column = getPresetColumn();
    if (column == nullptr || column->getNumItems() == 0)
        return false;
    // Loads the preset in the top row, then shows it.
    presets.changePresetTo(column->getSlotOfRow(0));
    showCurrentPreset();
    return true;
}

bool OldStylePresetsBrowser::stepSelection(int delta)
{
    auto* column = getPresetColumn();
    if (column == nullptr || column->getNumItems() == 0)
        return false;
    const int current = column->getRowOfSlot(presets.getCurrentPreset());
    // When the current preset is not listed, the step starts just outside the list: with 5 rows,
    // delta +1 goes from -1 to row 0 and delta -1 from 5 to row 4.
    const int from = current >= 0 ? current : (delta > 0 ? -1 : column->getNumItems());
    const int row = juce::jlimit(0, column->getNumItems() - 1, from + delta);
    // Clamping at either end gives the same row, so stepping past the last row returns false and
    // changes nothing.
    if (row == current)
        return false;
    presets.changePresetTo(column->getSlotOfRow(row));
    showCurrentPreset();
    return true;
}

//==============================================================================
OldStylePresetsBrowser::CommonColumn::CommonColumn(OldStylePresetsBrowser& owner, IconKind kind)
    : browser(owner)
{
    // Index 0 is the dark icon for plain rows, index 1 the light one for selected rows.
    icons[0] = drawIcon(kind, false);
    icons[1] = drawIcon(kind, true);
}

bool OldStylePresetsBrowser::CommonColumn::isOfSameBrowser(const ColumnBrowser::Column* column) const
{
    auto* common = dynamic_cast<const CommonColumn*>(column);
    // Compares preset managers, not browser objects.
    return common != nullptr && &common->getPresetManager() == &getPresetManager();
}

//==============================================================================
int OldStylePresetsBrowser::GroupListColumn::getNumItems() const
{
    return getPresetManager().getNumGroups();
}

juce::String OldStylePresetsBrowser::GroupListColumn::getItemName(int row) const
{
    return getPresetManager().getGroupName(row);
}

bool OldStylePresetsBrowser::GroupListColumn::itemHasSubColumn(int row) const
{
    // Only groups holding presets open a preset column.
    return getPresetManager().getGroupSize(row) > 0;
}

ColumnBrowser::Column* OldStylePresetsBrowser::GroupListColumn::createSubColumn(int row)
{
    return new PresetListColumn(browser, row);
}

void OldStylePresetsBrowser::GroupListColumn::itemSelected(int row)
{
    auto& presets = getPresetManager();
    // Selecting the group of the current preset shows that preset; other groups change nothing.
    if (presets.getGroupOfPreset(presets.getCurrentPreset()) == row)
        browser.showCurrentPreset();
}

void OldStylePresetsBrowser::GroupListColumn::renameItem(int row, const juce::String& name)
{
    getPresetManager().setGroupName(row, name);
}

bool OldStylePresetsBrowser::GroupListColumn::isGroupSource(const ListColumn& source) const
{
    return dynamic_cast<const GroupListColumn*>(&source) != nullptr && isOfSameBrowser(&source);
}

bool OldStylePresetsBrowser::GroupListColumn::canDropOntoItem(const ListColumn& source, int) const
{
    auto* presetSource = dynamic_cast<const PresetListColumn*>(&source);
    // Presets may be dropped onto a group only while their column allows dragging.
    return presetSource != nullptr && isOfSameBrowser(presetSource) && presetSource->canDragItems();
}

bool OldStylePresetsBrowser::GroupListColumn::canInsertAbove(const ListColumn& source, int) const
{
    return isGroupSource(source);
}

bool OldStylePresetsBrowser::GroupListColumn::canInsertBelow(const ListColumn& source, int) const
{
    return isGroupSource(source);
}

void OldStylePresetsBrowser::GroupListColumn::dropOntoItem(const ListColumn& source, int row)
{
    auto* presetSource = dynamic_cast<const PresetListColumn*>(&source);
    if (presetSource == nullptr)
        return;
    getPresetManager().movePresets(row, presetSource->getGroup(), presetSource->getSelectedPositions());
    // The current preset may have moved, so the selection follows it.
    browser.showCurrentPreset();
}

void OldStylePresetsBrowser::GroupListColumn::moveGroupTo(const ListColumn& source, int to)
{
    // Only a single selected group can be moved.
    if (source.getNumSelectedRows() != 1)
        return;
    const int from = source.getFirstSelectedRow();
    auto& presets = getPresetManager();
    if (from == to || !juce::isPositiveAndBelow(to, presets.getNumGroups()))
        return;
    presets.moveGroup(from, to);
    refresh();
    // As if the user had clicked the group in its new place.
    getList().selectRow(to);
}

void OldStylePresetsBrowser::GroupListColumn::insertAbove(const ListColumn& source, int row)
{
    const int from = source.getFirstSelectedRow();
    // Removing a group above the target shifts it up: group 1 dropped above row 4 lands at 3,
    // group 5 dropped above row 2 lands at 2.
    moveGroupTo(source, from < row ? row - 1 : row);
}

void OldStylePresetsBrowser::GroupListColumn::insertBelow(const ListColumn& source, int row)
{
    const int from = source.getFirstSelectedRow();
    // Group 5 dropped below row 2 lands at 3; group 1 dropped below row 4 lands at 4.
    moveGroupTo(source, row < from ? row + 1 : row);
}

//==============================================================================
OldStylePresetsBrowser::PresetListColumn::PresetListColumn(OldStylePresetsBrowser& owner, int groupIndex)
    : CommonColumn(owner, IconKind::note), group(groupIndex)
{
    // Slots are fixed when the column is made and refilled only by refresh.
    browser.getFilter().findSlots(getPresetManager(), group, slots);
}

juce::SparseSet<int> OldStylePresetsBrowser::PresetListColumn::getSelectedPositions() const
{
    juce::SparseSet<int> positions;
    const auto rows = getSelectedRows();
    const int start = getPresetManager().getGroupStart(group);
    // A group with no start has no positions.
    if (start < 0)
        return positions;
    for (int i = 0; i < rows.size(); ++i)
    {
        const int slot = getSlotOfRow(rows[i]);
        // Only slots inside this group count, as positions within it: start 32 with slots 33 and
        // 35 selected gives positions 1 and 3.
        if (getPresetManager().getGroupOfPreset(slot) == group)
            positions.addRange({slot - start, slot - start + 1});
    }
    return positions;
}

bool OldStylePresetsBrowser::PresetListColumn::belongsAfter(const Column* column) const
{
    return dynamic_cast<const GroupListColumn*>(column) != nullptr && isOfSameBrowser(column);
}

ColumnBrowser::Column* OldStylePresetsBrowser::PresetListColumn::createParentColumn()
{
    return new GroupListColumn(browser);
}

void OldStylePresetsBrowser::PresetListColumn::refresh()
{
    // Slots are refilled before the base refresh so the row count matches.
    browser.getFilter().findSlots(getPresetManager(), group, slots);
    ListColumn::refresh();
}

juce::String OldStylePresetsBrowser::PresetListColumn::getItemName(int row) const
{
    return getPresetManager().getPresetName(getSlotOfRow(row));
}

juce::String OldStylePresetsBrowser::PresetListColumn::getItemDetail(int row) const
{
    // The group name is shown as detail only when the list spans the whole bank.
    if (!browser.getFilter().listsWholeBank())
        return {};
    auto& presets = getPresetManager();
    return presets.getGroupName(presets.getGroupOfPreset(getSlotOfRow(row)));
}

bool OldStylePresetsBrowser::PresetListColumn::canDragItems() const
{
    // Matches from several groups have no single group to move them out of.
    return !browser.getFilter().listsWholeBank();
}

void OldStylePresetsBrowser::PresetListColumn::itemSelected(int row)
{
    // Rows without a valid slot are ignored.
    const int slot = getSlotOfRow(row);
    if (slot >= 0)
        getPresetManager().changePresetTo(slot);
}

void OldStylePresetsBrowser::PresetListColumn::renameItem(int row, const juce::String& name)
{
    const int slot = getSlotOfRow(row);
    if (slot >= 0)
        getPresetManager().setPresetName(slot, name);
}

const OldStylePresetsBrowser::PresetListColumn*
OldStylePresetsBrowser::PresetListColumn::asPresetSource(const ListColumn& source) const
{
    auto* presetSource = dynamic_cast<const PresetListColumn*>(&source);
    if (presetSource == nullptr || !isOfSameBrowser(presetSource) || !presetSource->canDragItems())
        return nullptr;
    return presetSource;
}

bool OldStylePresetsBrowser::PresetListColumn::canDropIntoColumn(const ListColumn& source) const
{
    // Both source and target must allow dragging.
    return asPresetSource(source) != nullptr && canDragItems();
}

bool OldStylePresetsBrowser::PresetListColumn::canInsert(const ListColumn& source, int) const
{
    // Inserting between rows takes a single preset.
    return canDropIntoColumn(source) && source.getNumSelectedRows() == 1;
}

void OldStylePresetsBrowser::PresetListColumn::dropIntoColumn(const ListColumn& source)
{
    if (auto* presetSource = asPresetSource(source))
        getPresetManager().movePresets(group, presetSource->getGroup(), presetSource->getSelectedPositions());
}

void OldStylePresetsBrowser::PresetListColumn::movePresetTo(const PresetListColumn& source, int to)
{
    const int from = source.getSlotOfRow(source.getFirstSelectedRow());
    auto& presets = getPresetManager();
    // After the move the column is refilled and the moved preset selected quietly at its new slot.
    presets.movePreset(from, to, source.getGroup(), group);
    refresh();
    const int row = getRowOfSlot(to);
    if (row >= 0)
        selectRowQuietly(row);
}

void OldStylePresetsBrowser::PresetListColumn::insertAbove(const ListColumn& source, int row)
{
    auto* presetSource = asPresetSource(source);
    if (presetSource == nullptr || source.getNumSelectedRows() != 1)
        return;
    const int from = presetSource->getSlotOfRow(presetSource->getFirstSelectedRow());
    int to = getSlotOfRow(row);
    // Removing the preset first shifts later slots down: slot 3 dropped above slot 7 lands at 6.
    if (from < to)
        --to;
    movePresetTo(*presetSource, to);
}

void OldStylePresetsBrowser::PresetListColumn::insertBelow(const ListColumn& source, int row)
{
    auto* presetSource = asPresetSource(source);
    if (presetSource == nullptr || source.getNumSelectedRows() != 1)
        return;
    const int from = presetSource->getSlotOfRow(presetSource->getFirstSelectedRow());
    int to = getSlotOfRow(row);
    // Slot 9 dropped below slot 4 lands at 5.
    if (to < from)
        ++to;
    movePresetTo(*presetSource, to);
}
