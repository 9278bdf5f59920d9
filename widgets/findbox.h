#pragma once
// A small modeless box that looks records up by one value: a list of fields, a list of
// the chosen field's values (a pick list, with its typed search) and the list of the
// records that match, each list named by the label above it. The box knows nothing of
// what the records are: its owner fills the lists and answers the choices. Escape closes
// it, and every control takes the focus by Tab; choosing a row of the matches says so, as a
// click or a key in the list does.

#include <QAbstractItemModel>
#include <QDialog>
#include <QLabel>
#include <QStringList>

#include "widgets/picklist.h"
#include "widgets/searchlist.h"

namespace corvane {

class FindBox : public QDialog {
    Q_OBJECT
public:
    // The captions of the box and of its parts; "&" marks a label's key (Alt+key).
    struct Captions {
        QString title;
        QString field;
        QString value;
        QString matches;
    };

    // rowHeight and visibleRows: the open pick lists' rows, as PickList takes them.
    FindBox(const Captions& captions, int rowHeight, int visibleRows, QWidget* parent);

    PickList* fieldList() const { return fieldList_; }
    PickList* valueList() const { return valueList_; }
    SearchList* matchList() const { return matchList_; }

    // The fields offered, none of them shown.
    void setFields(const QStringList& fields);
    // The field shown (-1: none); raises no choice.
    void showField(int shown);
    // The values of the field shown: the rows of model, shared with whatever else shows
    // them; shown selected (-1: none). Raises no choice.
    void showValues(QAbstractItemModel* model, int shown);
    // The matches, with the row of the shown one (-1: none), which is the list's current row
    // while the list has the focus; raises no choice. A list of the same rows only moves its
    // current row, so a reader on it keeps its place.
    void showMatches(const QStringList& matches, int current);

signals:
    void fieldChosen(int field);
    void valueChosen(int value);
    void matchChosen(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* labelFor(const QString& caption, QWidget* control);
    void showCurrentMatch();

    PickList* fieldList_;
    PickList* valueList_;
    SearchList* matchList_;
    int shownMatch_ = -1;
    bool currentSet_ = false;
};

}  // namespace corvane
