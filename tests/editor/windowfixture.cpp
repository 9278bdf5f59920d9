/*
 * Gives window tests a disposable current directory, sinks that record message boxes and answer
 * questions, simulated clicks, and a forked child without root's rights. SampleWindowTest::init()
 * builds a SampleRow, which fills the folder and captures messages; cleanup() takes out the
 * recorded texts, destroys the row and then judges them. The current directory belongs to the
 * whole process and the sinks are set through free functions, so destructors undo what
 * constructors set, and two rows must not overlap.
 */
#include "windowfixture.h"

#include <QFile>
#include <QFileInfo>

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>

#include "samplegen.h"

namespace corvane::testing {

ScratchFolder::ScratchFolder() : FPrevious(QDir::currentPath()) {
    QDir::setCurrent(FFolder.path());
}

// Leaves the folder before the members are destroyed, since FFolder's own destructor then deletes
// it.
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
    setErrorMessageSink([this](const ErrorMessage& message) {
        FCaptions << message.caption;
        FTexts << message.text;
        FInformativeTexts << message.informativeText;
    });
}

CapturedMessages::~CapturedMessages() {
    setErrorMessageSink({});
}

CapturedQuestions::CapturedQuestions(QStringList answers) : FAnswers(std::move(answers)) {
    setChoiceSink([this](const QString&, const Question& question) {
        FAsked.push_back(question);
        if (FAnswers.isEmpty()) {
            return question.defaultAnswer;
        }
        // Answers match by label: with the labels Save, Discard and Cancel, a next answer of
        // Discard returns 1. qFail only records the failure, so an unknown label must still return
        // something.
        const auto index = question.answers.indexOf(FAnswers.takeFirst());
        if (index < 0) {
            QTest::qFail("the question has no such answer", __FILE__, __LINE__);
            return question.escapeAnswer;
        }
        return static_cast<int>(index);
    });
}

CapturedQuestions::~CapturedQuestions() {
    setChoiceSink({});
}

SampleRow::SampleRow() {
    folder.WriteSample();
}

SampleRow::~SampleRow() {
    window.reset();
}

void SampleWindowTest::init() {
    FRow.reset();  // a row whose cleanup did not run must not outlive the next one's start
    // Assignment alone would build the new row before destroying the old one, whose destructors
    // would then clear the new sink and move the current directory away.
    FRow = std::make_unique<SampleRow>();
    FFolder = &FRow->folder;
}

// Everything is dropped before the check, so that a failing check leaves nothing behind.
void SampleWindowTest::cleanup() {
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

void ClickRow(QListWidget* list, int row) {
    // The row must exist. Scrolling comes first because the click lands at viewport coordinates,
    // where a row out of view cannot be hit.
    QListWidgetItem* item = list->item(row);
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

namespace {

constexpr int kCouldNotDrop = 77;

// In the child: gives up root for nobody's user and group, for good.
bool BecomeNobody() {
    uid_t uid = 65534;
    gid_t gid = 65534;
    if (const passwd* nobody = ::getpwnam("nobody")) {
        uid = nobody->pw_uid;
        gid = nobody->pw_gid;
    }
    // The order matters: clearing the supplementary groups and changing the group need root, which
    // setuid gives up.
    if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0) {
        return false;
    }
    // Regaining root has to fail, which shows that no saved root id is left.
    return ::geteuid() != 0 && ::setuid(0) != 0;
}

void WriteAll(int fd, const QByteArray& bytes) {
    // A write may take only part: if 4 of 10 bytes go out, the next call sends 6 from offset 4.
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote =
            ::write(fd, bytes.constData() + done, static_cast<std::size_t>(bytes.size() - done));
        if (wrote <= 0) {
            return;
        }
        done += wrote;
    }
}

}  // namespace

ChildResult RunUnprivileged(const std::function<QString()>& check) {
    int channel[2];
    if (::pipe(channel) != 0) {
        return {false, {}, QStringLiteral("no pipe for the child")};
    }
    // Text still buffered at the fork would be copied into the child and could be printed twice.
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(channel[0]);
        ::close(channel[1]);
        return {false, {}, QStringLiteral("fork failed")};
    }
    if (child == 0) {
        ::close(channel[0]);
        ::alarm(120);
        if (::geteuid() == 0) {
            if (!BecomeNobody()) {
                ::_exit(kCouldNotDrop);
            }
            qputenv("TMPDIR", "/tmp");  // root's own temporary folder may be closed to nobody
        }
        QString failure;
        try {
            failure = check();
        } catch (const std::exception& error) {
            failure = QStringLiteral("exception: %1").arg(QString::fromLocal8Bit(error.what()));
        }
        // The report goes out before _exit, which runs no exit handlers or static destructors
        // inherited from the parent.
        WriteAll(channel[1], failure.toUtf8());
        ::_exit(failure.isEmpty() ? 0 : 1);
    }
    ::close(channel[1]);
    QByteArray report;
    char buffer[4096];
    ssize_t got = 0;
    // Reading ends when no write end is open, hence the parent's close above. It comes before
    // waitpid because a report larger than the pipe holds would block the child while the parent
    // waited for it.
    while ((got = ::read(channel[0], buffer, sizeof buffer)) > 0) {
        report.append(buffer, static_cast<qsizetype>(got));
    }
    ::close(channel[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            return {false, {}, QStringLiteral("lost the child")};
        }
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == kCouldNotDrop) {
        return {
            false, {}, QStringLiteral("running as root, and the child could not become nobody")};
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        return {true, {}, {}};
    }
    // A check stopped by the alarm ends here too, as SIGALRM, and counts as a failed check rather
    // than as a child that could not be had.
    if (WIFSIGNALED(status)) {
        return {true,
                QStringLiteral("the child was killed by signal %1 (%2)")
                    .arg(WTERMSIG(status))
                    .arg(QString::fromLocal8Bit(::strsignal(WTERMSIG(status)))),
                {}};
    }
    const QString text = QString::fromUtf8(report);
    // An empty failure would read as passed, so a nonzero exit without a report gets a text of its
    // own.
    return {true, text.isEmpty() ? QStringLiteral("the child failed without a report") : text, {}};
}

}  // namespace corvane::testing
