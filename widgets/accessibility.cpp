/*
 * Tells assistive tools, through Qt's accessibility framework, what a PickList, a DrawGrid and a
 * TextGrid show and where the keyboard is in them. Describe picks the interface for a widget by
 * its class name. The two grids share GridAccessible, which presents the widget as a table and
 * keeps the ids of the cell objects made so far; a cell holds only its place and asks the table
 * for its name, area and state at each call. Apart from these, an event filter reports the current
 * item of a view that gains the focus.
 */
#include "widgets/accessibility.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QHash>
#include <QList>

#include "widgets/drawgrid.h"
#include "widgets/picklist.h"
#include "widgets/textgrid.h"

namespace corvane {
namespace {

// A drop-down list that also offers a text interface. Its value, its fallback name and the text
// methods all read shown(), so offsets and length fit the text that is heard.
class PickListAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit PickListAccessible(PickList* list) : QAccessibleWidget(list, QAccessible::ComboBox) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            // The caller casts the void pointer straight to the interface asked for. With two base
            // classes the text part lies at another address than the object, so the conversion has
            // to happen here.
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) {
            return shown();
        }
        const QString text = QAccessibleWidget::text(kind);
        if (kind == QAccessible::Name && text.isEmpty()) {
            return shown();  // a list without a label is known by what it shows
        }
        return text;
    }

    // The one child is the list of items, as for every drop-down list.
    int childCount() const override { return list()->view() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override {
        if (index != 0 || !list()->view()) {
            return nullptr;
        }
        return QAccessible::queryAccessibleInterface(list()->view());
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && list()->view() && child->object() == list()->view() ? 0 : -1;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QStringList actionNames() const override {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    // Both added actions do the same: they close an open list and open a closed one. Other names
    // go to QAccessibleWidget.
    void doAction(const QString& action) override {
        if (action != showMenuAction() && action != pressAction()) {
            QAccessibleWidget::doAction(action);
        } else if (list()->view()->isVisible()) {
            list()->hidePopup();
        } else {
            list()->showPopup();
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    // QAccessibleTextInterface: the shown value as text that cannot be selected or edited.
    void selection(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    // Offsets outside the text are pulled into it, and a negative end means the end of the text.
    // With the value "88 %", offsets 1 and -1 give start 1, end 4 and the text "8 %"; offsets 3
    // and 1 give an empty text, as the end is never put before the start.
    QString text(int startOffset, int endOffset) const override {
        const QString value = shown();
        const int start = qBound(0, startOffset, static_cast<int>(value.size()));
        const int end = endOffset < 0 ? static_cast<int>(value.size())
                                      : qBound(start, endOffset, static_cast<int>(value.size()));
        return value.mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(shown().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    PickList* list() const { return static_cast<PickList*>(widget()); }
    // What the closed list shows, whole: tabs in an item are drawn as spaces, and the
    // spaces they leave at the end are not heard.
    QString shown() const {
        QString text =
            list()->currentIndex() >= 0 ? list()->currentText() : list()->placeholderText();
        // Each tab becomes one space, then both ends are trimmed: an item of A, tab, B, tab is
        // heard as "A B". characterCount() counts this text, not the item's own.
        text.replace(QChar('\t'), QChar(' '));
        return text.trimmed();
    }
};

// A painted grid as a table of cells. Each cell's interface is made when first asked
// for and lives as long as the grid's, as Qt's own tables keep theirs.
class GridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit GridAccessible(QWidget* grid) : QAccessibleWidget(grid, QAccessible::Table) {}
    ~GridAccessible() override {
        // The cells point back to this table, so they must go with it. Deleting by id also takes
        // them out of Qt's registry, where cellAt put them.
        for (const QAccessible::Id id : std::as_const(cells_)) {
            QAccessible::deleteAccessibleInterface(id);
        }
    }
    // A copy would hold the same ids and delete the cells a second time.
    GridAccessible(const GridAccessible&) = delete;
    GridAccessible& operator=(const GridAccessible&) = delete;

    // What the cells of the grid are: their place in the widget, their name, whether
    // one is selected or the current one, and what can be done with one.
    virtual QRect cellArea(int column, int row) const = 0;
    virtual QString cellName(int column, int row) const = 0;
    virtual bool cellSelected(int, int) const { return false; }
    virtual bool cellCurrent(int column, int row) const = 0;
    virtual QStringList cellActions() const { return {}; }
    virtual void doCellAction(int, int, const QString&) {}

    QWidget* grid() const { return widget(); }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface) {
            return static_cast<QAccessibleTableInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    int childCount() const override { return columnCount() * rowCount(); }
    // Children are numbered row by row: with 5 columns, index 13 is row 13 / 5 = 2 and column 13 %
    // 5 = 3. A grid without columns has no children, so the range check returns before a division
    // by zero.
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) {
            return nullptr;
        }
        return cellAt(index / columnCount(), index % columnCount());
    }
    int indexOfChild(const QAccessibleInterface* child) const override;
    // The point comes in screen coordinates while cellArea answers in those of the widget, hence
    // the mapping. A point in no cell gives null.
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint at = grid()->mapFromGlobal(QPoint(x, y));
        for (int row = 0; row < rowCount(); ++row) {
            for (int column = 0; column < columnCount(); ++column) {
                if (cellArea(column, row).contains(at)) {
                    return cellAt(row, column);
                }
            }
        }
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        for (int row = 0; row < rowCount(); ++row) {
            for (int column = 0; column < columnCount(); ++column) {
                if (grid()->hasFocus() && cellCurrent(column, row)) {
                    return cellAt(row, column);
                }
            }
        }
        return nullptr;
    }

    // QAccessibleTableInterface
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    // Counts by building the list, so the call also makes and registers the interfaces of selected
    // cells not asked for before.
    int selectedCellCount() const override { return static_cast<int>(selectedCells().size()); }
    QList<QAccessibleInterface*> selectedCells() const override {
        QList<QAccessibleInterface*> selected;
        for (int row = 0; row < rowCount(); ++row) {
            for (int column = 0; column < columnCount(); ++column) {
                if (cellSelected(column, row)) {
                    selected << cellAt(row, column);
                }
            }
        }
        return selected;
    }
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }
    // Selection is told cell by cell: whole rows and columns are not reported as selected, and
    // requests to select them are refused.
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    // The key is row * columnCount() + column. Mutable because the const lookups add cells on
    // demand.
    mutable QHash<int, QAccessible::Id> cells_;
};

// One cell of a GridAccessible. It has no QObject of its own, so its validity and window are those
// of the table, which it does not own and must not outlive.
class GridCellAccessible : public QAccessibleInterface,
                           public QAccessibleTableCellInterface,
                           public QAccessibleActionInterface {
public:
    GridCellAccessible(GridAccessible* table, int column, int row)
        : table_(table), column_(column), row_(row) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableCellInterface) {
            return static_cast<QAccessibleTableCellInterface*>(this);
        }
        // Cells of a table without actions, such as a TextGrid's, do not claim the action
        // interface, so tools are not offered an empty list of actions.
        if (type == QAccessible::ActionInterface && !table_->cellActions().isEmpty()) {
            return static_cast<QAccessibleActionInterface*>(this);
        }
        return nullptr;
    }

    bool isValid() const override { return table_->isValid(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return table_->window(); }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return table_; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Name ? table_->cellName(column_, row_) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        const QRect area = table_->cellArea(column_, row_);
        // Only the corner needs mapping to the screen. For a DrawGrid whose corner is at 100, 200,
        // the cell in column 3, row 2 has its area at 48, 32 and is reported at 148, 232, still 16
        // x 16.
        return {table_->grid()->mapToGlobal(area.topLeft()), area.size()};
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override {
        QAccessible::State state;
        const QWidget* grid = table_->grid();
        state.disabled = !grid->isEnabled();
        state.invisible = !grid->isVisible();
        state.focusable = grid->focusPolicy() != Qt::NoFocus;
        // The same test as in focusChild(): a current cell counts as focused only while the grid
        // has the keyboard.
        state.focused = grid->hasFocus() && table_->cellCurrent(column_, row_);
        state.selected = table_->cellSelected(column_, row_);
        return state;
    }

    // QAccessibleTableCellInterface
    bool isSelected() const override { return table_->cellSelected(column_, row_); }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return column_; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return table_; }

    // QAccessibleActionInterface
    QStringList actionNames() const override { return table_->cellActions(); }
    void doAction(const QString& action) override {
        // The action reaches the grid without a mouse or key event, which Qt would withhold from a
        // disabled widget, so the enabled state is tested here. Names the table does not offer are
        // ignored.
        if (table_->grid()->isEnabled() && table_->cellActions().contains(action)) {
            table_->doCellAction(column_, row_, action);
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    GridAccessible* table_;
    int column_;
    int row_;
};

int GridAccessible::indexOfChild(const QAccessibleInterface* child) const {
    // These tests must come before the cast: the interface passed in may describe something else,
    // and only a child of this table with the role Cell is taken for a GridCellAccessible.
    if (!child || child->parent() != this || child->role() != QAccessible::Cell) {
        return -1;
    }
    const auto* cell = static_cast<const GridCellAccessible*>(child);
    return cell->rowIndex() * columnCount() + cell->columnIndex();
}

// Takes the row first, as Qt's table interface does, while cellArea, cellName and cellCurrent take
// the column first. A place outside the grid gives null.
QAccessibleInterface* GridAccessible::cellAt(int row, int column) const {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) {
        return nullptr;
    }
    const int index = row * columnCount() + column;
    auto known = cells_.constFind(index);
    if (known != cells_.constEnd()) {
        return QAccessible::accessibleInterface(*known);
    }
    // This method is const, but the cell needs a table it can act on, since its doAction calls
    // doCellAction. Registering the cell yields the id by which later calls find it and the
    // destructor deletes it.
    auto* cell = new GridCellAccessible(const_cast<GridAccessible*>(this), column, row);
    cells_.insert(index, QAccessible::registerAccessibleInterface(cell));
    return cell;
}

// A table of fixed size with indexes 0 to 24. DrawGrid::moveTo reports the focus with the same
// numbering, row * kColumns + column, so the two must stay in step.
class DrawGridAccessible : public GridAccessible {
public:
    explicit DrawGridAccessible(DrawGrid* grid) : GridAccessible(grid) {}

    int columnCount() const override { return DrawGrid::kColumns; }
    int rowCount() const override { return DrawGrid::kRows; }
    QRect cellArea(int column, int row) const override { return drawGrid()->cellRect(column, row); }
    QString cellName(int column, int row) const override {
        return drawGrid()->cellName(column, row);
    }
    bool cellCurrent(int column, int row) const override {
        return column == drawGrid()->column() && row == drawGrid()->row();
    }
    QStringList cellActions() const override { return {toggleAction()}; }
    // The action name needs no test here, as the cell has checked it against cellActions(), which
    // holds the toggle alone.
    void doCellAction(int column, int row, const QString&) override {
        drawGrid()->clickCell(column, row);
    }

private:
    DrawGrid* drawGrid() const { return static_cast<DrawGrid*>(grid()); }
};

class TextGridAccessible : public GridAccessible {
public:
    explicit TextGridAccessible(TextGrid* grid) : GridAccessible(grid) {}

    int columnCount() const override { return textGrid()->columnCount(); }
    int rowCount() const override { return textGrid()->rowCount(); }
    QRect cellArea(int column, int row) const override { return textGrid()->cellRect(column, row); }
    QString cellName(int column, int row) const override {
        return textGrid()->cellName(column, row);
    }
    bool cellSelected(int column, int row) const override {
        const QRect selection = textGrid()->selection();
        // A negative left edge counts as no selection. Both edges of the rectangle belong to it:
        // from column 1, 2 wide, it covers columns 1 and 2.
        return selection.left() >= 0 && selection.contains(column, row);
    }
    bool cellCurrent(int column, int row) const override {
        return column == textGrid()->column() && row == textGrid()->row();
    }

private:
    TextGrid* textGrid() const { return static_cast<TextGrid*>(grid()); }
};

// Qt tries the object's own class name first and then those of its base classes, so a derived
// class gets the same description. Null leaves the widget to other factories. Each cast relies on
// the name tested just before it.
QAccessibleInterface* Describe(const QString& className, QObject* object) {
    if (className == QLatin1String(PickList::staticMetaObject.className())) {
        return new PickListAccessible(static_cast<PickList*>(object));
    }
    if (className == QLatin1String(DrawGrid::staticMetaObject.className())) {
        return new DrawGridAccessible(static_cast<DrawGrid*>(object));
    }
    if (className == QLatin1String(TextGrid::staticMetaObject.className())) {
        return new TextGridAccessible(static_cast<TextGrid*>(object));
    }
    return nullptr;
}

// Reports the focus on the current item of a view that has just taken the focus. Sent
// after the event loop has turned, so that it follows Qt's own report of the focus on the
// view, which would otherwise take the reader's attention back to the view.
class CurrentItemAnnouncer : public QObject {
public:
    explicit CurrentItemAnnouncer(QAbstractItemView* view) : QObject(view), view_(view) {
        view->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusIn && QAccessible::isActive()) {
            // With the announcer as the receiver, a queued call is dropped if the view is deleted
            // first.
            QMetaObject::invokeMethod(this, &CurrentItemAnnouncer::announce, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void announce() {
        const QModelIndex current = view_->currentIndex();
        // The focus may have moved on since the call was queued; a report now would draw the
        // reader back to a view the user has left.
        if (!view_->hasFocus() || !current.isValid()) {
            return;
        }
        QAccessibleEvent focus(view_, QAccessible::Focus);
        focus.setChild(current.row());
        QAccessible::updateAccessibility(&focus);
    }

    QAbstractItemView* view_;
};

}  // namespace

// The announcer is a child of the view and is deleted with it. Each call adds another one, so call
// this once for a view, or each focus is reported more than once.
void announceCurrentItemOnFocus(QAbstractItemView* view) {
    new CurrentItemAnnouncer(view);
}

void installWidgetAccessibility() {
    // A static local is initialised on the first pass only, so later calls do not install the
    // factory again.
    static const bool installed = [] {
        QAccessible::installFactory(Describe);
        return true;
    }();
    (void)installed;
}

}  // namespace corvane
