#pragma once
// The map preview: where the units of the squad being edited stand, each cell marked with
// the facing arrow. No cell of it is ever selected or current.

#include <QObject>
#include <QString>

#include "editor/windowcontrols.h"
#include "ui/presenter.h"
#include "widgets/textgrid.h"

namespace corvane {

class MapPreviewPanel : public QObject {
    Q_OBJECT
public:
    MapPreviewPanel(const WindowControls& controls, const ui::Presenter& presenter);
    ~MapPreviewPanel() override;
    MapPreviewPanel(const MapPreviewPanel&) = delete;
    MapPreviewPanel& operator=(const MapPreviewPanel&) = delete;

    void show(const EditingSession& session);
    // A completed start-up shows no current cell; a failed one the grid's first, as the grid
    // has before any start-up, whichever folder was shown before.
    void clearSelection();
    void selectFirstCell();

private:
    const ui::Presenter& presenter_;
    TextGrid* grid_;
};

}  // namespace corvane
