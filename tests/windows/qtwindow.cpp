// qtwindow: the Linux window's side of the Windows window tests (window_test.py).
//
//   qtwindow state FOLDER            prints, for every row of the layout table in its order,
//                                    what the Qt window started in FOLDER shows: the control's
//                                    rectangle, text, check state, visibility, enabled state,
//                                    a list's item count and selection, and the name and value
//                                    a screen reader is given (JSON, one line)
//   qtwindow script FOLDER STEPS     runs the edit script STEPS (edit_scripts.txt) on the Qt
//                                    window started in FOLDER with real clicks and keys
//
// Both run the window on the offscreen platform, the current folder being FOLDER.

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QStyleHints>
#include <QTest>
#include <QWindow>
#include <cstdio>

#include "editor/editorwindow.h"
#include "ui/layout.h"
#include "windowfixture.h"

using namespace corvane;

namespace {

QJsonObject State(QWidget* control) {
    const QRect r = control->geometry();
    QJsonObject state{{"rect", QJsonArray{r.x(), r.y(), r.width(), r.height()}},
                      {"visible", control->isVisibleTo(control->window())},
                      {"enabled", control->isEnabled()}};
    if (auto* list = qobject_cast<QComboBox*>(control)) {
        state["text"] = list->currentText();
        state["count"] = list->count();
        state["selected"] = list->currentIndex();
    } else if (auto* rows = qobject_cast<QListWidget*>(control)) {
        state["count"] = rows->count();
        state["selected"] = rows->currentRow();
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        state["text"] = button->text();
        state["checked"] = button->isCheckable() ? (button->isChecked() ? 1 : 0) : 0;
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        state["text"] = label->text();
    }
    if (QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control)) {
        state["accessibleName"] = accessible->text(QAccessible::Name);
        state["accessibleValue"] = accessible->text(QAccessible::Value);
    }
    return state;
}

int PrintState(EditorWindow& window) {
    QJsonArray rows;
    for (const ui::Control& row : ui::Controls()) {
        QWidget* control = window.findChild<QWidget*>(QString::fromStdString(row.name));
        QJsonObject state = control ? State(control) : QJsonObject{};
        state["name"] = QString::fromStdString(row.name);
        rows.append(state);
    }
    std::fputs(QJsonDocument(rows).toJson(QJsonDocument::Compact).constData(), stdout);
    std::fputs("\n", stdout);
    return 0;
}

QWidget* Named(EditorWindow& window, const QString& name) {
    QWidget* control = window.findChild<QWidget*>(name);
    if (control == nullptr) {
        std::fprintf(stderr, "qtwindow: no control %s\n", qPrintable(name));
        std::exit(2);
    }
    return control;
}

// count clicks on control, gap seconds apart, given to the window as the system gives a
// user's clicks: a press within the double-click interval of the last click is a double
// click, which Qt makes of the second of two clicks (press, release, double click,
// release); the third starts anew.
void ClickFast(EditorWindow& window, QWidget* control, int count, double gap) {
    QWindow* handle = window.windowHandle();
    const QPoint at = control->mapTo(&window, control->rect().center());
    const bool doubled =
        qRound(gap * 1000) < QGuiApplication::styleHints()->mouseDoubleClickInterval();
    for (int k = 0; k < count;) {
        if (doubled && k + 1 < count) {
            QTest::mouseDClick(handle, Qt::LeftButton, {}, at);
            k += 2;
        } else {
            QTest::mouseClick(handle, Qt::LeftButton, {}, at);
            k += 1;
        }
    }
}

// One step of an edit script, as a user does it.
void RunStep(EditorWindow& window, const QStringList& words) {
    const QString& verb = words.value(0);
    if (verb == "click") {
        QTest::mouseClick(Named(window, words.value(1)), Qt::LeftButton);
    } else if (verb == "clicks") {
        ClickFast(window, Named(window, words.value(1)), words.value(2).toInt(),
                  words.value(3).toDouble());
    } else if (verb == "cell") {
        QTest::mouseClick(Named(window, "TinyDrawGrid"), Qt::LeftButton, {},
                          QPoint(16 * words.value(2).toInt() + 8, 16 * words.value(1).toInt() + 8));
    } else if (verb == "row") {
        testing::ClickRow(qobject_cast<QListWidget*>(Named(window, "ListBox1")),
                          words.value(1).toInt());
    } else if (verb == "choose") {
        testing::ChooseItem(qobject_cast<QComboBox*>(Named(window, words.value(1))),
                            words.value(2).toInt());
    } else if (verb == "type") {
        QTest::keyClicks(Named(window, words.value(1)), words.value(2));
    } else if (verb == "focus") {
        // Where a click that opens the list and Escape that closes it again leave the focus.
        QWidget* control = Named(window, words.value(1));
        control->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
    } else if (verb == "key") {
        const QKeyCombination key = QKeySequence(words.value(1))[0];
        QWidget* focus = window.focusWidget();
        QTest::keyClick(focus ? focus : &window, key.key(), key.keyboardModifiers());
        // A button's key clicks it a moment later, as the button shows itself pressed.
        QTest::qWait(250);
    } else {
        std::fprintf(stderr, "qtwindow: unknown step %s\n", qPrintable(words.join(' ')));
        std::exit(2);
    }
    QApplication::processEvents();
    // The offscreen platform leaves no window active after a list's popup closes; the
    // window's keys work only in the active window, as a user's would after the click.
    if (QApplication::activeWindow() != &window) {
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window)) {
            std::fputs("qtwindow: the window did not become active again\n", stderr);
            std::exit(1);
        }
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() < 3 || !QDir::setCurrent(arguments[2])) {
        std::fputs("usage: qtwindow state FOLDER | qtwindow script FOLDER STEPS\n", stderr);
        return 2;
    }
    // An error box would wait for a click: it is printed and the run fails.
    int errors = 0;
    setErrorMessageSink([&errors](const ErrorMessage& message) {
        std::fprintf(stderr, "qtwindow: error box: %s\n", qPrintable(message.text));
        ++errors;
    });
    EditorWindow window;
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) {
        std::fputs("qtwindow: the window did not become active\n", stderr);
        return 1;
    }
    if (arguments[1] == "state") {
        return PrintState(window) + errors;
    }
    for (const QString& step : arguments.value(3).split(';', Qt::SkipEmptyParts)) {
        RunStep(window, step.trimmed().split(' ', Qt::SkipEmptyParts));
    }
    return errors == 0 ? 0 : 1;
}
