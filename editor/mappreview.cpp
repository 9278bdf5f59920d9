// The map preview: the session's placement of the squad being edited, each unit marked
// with the facing arrow.

#include "editor/editorwindow.h"

namespace corvane {

void EditorWindow::refreshPreview() {
    markerText_ = QChar('\t') + QString(QChar(session_->Arrow()));
    const PreviewCells cells = session_->Preview();
    // Each cell is set once to what it shows now, so only the cells whose text changed
    // are painted again.
    for (int row = 0; row < kPreviewRows; ++row) {
        for (int column = 0; column < kPreviewColumns; ++column) {
            const bool occupied =
                cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
            previewGrid_->setCell(column, row, occupied ? markerText_ : QString());
        }
    }
}

// No cell of the preview is ever selected or current.
void EditorWindow::clearPreviewSelection() {
    previewGrid_->setSelection(-1, -1, -1, -1);
    previewGrid_->setCurrentCell(-1, -1);
}

}  // namespace corvane
