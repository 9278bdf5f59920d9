// The error message box: its caption made from a program file's name, the full stop added
// to a message, and the real box the user sees (stop icon, one OK button), read while it is
// open and closed with its button.

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "widgets/errorbox.h"

using namespace corvane;

class ErrorBoxTest : public QObject {
    Q_OBJECT

private slots:
    void caption_data();
    void caption();
    void text_data();
    void text();
    void realBox();
};

void ErrorBoxTest::caption_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("caption");

    QTest::newRow("upper case with extension") << "EDITOR.EXE"
                                               << "Editor";
    QTest::newRow("folder dropped") << "/usr/bin/Corvane"
                                    << "Corvane";
    QTest::newRow("lower case kept") << "/opt/x/corvane"
                                     << "corvane";
    QTest::newRow("from the first full stop") << "/a/MY.EDIT.OR.EXE"
                                              << "My";
    QTest::newRow("full stop in a folder only") << "/opt/v1.2/TOOL"
                                                << "Tool";
    QTest::newRow("mixed case") << "/bin/cOrVaNe_Ed"
                                << "corvane_ed";
    QTest::newRow("one character") << "X.EXE"
                                   << "X";
    QTest::newRow("name starts with a full stop") << "/home/u/.hidden"
                                                  << "";
    QTest::newRow("beyond ASCII") << QStringLiteral("/opt/\u00C9DIT\u00C9UR.BIN")
                                  << QStringLiteral("\u00C9dit\u00E9ur");
    QTest::newRow("Windows folder") << "C:/GAMES/EDITOR.EXE"
                                    << "Editor";
}

void ErrorBoxTest::caption() {
    QFETCH(QString, program);
    QFETCH(QString, caption);
    QCOMPARE(applicationCaption(program), caption);
}

void ErrorBoxTest::text_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("text");

    // A full stop follows a last character that comes after the full stop in character
    // order: letters, digits, '/' and everything above; not '.', '-', ',', ')' or a space.
    QTest::newRow("letter") << "File not found"
                            << "File not found.";
    QTest::newRow("digit") << "I/O error 5"
                           << "I/O error 5.";
    QTest::newRow("full stop") << "Done."
                               << "Done.";
    QTest::newRow("slash, just after the full stop") << "path/"
                                                     << "path/.";
    QTest::newRow("hyphen, just before the full stop") << "dash-"
                                                       << "dash-";
    QTest::newRow("comma") << "list,"
                           << "list,";
    QTest::newRow("parenthesis") << "(none)"
                                 << "(none)";
    QTest::newRow("space") << "gap "
                           << "gap ";
    QTest::newRow("question mark") << "why?"
                                   << "why?.";
    QTest::newRow("beyond ASCII") << QStringLiteral("caf\u00E9") << QStringLiteral("caf\u00E9.");
    QTest::newRow("empty") << ""
                           << "";
}

void ErrorBoxTest::text() {
    QFETCH(QString, message);
    QFETCH(QString, text);
    QCOMPARE(messageText(message), text);
}

// With no sink the message goes to a modal box; a timer reads it while it is open and
// closes it with its OK button, as the user would.
void ErrorBoxTest::realBox() {
    setMessageSink({});
    struct Seen {
        bool found = false;
        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QStringList buttons;
        QMessageBox::StandardButtons standard;
        bool closed = false;
    } seen;
    QTimer reader;  // gone with the test function, should the box never open
    reader.setSingleShot(true);
    connect(&reader, &QTimer::timeout, [&seen] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (!box || !box->isVisible()) {
                continue;
            }
            seen.found = true;
            seen.title = box->windowTitle();
            seen.text = box->text();
            seen.icon = box->icon();
            for (QAbstractButton* button : box->buttons()) {
                seen.buttons << button->text();
            }
            QAbstractButton* ok = box->button(QMessageBox::Ok);
            seen.standard = box->standardButtons();
            if (ok) {
                QTest::mouseClick(ok, Qt::LeftButton);
                seen.closed = !box->isVisible();
            }
            if (box->isVisible()) {
                box->reject();  // never leave the test waiting on the box
            }
        }
    });
    reader.start(0);
    showErrorMessage(QStringLiteral("File access denied"));
    QVERIFY2(seen.found, "no message box was shown");
    QCOMPARE(seen.title, QStringLiteral("tst_errorbox"));
    QCOMPARE(seen.text, QStringLiteral("File access denied."));
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QCOMPARE(seen.buttons.size(), 1);
    QCOMPARE(seen.standard, QMessageBox::StandardButtons(QMessageBox::Ok));
    QVERIFY2(seen.closed, "OK did not close the box");
}

QTEST_MAIN(ErrorBoxTest)
#include "tst_errorbox.moc"
