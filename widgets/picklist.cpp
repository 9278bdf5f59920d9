#include "widgets/picklist.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QItemDelegate>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QWheelEvent>

namespace corvane {
namespace {

// Some styles (Fusion among them) open a list that is not editable as a menu laid over
// the box, as tall as the screen allows, and ignore the visible-row count. This style
// keeps the application's look but opens every list as a drop-down below the box.
class DropDownStyle : public QProxyStyle {
public:
    explicit DropDownStyle(QStyle* base) : QProxyStyle(base) {}

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        if (hint == SH_ComboBox_Popup) {
            return 0;
        }
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

// The application's style, set once when the first list is made: a style of its own on
// each list would polish every list twice and keep a copy of the style per list. The
// widgets made before it are polished again by QApplication::setStyle, which is cheap
// while the window is still being built. Every other control looks as before, since
// the proxy changes no more than how a list opens.
void UseDropDownStyle() {
    QStyle* current = QApplication::style();
    if (dynamic_cast<DropDownStyle*>(current) != nullptr) {
        return;
    }
    QApplication::setStyle(new DropDownStyle(QStyleFactory::create(current->name())));
}

// Rows of the open list, all of one height, highlighted across the whole row.
class RowDelegate : public QItemDelegate {
public:
    RowDelegate(int rowHeight, QObject* parent) : QItemDelegate(parent), rowHeight_(rowHeight) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem row = option;
        row.showDecorationSelected = true;
        QItemDelegate::paint(painter, row, index);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QItemDelegate::sizeHint(option, index).width(), rowHeight_};
    }

private:
    int rowHeight_;
};

}  // namespace

PickList::PickList(int rowHeight, int visibleRows, QWidget* parent)
    : QComboBox(parent), rowHeight_(rowHeight), clock_(SteadyMilliseconds) {
    setEditable(false);
    // Tab and click give the focus, the wheel does not: a wheel over a list that was not
    // chosen first must not change it.
    setFocusPolicy(Qt::StrongFocus);
    UseDropDownStyle();
    setMaxVisibleItems(visibleRows);
    connect(this, &QComboBox::currentIndexChanged, this, &PickList::tellChoice);
}

void PickList::showPopup() {
    preparePopup();
    QComboBox::showPopup();
}

// A list the user comes to has its open list ready: what a screen reader is told of a
// change comes from it, and the reader must know it before the first change.
void PickList::focusInEvent(QFocusEvent* event) {
    preparePopup();
    QComboBox::focusInEvent(event);
}

// The open list is made the first time it is needed (the list opens or takes the focus):
// making it for each of a window's lists at start-up would cost as much as the rest of
// the list.
void PickList::preparePopup() {
    if (popupPrepared_) {
        return;
    }
    popupPrepared_ = true;
    setItemDelegate(new RowDelegate(rowHeight_, this));
    if (auto* list = qobject_cast<QListView*>(view())) {
        list->setUniformItemSizes(true);
    }
    // Installed after the list's own filters, so these run first.
    view()->installEventFilter(this);
    view()->viewport()->installEventFilter(this);
}

void PickList::setKeyClock(KeyClock clock) {
    clock_ = clock ? std::move(clock) : KeyClock(SteadyMilliseconds);
    search_ = {};
}

QString PickList::typedCharacter(const QKeyEvent* event) {
    const bool plain =
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    const QString typed = event->text();
    if (plain && typed.size() == 1 && typed.at(0).isPrint()) {
        return typed;
    }
    return {};
}

bool PickList::prefixPending() const {
    return search_.Pending(clock_());
}

bool PickList::searchTyped(const QString& typed) {
    const ui::TypedStep step =
        ui::TypeKey(search_, {typed.toStdString(), clock_()}, count(),
                    [this](int index) { return itemText(index).toStdString(); });
    search_ = step.search;
    if (step.item < 0) {
        return false;
    }
    continuing_ = step.continues;
    choose(step.item);
    continuing_ = false;
    return true;
}

// Selects index; in the open list the highlight follows. The event only for a change.
void PickList::choose(int index) {
    if (popupPrepared_ && view()->isVisible()) {
        const QModelIndex row = model()->index(index, modelColumn(), rootModelIndex());
        view()->setCurrentIndex(row);
        view()->scrollTo(row);
    }
    if (index == currentIndex()) {
        return;
    }
    setCurrentIndex(index);
    emit activated(index);
    emit textActivated(itemText(index));
}

void PickList::keyPressEvent(QKeyEvent* event) {
    const QString typed = typedCharacter(event);
    if (typed == QLatin1String(" ") && !prefixPending()) {
        showPopup();
        event->accept();
        return;
    }
    if (!typed.isEmpty()) {
        searchTyped(typed);
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void PickList::wheelEvent(QWheelEvent* event) {
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}

bool PickList::eventFilter(QObject* watched, QEvent* event) {
    if (!popupPrepared_) {
        return QComboBox::eventFilter(watched, event);
    }
    // The open list takes Return when it is offered as a shortcut, before the key press.
    if (watched == view() &&
        (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)) {
        return filterOpenListKey(static_cast<QKeyEvent*>(event));
    }
    if (watched == view()->viewport() && event->type() == QEvent::MouseButtonRelease) {
        return filterOpenListRelease(static_cast<QMouseEvent*>(event));
    }
    return QComboBox::eventFilter(watched, event);
}

// Typed characters search as in the closed list; Return on the selected item closes the
// list without an event.
bool PickList::filterOpenListKey(QKeyEvent* event) {
    const QString typed = typedCharacter(event);
    if (!typed.isEmpty()) {
        if (event->type() == QEvent::KeyPress) {
            searchTyped(typed);
        }
        return true;
    }
    const bool pick = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const QModelIndex highlighted = view()->currentIndex();
    if (pick && highlighted.isValid() && highlighted.row() == currentIndex()) {
        hidePopup();
        return true;
    }
    return false;
}

// A click on the selected item closes the list without an event.
bool PickList::filterOpenListRelease(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return false;
    }
    const QPoint at = event->position().toPoint();
    const QModelIndex row = view()->indexAt(at);
    if (view()->viewport()->rect().contains(at) && row.isValid() && row.row() == currentIndex()) {
        hidePopup();
        return true;
    }
    return false;
}

// Qt brings the change of a closed list to the accessibility bus in no form a screen
// reader speaks. So the chosen item is made the open list's current one, as opening the
// list would make it: the list reports the focus on its new current item, and a reader
// says the item as it does for each move in the open list. The focus itself stays on the
// box. When the item is the list's current one already (left highlighted when the open
// list was closed), the list reports nothing, and the report is sent here.
void PickList::tellChoice() {
    if (!QAccessible::isActive() || !hasFocus() || currentIndex() < 0) {
        return;
    }
    // The report comes from the open list, which is made now if it was never opened.
    preparePopup();
    if (view()->isVisible()) {
        return;
    }
    const QModelIndex chosen = model()->index(currentIndex(), modelColumn(), rootModelIndex());
    if (view()->currentIndex() != chosen) {
        view()->setCurrentIndex(chosen);
        return;
    }
    QAccessibleEvent focus(view(), QAccessible::Focus);
    focus.setChild(currentIndex());
    QAccessible::updateAccessibility(&focus);
}

QString PickList::shownText() const {
    QStyleOptionComboBox option;
    initStyleOption(&option);
    return shownText(option);
}

QString PickList::shownText(const QStyleOptionComboBox& option) const {
    // The label is drawn one pixel inside the field on either side.
    const int width =
        style()
            ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this)
            .adjusted(1, 0, -1, 0)
            .width();
    QString text = currentIndex() < 0 ? placeholderText() : currentText();
    // Tabs in an item are drawn as spaces; measured as tab stops they would count wide.
    text.replace(QChar('\t'), QChar(' '));
    return fontMetrics().elidedText(text, Qt::ElideRight, width);
}

// As QComboBox paints itself, with the shown text cut short to fit.
void PickList::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    if (currentIndex() < 0 && !placeholderText().isEmpty()) {
        option.palette.setBrush(QPalette::ButtonText, option.palette.placeholderText());
    }
    option.currentText = shownText(option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

}  // namespace corvane
