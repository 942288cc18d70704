#pragma once

#include "framework/gui/widgets/LabelWithModalTextEditor.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Columns side by side in a horizontally scrolling viewport, each column usually a list whose
// selected row decides the column after it (a file-browser "column view"). Subclasses say what
// the columns hold; the browser keeps the chain of columns consistent and runs drag and drop
// between the lists.
class ColumnBrowser : public juce::Viewport, public juce::DragAndDropContainer
{
public:
    // The roles of the framework's column browser colours (FrameworkColours has their values).
    enum ColourIds
    {
        backgroundColourId = 0x0F003100,
        columnFillColourId = 0x0F003101,
        columnOutlineColourId = 0x0F003102,
        listBackgroundColourId = 0x0F003103,
        textColourId = 0x0F003104,
        gripColourId = 0x0F003105,
        markerFillColourId = 0x0F003106,
        highlightColourId = 0x0F003107,
        highlightedTextColourId = 0x0F003108
    };
    static juce::Colour getColour(const juce::Component& component, int colourId);

    class Column;
    class ListColumn;

    // Holds the columns inside the viewport.
    class ViewportComponent : public juce::Component
    {
    public:
        explicit ViewportComponent(ColumnBrowser& owner) : browser(owner) {}
        void paint(juce::Graphics& g) override;

    private:
        ColumnBrowser& browser;
    };

    ColumnBrowser();
    ~ColumnBrowser() override;

    // Installs a column after the columns it belongs after, removing the others and adding the
    // parents it needs in front of it.
    void setColumn(Column* column);
    void refresh();
    virtual void selectionChanged() {}

    int getNumColumns() const noexcept { return columns.size(); }
    Column* getColumn(int index) const noexcept { return columns[index]; }
    int indexOfColumn(const Column* column) const noexcept
    {
        return columns.indexOf(const_cast<Column*>(column));
    }
    bool ownsColumn(const Column* column) const noexcept { return indexOfColumn(column) >= 0; }

    // The list column whose list started the drag in progress, if it is one of ours.
    ListColumn* findColumnOfDragSource(juce::Component* source) const;
    void layoutColumns();

    void resized() override;
    void dragOperationStarted(const juce::DragAndDropTarget::SourceDetails& details) override;
    void dragOperationEnded(const juce::DragAndDropTarget::SourceDetails& details) override;

private:
    void addMissingParents(Column* column);
    void removeLastColumn();
    void updateNeighbours();

    ViewportComponent content;
    juce::OwnedArray<Column> columns;
    Column* dragSourceColumn = nullptr;
    // A column taken out while a drag from it was in progress: the drag still refers to it.
    std::unique_ptr<Column> columnRemovedDuringDrag;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ColumnBrowser)
};

class ColumnBrowser::Column : public juce::Component
{
public:
    static constexpr int gripWidth = 7;
    static constexpr int minimumWidth = 100;
    static constexpr int cornerRadius = 6;

    Column() = default;
    ~Column() override = default;

    virtual bool belongsAfter(const Column* column) const { return false; }
    virtual bool hasParentColumn(const Column* previous) const { return false; }
    virtual Column* createParentColumn() { return nullptr; }
    virtual bool showsResizeGrip() const { return false; }
    virtual int getPreferredWidth() const { return 200; }
    virtual void refresh() { repaint(); }

    void setNeighbours(Column* previous, Column* next);
    Column* getPreviousColumn() const noexcept { return previousColumn; }
    Column* getNextColumn() const noexcept { return nextColumn; }
    void setLast(bool isLast) noexcept { last = isLast; }
    bool isLast() const noexcept { return last; }

    int getColumnWidth() const noexcept { return columnWidth; }
    void setColumnWidth(int width);
    // The panel's area: without the rightmost 7 pixels when they are kept free.
    juce::Rectangle<int> getPanelBounds() const;
    bool keepsRightEdgeFree() const { return nextColumn != nullptr || showsResizeGrip(); }

    ColumnBrowser* getBrowser() const;

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    juce::MouseCursor getMouseCursor() override;

private:
    bool isInGrip(juce::Point<int> position) const;

    Column* previousColumn = nullptr;
    Column* nextColumn = nullptr;
    bool last = false;
    int columnWidth = 200;
    bool resizing = false;
    int widthAtResizeStart = 0;
};

class ColumnBrowser::ListColumn : public ColumnBrowser::Column,
                                  public juce::DragAndDropTarget,
                                  private juce::Timer
{
public:
    static constexpr int rowHeight = 20;
    static constexpr int listInset = 4;

    enum class DropMode
    {
        none,
        intoColumn,
        ontoRow,
        aboveRow,
        belowRow
    };

    class List;
    class ItemComponent;

    ListColumn();
    ~ListColumn() override;

    // What the column holds --------------------------------------------------------------
    virtual int getNumItems() const { return 0; }
    virtual juce::String getItemName(int) const { return {}; }
    // A second, quieter text drawn at the row's right (empty for none).
    virtual juce::String getItemDetail(int) const { return {}; }
    virtual const juce::Image* getItemIcon(int, bool) const { return nullptr; }
    virtual bool itemHasSubColumn(int) const { return false; }
    virtual bool canDragItems() const { return false; }
    virtual bool canRenameItems() const { return false; }
    virtual Column* createSubColumn(int) { return nullptr; }
    virtual Column* createBackgroundColumn() { return nullptr; }
    virtual void itemSelected(int) {}
    virtual void renameItem(int, const juce::String&) {}
    virtual void backgroundClicked() {}

    // Drops from another list of the same browser -----------------------------------------
    virtual bool canDropIntoColumn(const ListColumn&) const { return false; }
    virtual bool canDropOntoItem(const ListColumn&, int) const { return false; }
    virtual bool canInsertAbove(const ListColumn&, int) const { return false; }
    virtual bool canInsertBelow(const ListColumn&, int) const { return false; }
    virtual void dropIntoColumn(const ListColumn&) {}
    virtual void dropOntoItem(const ListColumn&, int) {}
    virtual void insertAbove(const ListColumn&, int) {}
    virtual void insertBelow(const ListColumn&, int) {}

    void refresh() override;

    // Selection ---------------------------------------------------------------------------
    juce::SparseSet<int> getSelectedRows() const;
    int getNumSelectedRows() const;
    int getFirstSelectedRow() const;
    bool isRowSelected(int row) const;
    // Selects one row alone and scrolls it into view without telling the column.
    void selectRowQuietly(int row);
    void deselectAllQuietly();
    void startRenaming(int row);

    List& getList() noexcept { return *list; }

    // The drop decision for a pointer at a point of the column, made public for tests.
    struct DropTarget
    {
        DropMode mode = DropMode::none;
        int row = -1;
    };
    DropTarget findDropTarget(const ListColumn& source, juce::Point<int> positionInColumn) const;
    // Performs the drop the target describes and refreshes the browser.
    void performDrop(const ListColumn& source, DropTarget target);
    DropMode getDropMode() const noexcept { return drop.mode; }

    void resized() override;
    void paintOverChildren(juce::Graphics& g) override;

    bool isInterestedInDragSource(const SourceDetails& details) override;
    void itemDragEnter(const SourceDetails& details) override;
    void itemDragMove(const SourceDetails& details) override;
    void itemDragExit(const SourceDetails& details) override;
    void itemDropped(const SourceDetails& details) override;

    // Called by the list -----------------------------------------------------------------
    void listSelectionChanged(int lastRowSelected);
    void listBackgroundClicked();
    void listRowDoubleClicked(int row);

private:
    void timerCallback() override;
    void setDrop(DropTarget target);
    void autoScroll(juce::Point<int> positionInColumn);
    const ListColumn* sourceColumnOf(const SourceDetails& details) const;

    std::unique_ptr<List> list;
    DropTarget drop;
    juce::Point<int> lastDragPosition;
    bool selectingQuietly = false;
};

class ColumnBrowser::ListColumn::List : public juce::ListBox, public juce::ListBoxModel
{
public:
    explicit List(ListColumn& owner);
    ~List() override;

    int getNumRows() override;
    void paintListBoxItem(int, juce::Graphics&, int, int, bool) override {}
    juce::Component* refreshComponentForRow(int row, bool selected, juce::Component* existing) override;
    void selectedRowsChanged(int lastRowSelected) override;
    void backgroundClicked(const juce::MouseEvent&) override;
    void listBoxItemDoubleClicked(int row, const juce::MouseEvent&) override;
    juce::var getDragSourceDescription(const juce::SparseSet<int>& rows) override;
    void paint(juce::Graphics& g) override;
    void lookAndFeelChanged() override;
    void parentHierarchyChanged() override { applyColours(); }

    ListColumn& getColumn() noexcept { return column; }
    ItemComponent* getItemComponent(int row) const;

private:
    // The library's list paints its own background and scroll bar: give them the browser's.
    void applyColours();

    ListColumn& column;
};

// One row: icon, editable name, and for items with a sub-column a bold name and a marker.
class ColumnBrowser::ListColumn::ItemComponent : public juce::Component,
                                                 private LabelWithModalTextEditor::Listener
{
public:
    static constexpr int iconAreaWidth = 19;
    static constexpr int markerAreaWidth = 13;

    explicit ItemComponent(ListColumn& owner);
    ~ItemComponent() override;

    void update(int row, bool selected);
    void startRenaming();
    bool isRenaming() const { return label.isBeingEdited(); }
    LabelWithModalTextEditor& getLabel() noexcept { return label; }

    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    // Only an accepted edit that changed the text renames (Escape keeps the old one).
    void labelTextEdited(LabelWithModalTextEditor*) override;

    ListColumn& column;
    LabelWithModalTextEditor label;
    int row = -1;
    bool selected = false;
    bool hasSubColumn = false;
    juce::String detail;
};
