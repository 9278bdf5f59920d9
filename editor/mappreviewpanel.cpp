#include "editor/mappreviewpanel.h"

#include "ui/fieldbinding.h"
#include "ui/texts.h"

namespace corvane {

MapPreviewPanel::MapPreviewPanel(const WindowControls& controls, const ui::Presenter& presenter)
    : presenter_(presenter), grid_(controls.get<TextGrid>(ui::kPreviewGrid)) {
    connect(grid_, &TextGrid::clicked, this, &MapPreviewPanel::clearSelection);
    grid_->setCellNamer([this](int column, int row) {
        return grid_->cell(column, row).isEmpty()
                   ? QString()
                   : QString::fromStdString(ui::ArrowDirectionName(presenter_.Session().Arrow()));
    });
}

// The grid's cell names read the session, which goes before the grid does.
MapPreviewPanel::~MapPreviewPanel() {
    grid_->setCellNamer({});
}

void MapPreviewPanel::show(const EditingSession& session) {
    const QString marker = QString::fromStdString(ui::MarkerText(session.Arrow()));
    const PreviewCells cells = session.Preview();
    // Each cell is set once to what it shows now, so only the cells whose text changed
    // are painted again.
    for (int row = 0; row < kPreviewRows; ++row) {
        for (int column = 0; column < kPreviewColumns; ++column) {
            const bool occupied =
                cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
            grid_->setCell(column, row, occupied ? marker : QString());
        }
    }
}

void MapPreviewPanel::clearSelection() {
    grid_->setSelection(-1, -1, -1, -1);
    grid_->setCurrentCell(-1, -1);
}

void MapPreviewPanel::selectFirstCell() {
    grid_->setSelection(0, 0, 0, 0);
    grid_->setCurrentCell(0, 0);
}

}  // namespace corvane
