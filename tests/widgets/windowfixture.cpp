#include "windowfixture.h"

#include <QFile>
#include <QFileInfo>

#include "samplegen.h"

namespace corvane::testing {

ScratchFolder::ScratchFolder() : FPrevious(QDir::currentPath()) {
    QDir::setCurrent(FFolder.path());
}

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
    setMessageSink({});
}

void SampleWindowTest::init() {
    FFolder = std::make_unique<ScratchFolder>();
    FFolder->WriteSample();
    FMessages = std::make_unique<CapturedMessages>();
}

void SampleWindowTest::cleanup() {
    if (FMessages) {
        QVERIFY2(FMessages->Texts().isEmpty(), qPrintable(FMessages->Texts().join(", ")));
    }
    FWindow.reset();
    FMessages.reset();
    FFolder.reset();
}

void ChooseItem(QComboBox* list, int index) {
    list->showPopup();
    QAbstractItemView* view = list->view();
    view->setCurrentIndex(list->model()->index(index, 0));
    QTest::keyClick(view, Qt::Key_Return);
}

void ClickRow(QListWidget* list, int row) {
    QListWidgetItem* item = list->item(row);
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

}  // namespace corvane::testing
