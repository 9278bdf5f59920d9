#include "widgets/findbox.h"

#include <QEvent>
#include <QGridLayout>
#include <QSignalBlocker>

#include "widgets/accessibility.h"

namespace corvane {

FindBox::FindBox(const Captions& captions, int rowHeight, int visibleRows, QWidget* parent)
    : QDialog(parent),
      fieldList_(new PickList(rowHeight, visibleRows, this)),
      valueList_(new PickList(rowHeight, visibleRows, this)),
      matchList_(new SearchList(this)) {
    setWindowTitle(captions.title);
    setModal(false);
    // Every row is one line of one face, as in the window's scenario list.
    matchList_->setUniformItemSizes(true);
    matchList_->installEventFilter(this);
    announceCurrentItemOnFocus(matchList_);

    auto* grid = new QGridLayout(this);
    grid->addWidget(labelFor(captions.field, fieldList_), 0, 0);
    grid->addWidget(fieldList_, 1, 0);
    grid->addWidget(labelFor(captions.value, valueList_), 2, 0);
    grid->addWidget(valueList_, 3, 0);
    grid->addWidget(labelFor(captions.matches, matchList_), 4, 0);
    grid->addWidget(matchList_, 5, 0);
    grid->setRowStretch(5, 1);
    // Room for a match's number and map name, and for a dozen of them.
    matchList_->setMinimumSize(matchList_->fontMetrics().averageCharWidth() * 32,
                               matchList_->fontMetrics().height() * 12);
    setTabOrder(fieldList_, valueList_);
    setTabOrder(valueList_, matchList_);

    connect(fieldList_, &QComboBox::activated, this,
            [this] { emit fieldChosen(fieldList_->currentIndex()); });
    connect(valueList_, &QComboBox::activated, this,
            [this] { emit valueChosen(valueList_->currentIndex()); });
    connect(matchList_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) {
            emit matchChosen(row);
        }
    });
}

// The label names the control for a screen reader and gives it its Alt key.
QLabel* FindBox::labelFor(const QString& caption, QWidget* control) {
    auto* label = new QLabel(caption, this);
    label->setBuddy(control);
    // Qt names a list box by its label for no screen reader: it is named here.
    control->setAccessibleName(QString(caption).remove(QLatin1Char('&')));
    return label;
}

void FindBox::setFields(const QStringList& fields) {
    const QSignalBlocker blocker(fieldList_);
    fieldList_->clear();
    fieldList_->addItems(fields);
    fieldList_->setCurrentIndex(-1);
}

void FindBox::showField(int shown) {
    if (fieldList_->currentIndex() != shown) {
        const QSignalBlocker blocker(fieldList_);
        fieldList_->setCurrentIndex(shown);
        fieldList_->tellChoice();
    }
}

void FindBox::showValues(QAbstractItemModel* model, int shown) {
    const QSignalBlocker blocker(valueList_);
    if (valueList_->model() != model) {
        valueList_->setModel(model);
        valueList_->setCurrentIndex(-1);
    }
    if (valueList_->currentIndex() != shown) {
        valueList_->setCurrentIndex(shown);
        valueList_->tellChoice();
    }
}

void FindBox::showMatches(const QStringList& matches, int current) {
    const QSignalBlocker blocker(matchList_);
    bool same = matchList_->count() == matches.size();
    for (int row = 0; same && row < matches.size(); ++row) {
        same = matchList_->item(row)->text() == matches[row];
    }
    if (!same) {
        matchList_->clear();  // which forgets that a current row was set
        matchList_->addItems(matches);
        currentSet_ = false;
    }
    shownMatch_ = current;
    showCurrentMatch();
}

// The current row is the shown match only while the list has the focus. A screen reader
// takes a new selection in a list for a move of the focus, even in a list that has none
// (Orca does): the box's lists must keep it where the user is. Set even when it is none: a
// list given no current row takes its first when it gets the focus, which would choose
// that match for a Tab.
void FindBox::showCurrentMatch() {
    const int current = matchList_->hasFocus() ? shownMatch_ : -1;
    if (currentSet_ && matchList_->currentRow() == current) {
        return;
    }
    const QSignalBlocker blocker(matchList_);
    matchList_->setCurrentIndex(matchList_->model()->index(current, 0));
    currentSet_ = true;
}

bool FindBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == matchList_ && event->type() == QEvent::FocusIn) {
        showCurrentMatch();
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace corvane
