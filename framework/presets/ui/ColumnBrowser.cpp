/*
 * Shows a chain of columns side by side in a horizontally scrolling viewport and runs drag and
 * drop between their lists. The browser owns its columns and keeps them in order. setColumn
 * removes every trailing column the new one does not belong after, inserts any parent columns it
 * needs in front of it, and then relinks neighbours, lays out and refreshes. Each ListColumn wraps
 * a List that is both the list box and its own model. The List forwards selection, background
 * clicks and double clicks to the column, whose virtual hooks decide which sub-column the browser
 * installs next. ItemComponent draws each row, and the browser keeps a column removed during a
 * drag alive until that drag ends.
 */
#include "framework/presets/ui/ColumnBrowser.h"

#include "framework/gui/lookandfeel/FrameworkColours.h"

namespace
{
// Set by List::getDragSourceDescription and checked by sourceColumnOf, so only drags that start in
// these lists are accepted as drops.
const juce::String dragDescription{"ListColumn"};
constexpr int autoScrollBorder = 10;
constexpr int autoScrollSpeed = 20;
// itemDragMove only fires when the pointer moves, so this timer keeps auto-scrolling while the
// pointer rests near a list edge.
constexpr int dragHoverIntervalMs = 25;
// With 20-pixel rows, a row that accepts drops onto it splits into 0–4 (above), 5–14 (onto) and
// 15–19 (below).
constexpr int ontoRowMargin = 5;
constexpr float dropMarkerAlpha = 0.75f;
constexpr float rowCornerRadius = 4.0f;

// Bold marks items that have a sub-column; the plain font is also used to measure detail text.
juce::Font rowFont(bool bold)
{
    return juce::Font("Tahoma", 13.0f, bold ? juce::Font::bold : juce::Font::plain);
}
} // namespace

juce::Colour ColumnBrowser::getColour(const juce::Component& component, int colourId)
{
    return FrameworkColours::find(component, colourId);
}

//==============================================================================
void ColumnBrowser::ViewportComponent::paint(juce::Graphics& g)
{
    g.fillAll(getColour(browser, backgroundColourId));
}

// Passing false means the viewport does not delete content, which is a member; only the horizontal
// scroll bar is shown.
ColumnBrowser::ColumnBrowser() : content(*this)
{
    setViewedComponent(&content, false);
    setScrollBarsShown(false, true);
    setSingleStepSizes(ListColumn::rowHeight, ListColumn::rowHeight);
}

// Detaching the columns before the array deletes them, and detaching content last, keeps the
// viewport and the content from referring to deleted components.
ColumnBrowser::~ColumnBrowser()
{
    content.removeAllChildren();
    columns.clear();
    setViewedComponent(nullptr, false);
}

// Takes ownership of column; null is ignored. Columns are removed from the end until the last one
// is something the new column belongs after. For A, B, C with a new D that belongs after A, C and
// then B go, and D takes B's width, so a replaced column keeps its user-set width.
void ColumnBrowser::setColumn(Column* column)
{
    if (column == nullptr)
        return;
    std::unique_ptr<Column> owned(column);
    int rememberedWidth = -1;
    while (!columns.isEmpty() && !column->belongsAfter(columns.getLast()))
    {
        rememberedWidth = columns.getLast()->getColumnWidth();
        removeLastColumn();
    }

    // The columns take the browser's look and feel by being its children.
    column->setColumnWidth(column->getPreferredWidth());
    content.addAndMakeVisible(column);
    columns.add(owned.release());
    // The column must already be in the array, since addMissingParents locates it by index.
    addMissingParents(column);

    if (rememberedWidth >= 0)
        column->setColumnWidth(rememberedWidth);
    // Neighbours are set before layout because they change keepsRightEdgeFree and so the child
    // layout; refresh also reports selectionChanged.
    updateNeighbours();
    layoutColumns();
    refresh();
}

// Walks leftwards: while the column before is not an accepted parent (or there is none), a parent
// is created, inserted just before the column and then checked in turn. The walk stops when a
// parent is found or createParentColumn returns null.
void ColumnBrowser::addMissingParents(Column* column)
{
    for (;;)
    {
        const int index = columns.indexOf(column);
        if (index > 0 && column->hasParentColumn(columns[index - 1]))
            return;
        auto* parent = column->createParentColumn();
        if (parent == nullptr)
            return;
        parent->setColumnWidth(parent->getPreferredWidth());
        content.addAndMakeVisible(parent);
        columns.insert(index, parent);
        column = parent;
    }
}

// A column that is the current drag source is not deleted but parked in columnRemovedDuringDrag,
// because the drag still refers to its list.
void ColumnBrowser::removeLastColumn()
{
    auto* last = columns.getLast();
    content.removeChildComponent(last);
    if (last == dragSourceColumn)
        columnRemovedDuringDrag.reset(columns.removeAndReturn(columns.size() - 1));
    else
        columns.removeLast();
}

void ColumnBrowser::updateNeighbours()
{
    for (int i = 0; i < columns.size(); ++i)
    {
        // OwnedArray's operator[] yields null past the end, so the last column gets no next
        // neighbour.
        columns[i]->setNeighbours(i > 0 ? columns[i - 1] : nullptr, columns[i + 1]);
        columns[i]->setLast(i == columns.size() - 1);
    }
}

// Places the columns left to right at their own widths and full visible height. For widths 200 and
// 150 in a 500-pixel viewport, they sit at x 0 and 200, and content is 500 wide so its background
// fills the view.
void ColumnBrowser::layoutColumns()
{
    const int height = getMaximumVisibleHeight();
    int x = 0;
    for (auto* column : columns)
    {
        column->setBounds(x, 0, column->getColumnWidth(), height);
        x += column->getColumnWidth();
    }
    content.setSize(juce::jmax(x, getMaximumVisibleWidth()), height);
}

void ColumnBrowser::refresh()
{
    for (auto* column : columns)
        column->refresh();
    selectionChanged();
}

void ColumnBrowser::resized()
{
    // The base class updates the visible area first, and layoutColumns reads it.
    juce::Viewport::resized();
    layoutColumns();
}

// Only a List whose column is still in this browser counts; lists of other browsers or of removed
// columns give null.
ColumnBrowser::ListColumn* ColumnBrowser::findColumnOfDragSource(juce::Component* source) const
{
    if (auto* list = dynamic_cast<ListColumn::List*>(source))
        if (ownsColumn(&list->getColumn()))
            return &list->getColumn();
    return nullptr;
}

void ColumnBrowser::dragOperationStarted(const juce::DragAndDropTarget::SourceDetails& details)
{
    // Recorded so removeLastColumn can spare this column while the drag lasts.
    dragSourceColumn = findColumnOfDragSource(details.sourceComponent.get());
}

void ColumnBrowser::dragOperationEnded(const juce::DragAndDropTarget::SourceDetails&)
{
    dragSourceColumn = nullptr;
    // The drag may still be unwinding through the removed column's list: delete it later.
    if (columnRemovedDuringDrag != nullptr)
    {
        // Ownership passes to the queued call, which deletes the column after the current message
        // has finished.
        auto* removed = columnRemovedDuringDrag.release();
        juce::MessageManager::callAsync([removed] { delete removed; });
    }
}

//==============================================================================
void ColumnBrowser::Column::setNeighbours(Column* previous, Column* next)
{
    // Equal links skip the relayout; otherwise resized is needed because the next link decides
    // whether the right strip is kept free.
    if (previous == previousColumn && next == nextColumn)
        return;
    previousColumn = previous;
    nextColumn = next;
    resized();
    repaint();
}

void ColumnBrowser::Column::setColumnWidth(int width)
{
    // Widths below 100 are raised to 100, whether they come from a resize drag or a remembered
    // width.
    columnWidth = juce::jmax(minimumWidth, width);
}

juce::Rectangle<int> ColumnBrowser::Column::getPanelBounds() const
{
    auto bounds = getLocalBounds();
    // The 7-pixel strip holds the resize grip or leaves a gap before the next column.
    if (keepsRightEdgeFree())
        bounds.removeFromRight(gripWidth);
    return bounds;
}

ColumnBrowser* ColumnBrowser::Column::getBrowser() const
{
    return findParentComponentOfClass<ColumnBrowser>();
}

void ColumnBrowser::Column::paint(juce::Graphics& g)
{
    const auto panel = getPanelBounds().toFloat().reduced(0.5f);
    g.setColour(getColour(*this, columnFillColourId));
    g.fillRoundedRectangle(panel, cornerRadius);
    g.setColour(getColour(*this, columnOutlineColourId));
    g.drawRoundedRectangle(panel, cornerRadius, 1.0f);
    if (!showsResizeGrip())
        return;
    g.setColour(getColour(*this, gripColourId));
    // Three 13-pixel lines, 6, 4 and 2 pixels from the right edge, centred vertically inside the
    // grip strip; a 300-pixel column starts them at y 143.5.
    const float top = (getHeight() - 13) / 2.0f;
    for (int offset : {6, 4, 2})
    {
        const float x = static_cast<float>(getWidth() - offset);
        g.drawLine(x, top, x, top + 13.0f);
    }
}

bool ColumnBrowser::Column::isInGrip(juce::Point<int> position) const
{
    return showsResizeGrip() && position.x >= getWidth() - gripWidth;
}

void ColumnBrowser::Column::mouseDown(const juce::MouseEvent& e)
{
    // Whether this press resizes is decided once, at mouse down, and the starting width is
    // captured so the drag is applied relative to it.
    resizing = isInGrip(e.getPosition());
    widthAtResizeStart = columnWidth;
}

void ColumnBrowser::Column::mouseDrag(const juce::MouseEvent& e)
{
    if (!resizing)
        return;
    // For a start width of 200 and a drag of −150 the result is 50, clamped to 100; the browser
    // then shifts every column after this one.
    setColumnWidth(widthAtResizeStart + e.getDistanceFromDragStartX());
    if (auto* browser = getBrowser())
        browser->layoutColumns();
}

void ColumnBrowser::Column::mouseUp(const juce::MouseEvent&)
{
    resizing = false;
}

juce::MouseCursor ColumnBrowser::Column::getMouseCursor()
{
    if (isInGrip(getMouseXYRelative()))
        return juce::MouseCursor::LeftRightResizeCursor;
    return juce::Component::getMouseCursor();
}

//==============================================================================
ColumnBrowser::ListColumn::ListColumn() : list(std::make_unique<List>(*this))
{
    addAndMakeVisible(*list);
}

ColumnBrowser::ListColumn::~ListColumn()
{
    // Stops the timer so no auto-scroll reaches the list while it is being destroyed, and frees
    // the list while the column is still whole.
    stopTimer();
    list.reset();
}

void ColumnBrowser::ListColumn::refresh()
{
    // Re-reads getNumItems through the model and updates the row components.
    list->updateContent();
    list->repaint();
    repaint();
}

void ColumnBrowser::ListColumn::resized()
{
    auto area = getLocalBounds().reduced(listInset);
    if (keepsRightEdgeFree())
        area.removeFromRight(gripWidth);
    list->setBounds(area);
}

juce::SparseSet<int> ColumnBrowser::ListColumn::getSelectedRows() const
{
    return list->getSelectedRows();
}

int ColumnBrowser::ListColumn::getNumSelectedRows() const
{
    return list->getNumSelectedRows();
}

int ColumnBrowser::ListColumn::getFirstSelectedRow() const
{
    // Gives −1 when no row is selected.
    return list->getSelectedRow(0);
}

bool ColumnBrowser::ListColumn::isRowSelected(int row) const
{
    return list->isRowSelected(row);
}

void ColumnBrowser::ListColumn::selectRowQuietly(int row)
{
    // The flag makes listSelectionChanged ignore this change, so no sub-column is built; the
    // setter restores the flag on exit.
    const juce::ScopedValueSetter<bool> quiet(selectingQuietly, true);
    list->selectRow(row, false, true);
}

void ColumnBrowser::ListColumn::deselectAllQuietly()
{
    const juce::ScopedValueSetter<bool> quiet(selectingQuietly, true);
    list->deselectAllRows();
}

void ColumnBrowser::ListColumn::startRenaming(int row)
{
    // Renames only when this row is the one and only selected row; scrolling first makes sure the
    // row has a component to edit.
    if (!canRenameItems() || list->getNumSelectedRows() != 1 || !list->isRowSelected(row))
        return;
    list->scrollToEnsureRowIsOnscreen(row);
    if (auto* item = list->getItemComponent(row))
        item->startRenaming();
}

void ColumnBrowser::ListColumn::listSelectionChanged(int lastRowSelected)
{
    // Quiet selections and out-of-range rows (such as −1 after a deselect) are ignored.
    if (selectingQuietly || !juce::isPositiveAndBelow(lastRowSelected, getNumItems()))
        return;
    auto* browser = getBrowser();
    // The sub-column is installed before itemSelected runs, and the browser is told last; without
    // a browser only itemSelected runs.
    if (browser != nullptr)
        if (auto* sub = createSubColumn(lastRowSelected))
            browser->setColumn(sub);
    itemSelected(lastRowSelected);
    if (browser != nullptr)
        browser->selectionChanged();
}

void ColumnBrowser::ListColumn::listBackgroundClicked()
{
    auto* browser = getBrowser();
    // setColumn ignores null, so a column that gives no background column leaves the chain as it
    // is.
    if (browser != nullptr)
        browser->setColumn(createBackgroundColumn());
    backgroundClicked();
    refresh();
    if (browser != nullptr)
        browser->selectionChanged();
}

void ColumnBrowser::ListColumn::listRowDoubleClicked(int row)
{
    startRenaming(row);
}

//------------------------------------------------------------------------------
ColumnBrowser::ListColumn::DropTarget
ColumnBrowser::ListColumn::findDropTarget(const ListColumn& source, juce::Point<int> position) const
{
    // Rows outside the column's items count as empty space, which can only take a drop into the
    // column.
    const auto inList = position - list->getPosition();
    int row = list->getRowContainingPosition(inList.x, inList.y);
    if (!juce::isPositiveAndBelow(row, getNumItems()))
        row = -1;
    if (row < 0)
        return {canDropIntoColumn(source) ? DropMode::intoColumn : DropMode::none, -1};

    // Offset within the row: for a row that accepts drops onto it, y 12 is onto and y 17 is below
    // if insertion below is allowed, otherwise onto.
    const int y = inList.y - list->getRowPosition(row, true).getY();
    if (canDropOntoItem(source, row))
    {
        if (y < ontoRowMargin && canInsertAbove(source, row))
            return {DropMode::aboveRow, row};
        if (y < rowHeight - ontoRowMargin)
            return {DropMode::ontoRow, row};
        return {canInsertBelow(source, row) ? DropMode::belowRow : DropMode::ontoRow, row};
    }
    // Rows that cannot take a drop onto them split at half height, 10 pixels, between above and
    // below.
    if (y < rowHeight / 2 && canInsertAbove(source, row))
        return {DropMode::aboveRow, row};
    if (canInsertBelow(source, row))
        return {DropMode::belowRow, row};
    if (canDropIntoColumn(source))
        return {DropMode::intoColumn, -1};
    return {};
}

void ColumnBrowser::ListColumn::setDrop(DropTarget target)
{
    // An unchanged target causes no repaint; an onto target selects its row quietly to highlight
    // it.
    if (target.mode == drop.mode && target.row == drop.row)
        return;
    drop = target;
    if (drop.mode == DropMode::ontoRow)
        selectRowQuietly(drop.row);
    repaint();
}

void ColumnBrowser::ListColumn::performDrop(const ListColumn& source, DropTarget target)
{
    // Fetched first because the drop may delete this column; the marker is cleared before the
    // subclass acts.
    auto* browser = getBrowser();
    setDrop({});
    switch (target.mode)
    {
    case DropMode::intoColumn:
        dropIntoColumn(source);
        break;
    case DropMode::ontoRow:
        dropOntoItem(source, target.row);
        break;
    case DropMode::aboveRow:
        insertAbove(source, target.row);
        break;
    case DropMode::belowRow:
        insertBelow(source, target.row);
        break;
    case DropMode::none:
        break;
    }
    // The drop may have replaced this very column: only the browser is safe to touch now.
    if (browser != nullptr)
        browser->refresh();
}

const ColumnBrowser::ListColumn* ColumnBrowser::ListColumn::sourceColumnOf(const SourceDetails& details) const
{
    // Needs both the shared description and a source list whose column belongs to this browser.
    if (details.description.toString() != dragDescription)
        return nullptr;
    auto* browser = getBrowser();
    return browser != nullptr ? browser->findColumnOfDragSource(details.sourceComponent.get()) : nullptr;
}

bool ColumnBrowser::ListColumn::isInterestedInDragSource(const SourceDetails& details)
{
    return sourceColumnOf(details) != nullptr;
}

void ColumnBrowser::ListColumn::itemDragEnter(const SourceDetails& details)
{
    startTimer(dragHoverIntervalMs);
    itemDragMove(details);
}

void ColumnBrowser::ListColumn::itemDragMove(const SourceDetails& details)
{
    // Saved for the timer, which auto-scrolls with no new drag event.
    lastDragPosition = details.localPosition;
    if (auto* source = sourceColumnOf(details))
        setDrop(findDropTarget(*source, details.localPosition));
    autoScroll(details.localPosition);
}

void ColumnBrowser::ListColumn::itemDragExit(const SourceDetails&)
{
    stopTimer();
    setDrop({});
}

void ColumnBrowser::ListColumn::itemDropped(const SourceDetails& details)
{
    stopTimer();
    auto* source = sourceColumnOf(details);
    // The target is recomputed at the drop point rather than taken from the last hover.
    const auto target = source != nullptr ? findDropTarget(*source, details.localPosition) : DropTarget{};
    if (source != nullptr)
        performDrop(*source, target);
    else
        setDrop({});
}

void ColumnBrowser::ListColumn::timerCallback()
{
    autoScroll(lastDragPosition);
}

void ColumnBrowser::ListColumn::autoScroll(juce::Point<int> positionInColumn)
{
    if (auto* viewport = list->getViewport())
    {
        // Viewport::autoScroll scrolls up to 20 pixels per call when the point is within 10 pixels
        // of its edge.
        const auto p = viewport->getLocalPoint(this, positionInColumn);
        viewport->autoScroll(p.x, p.y, autoScrollBorder, autoScrollSpeed);
    }
}

void ColumnBrowser::ListColumn::paintOverChildren(juce::Graphics& g)
{
    // intoColumn outlines the panel; above and below draw a 2-pixel bar at the row's top or
    // bottom; onto outlines the row.
    if (drop.mode == DropMode::none)
        return;
    g.setColour(getColour(*this, highlightColourId).withMultipliedAlpha(dropMarkerAlpha));
    if (drop.mode == DropMode::intoColumn)
    {
        g.drawRoundedRectangle(getPanelBounds().toFloat().reduced(1.5f), cornerRadius, 2.0f);
        return;
    }
    // The row rectangle is given in the list's coordinates and is converted to the column's.
    const auto row = getLocalArea(list.get(), list->getRowPosition(drop.row, true)).toFloat();
    if (drop.mode == DropMode::aboveRow)
        g.fillRect(row.withHeight(2.0f));
    else if (drop.mode == DropMode::belowRow)
        g.fillRect(row.withTop(row.getBottom() - 2.0f));
    else
        g.drawRoundedRectangle(row.reduced(1.0f), rowCornerRadius, 2.0f);
}

//==============================================================================
ColumnBrowser::ListColumn::List::List(ListColumn& owner) : juce::ListBox({}, nullptr), column(owner)
{
    // The list is its own model; multiple selection and vertical scrolling only.
    setModel(this);
    setRowHeight(ListColumn::rowHeight);
    setMultipleSelectionEnabled(true);
    setOutlineThickness(0);
    getViewport()->setSingleStepSizes(ListColumn::rowHeight, ListColumn::rowHeight);
    getViewport()->setScrollBarsShown(true, false);
    applyColours();
}

ColumnBrowser::ListColumn::List::~List()
{
    // The model is detached before the list destroys itself, since the model is this same object.
    setModel(nullptr);
}

int ColumnBrowser::ListColumn::List::getNumRows()
{
    return column.getNumItems();
}

juce::Component* ColumnBrowser::ListColumn::List::refreshComponentForRow(int row, bool selected,
                                                                         juce::Component* existing)
{
    // An existing component is reused when it is an ItemComponent; any other kind is deleted and
    // replaced.
    auto* item = dynamic_cast<ItemComponent*>(existing);
    if (item == nullptr)
    {
        delete existing;
        item = new ItemComponent(column);
    }
    item->update(row, selected);
    return item;
}

ColumnBrowser::ListColumn::ItemComponent* ColumnBrowser::ListColumn::List::getItemComponent(int row) const
{
    // Null for rows that have no component, such as rows scrolled out of view.
    return dynamic_cast<ItemComponent*>(getComponentForRowNumber(row));
}

void ColumnBrowser::ListColumn::List::selectedRowsChanged(int lastRowSelected)
{
    column.listSelectionChanged(lastRowSelected);
}

void ColumnBrowser::ListColumn::List::backgroundClicked(const juce::MouseEvent&)
{
    column.listBackgroundClicked();
}

void ColumnBrowser::ListColumn::List::listBoxItemDoubleClicked(int row, const juce::MouseEvent&)
{
    column.listRowDoubleClicked(row);
}

juce::var ColumnBrowser::ListColumn::List::getDragSourceDescription(const juce::SparseSet<int>& rows)
{
    // An empty var starts no drag; otherwise any non-empty selection carries the shared
    // description.
    if (!column.canDragItems() || rows.isEmpty())
        return {};
    return dragDescription;
}

void ColumnBrowser::ListColumn::List::paint(juce::Graphics& g)
{
    g.fillAll(getColour(column, listBackgroundColourId));
}

void ColumnBrowser::ListColumn::List::lookAndFeelChanged()
{
    juce::ListBox::lookAndFeelChanged();
    applyColours();
}

void ColumnBrowser::ListColumn::List::applyColours()
{
    // Reapplied when the look and feel or the parent changes, since both can change what
    // FrameworkColours returns.
    setColour(juce::ListBox::backgroundColourId, getColour(column, listBackgroundColourId));
    // The framework's scroll bar colours, whichever look and feel is installed.
    getVerticalScrollBar().setColour(juce::ScrollBar::thumbColourId, juce::Colour(0xFF6E6E6E));
    getVerticalScrollBar().setColour(juce::ScrollBar::trackColourId, juce::Colour(0xFFCCCCCC));
}

//==============================================================================
ColumnBrowser::ListColumn::ItemComponent::ItemComponent(ListColumn& owner) : column(owner)
{
    // The row under it takes the clicks (selection, drags); only the text editor of a rename
    // needs them.
    setInterceptsMouseClicks(false, true);
    // The label ignores clicks itself but lets its children, the rename editor, take them.
    label.setInterceptsMouseClicks(false, true);
    label.addListener(this);
    addAndMakeVisible(label);
}

ColumnBrowser::ListColumn::ItemComponent::~ItemComponent()
{
    label.removeListener(this);
}

void ColumnBrowser::ListColumn::ItemComponent::update(int newRow, bool isSelected)
{
    // The list also asks for components of rows past the items; those get row −1, empty text and
    // paint nothing.
    const bool valid = juce::isPositiveAndBelow(newRow, column.getNumItems());
    row = valid ? newRow : -1;
    selected = valid && isSelected;
    hasSubColumn = valid && column.itemHasSubColumn(row);
    detail = valid ? column.getItemDetail(row) : juce::String();
    // Text is not overwritten during a rename, so a refresh keeps what the user is typing.
    if (!label.isBeingEdited())
        label.setText(valid ? column.getItemName(row) : juce::String());
    label.setFont(rowFont(hasSubColumn));
    label.setColour(juce::Label::textColourId,
                    getColour(column, selected ? highlightedTextColourId : textColourId));
    // The marker and detail change the label's area, so the layout is redone.
    resized();
    repaint();
}

void ColumnBrowser::ListColumn::ItemComponent::startRenaming()
{
    if (row < 0)
        return;
    label.showEditor();
    // The editor centres its text vertically itself: a top indent as well would push the
    // text out of a 20-pixel row.
    if (auto* editor = label.getEditor())
        editor->setIndents(LabelWithModalTextEditor::textIndent, 0);
}

void ColumnBrowser::ListColumn::ItemComponent::labelTextEdited(LabelWithModalTextEditor*)
{
    if (row < 0)
        return;
    // The column is refreshed so the list shows the new name.
    column.renameItem(row, label.getText());
    column.refresh();
}

void ColumnBrowser::ListColumn::ItemComponent::resized()
{
    auto area = getLocalBounds();
    // For a 180-pixel row: 161 remain after the icon and 148 after the marker; 40 pixels of detail
    // text reserve 46, leaving the label 102.
    area.removeFromLeft(iconAreaWidth);
    if (hasSubColumn)
        area.removeFromRight(markerAreaWidth);
    // During a rename the detail is hidden, so the editor gets the full width.
    if (detail.isNotEmpty() && !label.isBeingEdited())
        area.removeFromRight(juce::jmin(area.getWidth() / 2, rowFont(false).getStringWidth(detail) + 6));
    label.setBounds(area);
}

void ColumnBrowser::ListColumn::ItemComponent::paint(juce::Graphics& g)
{
    if (row < 0)
        return;
    if (selected)
    {
        g.setColour(getColour(column, highlightColourId));
        g.fillRoundedRectangle(getLocalBounds().toFloat(), rowCornerRadius);
    }
    if (auto* icon = column.getItemIcon(row, selected))
        g.drawImageAt(*icon, (iconAreaWidth - icon->getWidth()) / 2 + 1,
                      (getHeight() - icon->getHeight()) / 2);

    auto area = getLocalBounds();
    if (hasSubColumn)
    {
        const auto marker = area.removeFromRight(markerAreaWidth).toFloat();
        juce::Path triangle;
        // A right-pointing triangle 7 pixels wide and 6 high, starting 2 pixels into the marker
        // area.
        const float x = marker.getX() + 2.0f, y = marker.getCentreY();
        triangle.addTriangle(x, y - 3.0f, x, y + 3.0f, x + 7.0f, y);
        g.setColour(getColour(column, markerFillColourId));
        g.fillPath(triangle);
        g.setColour(getColour(column, gripColourId).darker(0.6f));
        g.strokePath(triangle, juce::PathStrokeType(1.0f));
    }
    if (detail.isNotEmpty() && !label.isBeingEdited())
    {
        g.setFont(rowFont(false));
        const auto colour = getColour(column, selected ? highlightedTextColourId : textColourId);
        g.setColour(colour.withMultipliedAlpha(0.6f));
        // The detail is drawn right-aligned between the label's right edge and 4 pixels short of
        // the marker area, at 60% of the text colour's alpha.
        g.drawText(detail, area.withTrimmedRight(4).withLeft(label.getRight()),
                   juce::Justification::centredRight, true);
    }
}
