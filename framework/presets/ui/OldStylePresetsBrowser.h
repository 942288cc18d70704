#pragma once

#include "framework/presets/ui/ColumnBrowser.h"
#include "framework/presets/ui/PresetFilter.h"

#include <functional>

class BasePluginOldStyle;

// The bank as two columns: the groups, and the presets of the selected group (or, while a
// search spans every group, the matches of the whole bank). Every change goes through the
// preset manager; the columns hold nothing but what they display.
class OldStylePresetsBrowser : public ColumnBrowser
{
public:
    class CommonColumn;
    class GroupListColumn;
    class PresetListColumn;

    explicit OldStylePresetsBrowser(BasePluginOldStyle& presetManager);
    ~OldStylePresetsBrowser() override;

    BasePluginOldStyle& getPresetManager() noexcept { return presets; }

    // Shows and selects a preset, opening its group (position -1 selects none).
    void showPreset(int group, int position);
    void showCurrentPreset();
    int getSelectedGroup() const;

    GroupListColumn* getGroupColumn() const;
    PresetListColumn* getPresetColumn() const;

    // Searching ------------------------------------------------------------------------------
    void setSearch(const juce::String& query, bool allGroups);
    const PresetFilter& getFilter() const noexcept { return filter; }
    // Makes the first preset the search shows current; false when it shows none.
    bool loadFirstMatch();
    // Moves the presets column's selection by delta rows and makes that preset current.
    bool stepSelection(int delta);

    // Told after every selection change (the window enables its group buttons).
    std::function<void()> onSelectionChanged;
    void selectionChanged() override;

private:
    void ensurePresetColumn();

    BasePluginOldStyle& presets;
    PresetFilter filter;
};

class OldStylePresetsBrowser::CommonColumn : public ColumnBrowser::ListColumn
{
public:
    enum class IconKind
    {
        folder,
        note
    };

    CommonColumn(OldStylePresetsBrowser& owner, IconKind kind);

    const juce::Image* getItemIcon(int, bool selected) const override { return &icons[selected ? 1 : 0]; }
    bool canDragItems() const override { return true; }
    bool canRenameItems() const override { return true; }

    OldStylePresetsBrowser& getPresetsBrowser() const noexcept { return browser; }
    BasePluginOldStyle& getPresetManager() const noexcept { return browser.getPresetManager(); }
    bool isOfSameBrowser(const ColumnBrowser::Column* column) const;

protected:
    OldStylePresetsBrowser& browser;

private:
    juce::Image icons[2];
};

class OldStylePresetsBrowser::GroupListColumn : public OldStylePresetsBrowser::CommonColumn
{
public:
    explicit GroupListColumn(OldStylePresetsBrowser& owner) : CommonColumn(owner, IconKind::folder) {}

    bool belongsAfter(const Column*) const override { return false; }
    int getPreferredWidth() const override { return 241; }
    int getNumItems() const override;
    juce::String getItemName(int row) const override;
    bool itemHasSubColumn(int row) const override;
    Column* createSubColumn(int row) override;
    void itemSelected(int row) override;
    void renameItem(int row, const juce::String& name) override;

    bool canDropOntoItem(const ListColumn& source, int row) const override;
    bool canInsertAbove(const ListColumn& source, int row) const override;
    bool canInsertBelow(const ListColumn& source, int row) const override;
    void dropOntoItem(const ListColumn& source, int row) override;
    void insertAbove(const ListColumn& source, int row) override;
    void insertBelow(const ListColumn& source, int row) override;

private:
    bool isGroupSource(const ListColumn& source) const;
    void moveGroupTo(const ListColumn& source, int to);
};

class OldStylePresetsBrowser::PresetListColumn : public OldStylePresetsBrowser::CommonColumn
{
public:
    PresetListColumn(OldStylePresetsBrowser& owner, int groupIndex);

    int getGroup() const noexcept { return group; }
    // The slot a row shows, or -1.
    int getSlotOfRow(int row) const
    {
        return juce::isPositiveAndBelow(row, slots.size()) ? slots.getUnchecked(row) : -1;
    }
    int getRowOfSlot(int slot) const { return slots.indexOf(slot); }
    // The selected rows as positions within the group, as the preset manager's moves take them.
    juce::SparseSet<int> getSelectedPositions() const;

    bool belongsAfter(const Column* column) const override;
    bool hasParentColumn(const Column* previous) const override { return belongsAfter(previous); }
    Column* createParentColumn() override;
    int getPreferredWidth() const override { return 350; }
    void refresh() override;
    int getNumItems() const override { return slots.size(); }
    juce::String getItemName(int row) const override;
    juce::String getItemDetail(int row) const override;
    bool canDragItems() const override;
    void itemSelected(int row) override;
    void renameItem(int row, const juce::String& name) override;

    bool canDropIntoColumn(const ListColumn& source) const override;
    bool canInsertAbove(const ListColumn& source, int row) const override { return canInsert(source, row); }
    bool canInsertBelow(const ListColumn& source, int row) const override { return canInsert(source, row); }
    void dropIntoColumn(const ListColumn& source) override;
    void insertAbove(const ListColumn& source, int row) override;
    void insertBelow(const ListColumn& source, int row) override;

private:
    const PresetListColumn* asPresetSource(const ListColumn& source) const;
    bool canInsert(const ListColumn& source, int row) const;
    void movePresetTo(const PresetListColumn& source, int to);

    const int group;
    juce::Array<int> slots;
};
