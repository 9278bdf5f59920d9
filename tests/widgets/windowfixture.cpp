/*
 * Gives each window test a fresh temporary folder as the current directory, a list of the error
 * texts raised, and mouse and keyboard helpers. init() builds a SampleRow, whose constructor fills
 * the folder; cleanup() destroys it and then fails the test if any text was collected.
 */
#include "windowfixture.h"

#include <QFile>
#include <QFileInfo>

#include "samplegen.h"

namespace corvane::testing {

ScratchFolder::ScratchFolder() : FPrevious(QDir::currentPath()) {
    QDir::setCurrent(FFolder.path());
}

// Runs before FFolder is destroyed, so the temporary folder is no longer the current directory
// when it is removed; Windows refuses to delete a current directory.
ScratchFolder::~ScratchFolder() {
    QDir::setCurrent(FPrevious);
}

std::string ScratchFolder::FilePath(const QString& name) const {
    return QDir(FFolder.path()).filePath(name).toStdString();
}

void ScratchFolder::WriteSample() const {
    sample::WriteSampleFolder(FFolder.path().toStdString());
}

void ScratchFolder::WriteFile(const QString& name, const std::vector<std::uint8_t>& bytes) const {
    QFile file(QDir(FFolder.path()).filePath(name));
    // open() creates no folders, so a name such as "a/b.bin" needs its parent made first.
    QDir().mkpath(QFileInfo(file).absolutePath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        QTest::qFail("cannot write the test file", __FILE__, __LINE__);
        return;
    }
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
}

std::vector<std::uint8_t> ScratchFolder::ReadFile(const QString& name) const {
    QFile file(QDir(FFolder.path()).filePath(name));
    if (!file.open(QIODevice::ReadOnly)) {
        // A file that cannot be opened and an empty one give the same result.
        return {};
    }
    const QByteArray bytes = file.readAll();
    return {bytes.begin(), bytes.end()};
}

CapturedMessages::CapturedMessages() {
    setMessageSink([this](const QString& caption, const QString& text) {
        FCaptions << caption;
        FTexts << text;
    });
}

CapturedMessages::~CapturedMessages() {
    // The sink holds this object's address, so it must not outlive it.
    setMessageSink({});
}

SampleRow::SampleRow() {
    folder.WriteSample();
}

SampleRow::~SampleRow() {
    // The window goes first, while the other members still exist, whatever their order of
    // declaration.
    window.reset();
}

void SampleWindowTest::init() {
    FRow.reset();  // a row whose cleanup did not run must not outlive the next one's start
    FRow = std::make_unique<SampleRow>();
    FFolder = &FRow->folder;
}

// Everything is dropped before the check, so that a failing check leaves nothing behind.
void SampleWindowTest::cleanup() {
    // Copied because the reset below destroys the list.
    const QStringList texts = FRow ? FRow->messages.Texts() : QStringList();
    FRow.reset();
    FFolder = nullptr;
    QVERIFY2(texts.isEmpty(), qPrintable(texts.join(", ")));
}

void ChooseItem(QComboBox* list, int index) {
    QTest::keyClick(list, Qt::Key_Down, Qt::AltModifier);
    QAbstractItemView* view = list->view();
    if (!view->isVisible()) {
        QTest::qFail("the list did not open", __FILE__, __LINE__);
        return;
    }
    const QModelIndex item = list->model()->index(index, list->modelColumn());
    view->scrollTo(item);  // as the scroll bar would: no selection changes
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(item).center());
    if (view->isVisible()) {
        QTest::qFail("the list did not close on the click", __FILE__, __LINE__);
    }
}

// The row must exist: item() returns null outside 0 to count - 1.
void ClickRow(QListWidget* list, int row) {
    QListWidgetItem* item = list->item(row);
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

}  // namespace corvane::testing
