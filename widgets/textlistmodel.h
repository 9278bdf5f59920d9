#pragma once

#include <QAbstractListModel>
#include <QStringList>

namespace corvane {

// A fixed list of texts for lists that offer the same items: one model shared by all of
// them, each row a plain string. It answers as a string-list model does (the rows can be
// selected, dragged and edited in a view that allows it), but the rows cannot be changed.
class TextListModel : public QAbstractListModel {
public:
    TextListModel(QStringList texts, QObject* parent);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QModelIndex sibling(int row, int column, const QModelIndex& index) const override;

private:
    QStringList texts_;
};

}  // namespace corvane
