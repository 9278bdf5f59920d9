#pragma once
// A pick-only drop-down list. Typed characters select the first item that begins with
// all characters typed within the key interval; the user's event (activated) is raised
// only when that changes the selection. Other keys and the mouse behave as QComboBox.

#include <QComboBox>
#include <QElapsedTimer>
#include <QString>

namespace corvane {

class PickList : public QComboBox {
    Q_OBJECT
public:
    static constexpr int kKeyIntervalMs = 500;

    explicit PickList(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool searchTyped(const QString& typed);

    QString prefix_;
    QElapsedTimer lastKey_;
};

}  // namespace corvane
