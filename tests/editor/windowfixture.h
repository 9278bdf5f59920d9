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
#include <functional>
#include <string>
#include <vector>

#include <memory>

#include <QCheckBox>
#include <QPushButton>

#include "editor/editorwindow.h"
#include "widgets/arrowbutton.h"
#include "widgets/clicklabel.h"
#include "widgets/drawgrid.h"
#include "widgets/errorbox.h"
#include "widgets/picklist.h"
#include "widgets/questionbox.h"
#include "widgets/textgrid.h"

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
    // What each box shows below its text: the file, and the error's details.
    const QStringList& InformativeTexts() const { return FInformativeTexts; }

private:
    QStringList FCaptions;
    QStringList FTexts;
    QStringList FInformativeTexts;
};

// Answers the questions with several answers (askQuestion) instead of showing them: each
// with the next of the answers given, by label, or with the question's default when none
// is left; remembers every question.
class CapturedQuestions {
public:
    explicit CapturedQuestions(QStringList answers = {});
    ~CapturedQuestions();
    CapturedQuestions(const CapturedQuestions&) = delete;
    CapturedQuestions& operator=(const CapturedQuestions&) = delete;

    void Answer(const QStringList& answers) { FAnswers = answers; }
    const std::vector<Question>& Asked() const { return FAsked; }

private:
    QStringList FAnswers;
    std::vector<Question> FAsked;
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

// What one test row works in: a fresh copy of the sample as the current directory, the
// error boxes captured, and the row's window. Its destructor drops the window, the
// messages and the folder, in that order, however the row ended, so that a failed row
// leaves the next one nothing of its own.
class SampleRow {
public:
    SampleRow();
    ~SampleRow();
    SampleRow(const SampleRow&) = delete;
    SampleRow& operator=(const SampleRow&) = delete;

    ScratchFolder folder;
    CapturedMessages messages;
    std::unique_ptr<EditorWindow> window;
};

// The base of window tests that each run on a fresh copy of the sample: init() makes the
// row's SampleRow; cleanup() drops it and then fails the row if any error box was shown.
class SampleWindowTest : public QObject {
    Q_OBJECT
protected slots:
    void init();
    void cleanup();

protected:
    std::unique_ptr<SampleRow> FRow;
    // The row's folder and window, for short.
    ScratchFolder* FFolder = nullptr;
    std::unique_ptr<EditorWindow>& Window() { return FRow->window; }
};

// Picks item index of a drop-down list as a user does: opens it from the keyboard and
// clicks the item's row. Raises the list's user event when that changes the selection.
void ChooseItem(QComboBox* list, int index);

// Clicks row of a list box with the mouse.
void ClickRow(QListWidget* list, int row);

// How a check run in a child process ended.
struct ChildResult {
    bool ran = false;  // false: no unprivileged child could be had; why says why
    QString failure;   // empty when the check passed
    QString why;
};

// Runs check in a child process, so that file permissions apply to it as to any user:
// when this process is root, the child first becomes the user nobody (no supplementary
// groups) and keeps its scratch files in /tmp. check returns an empty text when it
// passed, else what failed; it must not use the Qt Test macros, whose report would
// come from the child. The child is stopped after two minutes.
ChildResult RunUnprivileged(const std::function<QString()>& check);

}  // namespace corvane::testing
