/*
 * Serves a fixed list of strings to Qt views; every answer is read from texts_, which the
 * constructor fills and nothing changes afterwards.
 */
#include "widgets/textlistmodel.h"

#include <utility>

namespace corvane {

TextListModel::TextListModel(QStringList texts, QObject* parent)
    : QAbstractListModel(parent), texts_(std::move(texts)) {}

int TextListModel::rowCount(const QModelIndex& parent) const {
    // The rows sit under the root alone; a valid parent is itself a row and has no children.
    return parent.isValid() ? 0 : static_cast<int>(texts_.size());
}

QVariant TextListModel::data(const QModelIndex& index, int role) const {
    // An invalid index has row -1, so this range test turns it away too.
    if (index.row() < 0 || index.row() >= texts_.size() ||
        (role != Qt::DisplayRole && role != Qt::EditRole)) {
        return {};
    }
    return texts_.at(index.row());
}

Qt::ItemFlags TextListModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return QAbstractListModel::flags(index) | Qt::ItemIsDropEnabled;
    }
    return QAbstractListModel::flags(index) | Qt::ItemIsEditable | Qt::ItemIsDragEnabled;
}

QModelIndex TextListModel::sibling(int row, int column, const QModelIndex& index) const {
    if (!index.isValid() || column != 0 || row < 0 || row >= texts_.size()) {
        return {};
    }
    return createIndex(row, 0);
}

}  // namespace corvane
