#pragma once
// What the window tests share: a scratch folder with data in it as the current
// directory, the error boxes the window would show, and user-like input helpers.

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <cstdint>
#include <string>
#include <vector>

#include <memory>

#include "editor/editorwindow.h"
#include "widgets/errorbox.h"

namespace corvane::testing {

// A fresh temporary folder made the current directory for the fixture's lifetime.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    QString Path() const { return FFolder.path(); }
    std::string FilePath(const QString& name) const;
    // Writes the generated sample data (ATTACK.OUT and lists/) into the folder.
    void WriteSample() const;
    void WriteFile(const QString& name, const std::vector<std::uint8_t>& bytes) const;
    std::vector<std::uint8_t> ReadFile(const QString& name) const;

private:
    QTemporaryDir FFolder;
    QString FPrevious;
};

// Collects what the error box would show instead of showing it.
class CapturedMessages {
public:
    CapturedMessages();
    ~CapturedMessages();
    CapturedMessages(const CapturedMessages&) = delete;
    CapturedMessages& operator=(const CapturedMessages&) = delete;

    const QStringList& Captions() const { return FCaptions; }
    const QStringList& Texts() const { return FTexts; }

private:
    QStringList FCaptions;
    QStringList FTexts;
};

// The child named name, of type T; fails the running test when there is none.
template <class T>
T* Child(QWidget* window, const char* name) {
    T* child = window->findChild<T*>(QString::fromLatin1(name));
    if (!child) {
        QTest::qFail(qPrintable(QStringLiteral("no control %1").arg(QLatin1String(name))), __FILE__,
                     __LINE__);
    }
    return child;
}

// The base of window tests that each run on a fresh copy of the sample: init() makes
// the folder and captures the error boxes; cleanup() fails the test if any box was
// shown, then drops the window, the messages and the folder, in that order.
class SampleWindowTest : public QObject {
    Q_OBJECT
protected slots:
    void init();
    void cleanup();

protected:
    std::unique_ptr<ScratchFolder> FFolder;
    std::unique_ptr<CapturedMessages> FMessages;
    std::unique_ptr<EditorWindow> FWindow;
};

// Picks item index of a drop-down list as a user does: open it, move to the item,
// press Return. Raises the list's user event.
void ChooseItem(QComboBox* list, int index);

// Clicks row of a list box with the mouse.
void ClickRow(QListWidget* list, int row);

}  // namespace corvane::testing
