#include "editor/findpanel.h"

#include <QScreen>
#include <QStringList>
#include <algorithm>

#include "ui/fieldbinding.h"
#include "ui/layout.h"
#include "ui/texts.h"

namespace corvane {
namespace {

QString text(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

}  // namespace

FindPanel::FindPanel(const WindowControls& controls, ui::Presenter& presenter, QWidget* window)
    : controls_(controls), presenter_(presenter), window_(window) {}

void FindPanel::open() {
    make();
    raiseBox(box_->fieldList());
}

void FindPanel::openOnSlotSquad(int slot) {
    make();
    presenter_.OnFindSlotSquad(slot);
    raiseBox(box_->matchList());
}

void FindPanel::raiseBox(QWidget* focus) {
    if (!placed_) {
        placeBox();
    }
    box_->show();
    show();
    box_->raise();
    box_->activateWindow();
    focus->setFocus(Qt::ShortcutFocusReason);
}

// The box and its controls have the object names every front end gives them.
void FindPanel::make() {
    if (box_ != nullptr) {
        return;
    }
    const FindBox::Captions captions{text(ui::kFindBoxTitle), text(ui::kFindFieldCaption),
                                     text(ui::kFindValueCaption), text(ui::kFindMatchesCaption)};
    box_ = new FindBox(captions, ui::kListRowHeight, ui::kListVisibleRows, window_);
    box_->setFont(window_->font());  // a window of its own inherits no font
    box_->setObjectName(text(ui::kFindBoxName));
    box_->fieldList()->setObjectName(text(ui::kFindFieldList));
    box_->valueList()->setObjectName(text(ui::kFindValueList));
    box_->matchList()->setObjectName(text(ui::kFindMatchList));
    QStringList boxItems;
    for (const std::string_view item : ui::kFindBoxItems) {
        boxItems << text(item);
    }
    boxItems_ = new QStringListModel(boxItems, box_);
    QStringList fields;
    for (const ui::FindField& field : ui::FindFields()) {
        fields << text(field.caption);
    }
    box_->setFields(fields);
    // Closed, the box gives the keyboard back to the window, with or without a window
    // manager to do it.
    connect(box_, &QDialog::finished, window_, [this] { window_->activateWindow(); });
    connect(box_, &FindBox::fieldChosen, this,
            [this](int field) { presenter_.OnFindFieldChosen(field); });
    connect(box_, &FindBox::valueChosen, this,
            [this](int value) { presenter_.OnFindValueChosen(value); });
    connect(box_, &FindBox::matchChosen, this, [this](int row) {
        if (row >= 0 && row < static_cast<int>(matches_.size())) {
            presenter_.OnFindMatchChosen(matches_[static_cast<std::size_t>(row)]);
            emit matchChosen();
        }
    });
}

// The box first stands beside the window, on its right where the screen has room, else on
// its left, so that it hides none of the fields it searches; where neither side has room,
// where the platform puts it. Moved by the user, it stays where it was put.
void FindPanel::placeBox() {
    placed_ = true;
    box_->adjustSize();
    const QScreen* screen = window_->screen();
    if (screen == nullptr) {
        return;
    }
    const QRect available = screen->availableGeometry();
    const QRect frame = window_->frameGeometry();
    const QSize size = box_->size();
    constexpr int kGap = 8;
    const QRect right(QPoint(frame.right() + 1 + kGap, frame.top()), size);
    const QRect left(QPoint(frame.left() - kGap - size.width(), frame.top()), size);
    if (available.contains(right)) {
        box_->move(right.topLeft());
    } else if (available.contains(left)) {
        box_->move(left.topLeft());
    }
}

void FindPanel::show() {
    if (box_ == nullptr || !box_->isVisible()) {
        return;  // closed: shown again when it opens
    }
    const EditingSession& session = presenter_.Session();
    const ui::FindQuery& query = presenter_.Find();
    const ui::FindField& field = ui::FindFields()[static_cast<std::size_t>(query.field)];
    box_->showField(query.field);
    box_->showValues(valueModel(field), query.value);
    matches_ = ui::FindMatches(session, query);
    QStringList rows;
    rows.reserve(static_cast<qsizetype>(matches_.size()));
    for (const int scenario : matches_) {
        rows << QString::fromStdString(ui::FindMatchText(session, scenario));
    }
    const auto shown = std::find(matches_.begin(), matches_.end(), session.ScenarioIndex());
    box_->showMatches(rows,
                      shown == matches_.end() ? -1 : static_cast<int>(shown - matches_.begin()));
}

// A field's values are the items of the window's list of that field, whose model the box
// shares; a check box's are its two states.
QAbstractItemModel* FindPanel::valueModel(const ui::FindField& field) {
    if (field.items == ui::ItemSource::None) {
        return boxItems_;
    }
    const ScenarioField shownBy = field.field.value_or(ui::kSlots[0].squadField);
    for (const ui::FieldControl& binding : ui::kFieldLists) {
        if (binding.field == shownBy) {
            return controls_.get<PickList>(binding.name)->model();
        }
    }
    return boxItems_;
}

}  // namespace corvane
