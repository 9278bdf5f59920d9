// Undo and redo from the keyboard, and the question before closing, opening another folder
// or letting the desktop's session end with unsaved changes: what the controls show and
// what Save writes.

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

#include "data/tables.h"
#include "model/fieldtable.h"
#include "widgets/sessionend.h"
#include "windowfixture.h"

using namespace corvane;
using namespace corvane::testing;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Gives the position in ATTACK.OUT of one field of one scenario: the table's start, plus whole
// records, plus the field's offset within its record. Scenario 5 starts five records past the
// table's start. The enum value is used as the index into kScenarioFields, so the two must keep
// the same order; neither argument is range-checked.
std::size_t ScenarioByte(int scenario, ScenarioField field) {
    return kScenarioTableOffset + static_cast<std::size_t>(scenario) * kScenarioRecordSize +
           static_cast<std::size_t>(kScenarioFields[static_cast<std::size_t>(field)].offset);
}

// The session manager's side of the session's end: whether it lets the window ask its
// user, how often the window asked for that, and how often it refused the end.
class SessionManagerStandIn : public SessionEnd {
public:
    explicit SessionManagerStandIn(bool allowsAsking) : allowsAsking_(allowsAsking) {}

    // Counts the request before answering it, so a request that is turned down counts too: the
    // "asking not allowed" row of sessionEnd() expects one request and no question.
    bool allowsInteraction() override {
        ++interactionRequests;
        return allowsAsking_;
    }
    void cancel() override { ++cancels; }

    int interactionRequests = 0;
    int cancels = 0;

private:
    bool allowsAsking_;
};

}  // namespace

// Each test, and each data row, gets its own folder, message capture and window from init(). The
// tests drive the window with mouse and key events, then compare three things that must agree:
// what the session holds, what the controls show and the bytes of ATTACK.OUT. Answers to the
// window's questions are queued in a CapturedQuestions before the action that asks.
class UndoAndCloseTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void undoAndRedoFromTheKeyboard();
    void everyControlMakesOneStep_data();
    void everyControlMakesOneStep();
    void undoAndRedoShowWhereTheStepWasMade();
    void typedSearchIsUndoneAtOnce();
    void closing_data();
    void closing();
    void neverStartedClosesWithoutAsking();
    void escapeInTheRealBoxCancels();
    void openFolderAsksFirst();
    void sessionEnd_data();
    void sessionEnd();
    void sessionGoesOnAfterDiscard();

private:
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier);
    QStringList Shown();
    void ClickCell(int row, int column);
    void ClickSave();
    QComboBox* MapList() { return Child<QComboBox>(window_.get(), "ComboBox7"); }
    QString DataPath() const {
        return QDir::toNativeSeparators(QString::fromStdString(folder_->FilePath("ATTACK.OUT")));
    }

    // Declared in the order init() fills them. Members are destroyed in reverse, so even without
    // cleanup() the window goes before the message capture and the folder.
    std::unique_ptr<ScratchFolder> folder_;
    std::unique_ptr<CapturedMessages> messages_;
    std::unique_ptr<EditorWindow> window_;
    // ATTACK.OUT as it was before the window opened; "nothing was written" means the whole file
    // still equals this.
    Bytes original_;
};

// The order matters: the window reads the folder as it starts, so the sample must be there first,
// and the message capture must exist before the window to catch what is reported at startup.
void UndoAndCloseTest::init() {
    folder_ = std::make_unique<ScratchFolder>();
    folder_->WriteSample();
    original_ = folder_->ReadFile("ATTACK.OUT");
    messages_ = std::make_unique<CapturedMessages>();
    window_ = std::make_unique<EditorWindow>();
    window_->show();
    window_->activateWindow();
    // Keyboard shortcuts work only in the active window, so without this wait Ctrl+Z and the
    // others could be lost.
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
}

// Takes things down in the reverse of init(). Captured messages are not checked here, so a test
// that expects none has to compare Texts() itself.
void UndoAndCloseTest::cleanup() {
    window_.reset();
    messages_.reset();
    folder_.reset();
}

// Sends the key where a user's typing would go: to the widget with the focus, or to the window if
// there is none. Ctrl is the default modifier, so Press(Qt::Key_Z) is Ctrl+Z.
void UndoAndCloseTest::Press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* focus = window_->focusWidget();
    QTest::keyClick(focus ? focus : window_.get(), key, modifiers);
}

void UndoAndCloseTest::ClickCell(int row, int column) {
    auto* grid = Child<DrawGrid>(window_.get(), "TinyDrawGrid");
    // cellRect() takes the column first, the reverse of this helper's row and column.
    QTest::mouseClick(grid, Qt::LeftButton, {}, grid->cellRect(column, row).center());
}

void UndoAndCloseTest::ClickSave() {
    QTest::mouseClick(Child<QPushButton>(window_.get(), "Button9"), Qt::LeftButton);
}

void UndoAndCloseTest::undoAndRedoFromTheKeyboard() {
    const int map = MapList()->currentIndex();
    const Formation loaded = window_->session().EditedFormation();
    // Flipping the lowest bit gives a neighbouring item that is never the current one: 6 becomes
    // 7, and 7 becomes 6.
    ChooseItem(MapList(), map ^ 1);
    ClickCell(0, 0);
    QVERIFY(window_->session().Unsaved());

    Press(Qt::Key_Z);
    // The latest step goes first: the cell is back while the map choice made before it still
    // stands.
    QCOMPARE(window_->session().EditedFormation(), loaded);
    QCOMPARE(MapList()->currentIndex(), map ^ 1);
    Press(Qt::Key_Z);
    QCOMPARE(MapList()->currentIndex(), map);
    QVERIFY(!window_->session().Unsaved());
    Press(Qt::Key_Z);  // nothing left to undo
    QCOMPARE(MapList()->currentIndex(), map);
    ClickSave();
    // With every step undone, Save must write the original file byte for byte.
    QVERIFY(folder_->ReadFile("ATTACK.OUT") == original_);

    // The save in between must not drop the steps waiting to be redone. Ctrl+Y brings back the
    // map, then Ctrl+Shift+Z the cell, so both redo keys are covered.
    Press(Qt::Key_Y);
    QCOMPARE(MapList()->currentIndex(), map ^ 1);
    Press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(window_->session().EditedFormation().Cell(0, 0) != loaded.Cell(0, 0));
    ClickSave();
    const Bytes saved = folder_->ReadFile("ATTACK.OUT");
    QCOMPARE(saved[ScenarioByte(0, ScenarioField::Map)], std::uint8_t(map ^ 1));
    // The second squad record begins one record size into the table, and the lowest bit of its
    // first byte is cell (0, 0). The click inverted it: an occupied cell must now be saved as 0,
    // an empty one as 1.
    QCOMPARE(saved[kSquadTableOffset + kSquadRecordSize] & 1,
             loaded.Cell(0, 0) ? 0 : 1);  // squad 1's cell (0, 0)
    QVERIFY(messages_->Texts().isEmpty());
}

// What the controls show: every list's selection, every check box, the squad being edited.
QStringList UndoAndCloseTest::Shown() {
    QStringList shown;
    for (const QComboBox* list : window_->findChildren<QComboBox*>()) {
        shown << list->objectName() + '=' + QString::number(list->currentIndex());
    }
    for (const QCheckBox* box : window_->findChildren<QCheckBox*>()) {
        shown << box->objectName() + '=' + QString::number(box->isChecked());
    }
    // The move, rotate and facing buttons change no list or check box, so the squad's own state is
    // added; otherwise their steps would look like no change.
    const SquadPose pose = window_->session().EditedPose();
    shown << QStringLiteral("squad %1 at %2,%3 turned %4,%5 slot %6")
                 .arg(window_->session().EditedFormation().Mask())
                 .arg(pose.x)
                 .arg(pose.y)
                 .arg(pose.rotation)
                 .arg(pose.facing)
                 .arg(window_->session().SquadSlot());
    // Sorted so that two snapshots compare equal whatever order findChildren() returns the
    // controls in.
    shown.sort();
    return shown;
}

void UndoAndCloseTest::everyControlMakesOneStep_data() {
    QTest::addColumn<QString>("control");
    for (const char* name :
         {"ComboBox1",  "ComboBox2",  "ComboBox3",  "ComboBox4",  "ComboBox5",  "ComboBox6",
          "ComboBox7",  "ComboBox8",  "ComboBox9",  "ComboBox10", "ComboBox11", "ComboBox12",
          "ComboBox13", "ComboBox14", "ComboBox15", "ComboBox16", "ComboBox17", "CheckBox1",
          "CheckBox2",  "CheckBox3",  "CheckBox4",  "TntButton1", "TntButton2", "TntButton5",
          "TntButton6", "TntButton8"}) {
        QTest::newRow(name) << QString::fromLatin1(name);
    }
}

// One change of the control, by mouse; Ctrl+Z shows and saves what was there before it,
// Ctrl+Y what it made.
void UndoAndCloseTest::everyControlMakesOneStep() {
    QFETCH(QString, control);
    const QStringList before = Shown();
    QWidget* widget = Child<QWidget>(window_.get(), qPrintable(control));
    if (auto* list = qobject_cast<QComboBox*>(widget)) {
        // Takes the next item and wraps at the end: with 3 items, index 2 leads to 0. No
        // selection, index -1, also leads to 0. The list needs at least two items, or nothing
        // would change.
        ChooseItem(list, (list->currentIndex() + 1) % list->count());
    } else {
        QTest::mouseClick(widget, Qt::LeftButton);
    }
    const QStringList after = Shown();
    // Without this check, a click that did nothing would pass the undo comparison below.
    QVERIFY(after != before);
    QVERIFY(window_->session().Unsaved());

    Press(Qt::Key_Z);
    QCOMPARE(Shown(), before);
    QVERIFY(!window_->session().Unsaved());
    // One Ctrl+Z has emptied the undo steps, which shows that the control made exactly one.
    QVERIFY(!window_->session().CanUndo());
    ClickSave();
    QVERIFY(folder_->ReadFile("ATTACK.OUT") == original_);
    Press(Qt::Key_Y);
    QCOMPARE(Shown(), after);
    ClickSave();
    QVERIFY(folder_->ReadFile("ATTACK.OUT") != original_);
    QVERIFY(messages_->Texts().isEmpty());
}

// A step made on scenario 5 and committed by showing scenario 9 is undone on scenario 5.
void UndoAndCloseTest::undoAndRedoShowWhereTheStepWasMade() {
    auto* scenarios = Child<QListWidget>(window_.get(), "ListBox1");
    ClickRow(scenarios, 5);
    const int map = MapList()->currentIndex();
    ChooseItem(MapList(), map ^ 1);
    // Selects the second slot, index 1, although the step was made in slot 0; after the undo the
    // slot must read 0.
    QTest::mouseClick(Child<QWidget>(window_.get(), "Label9"), Qt::LeftButton);
    ClickRow(scenarios, 9);

    // The undo has to bring scenario 5 back into view as well as its map, not change the map of
    // scenario 9, which is showing.
    Press(Qt::Key_Z);
    QCOMPARE(scenarios->currentRow(), 5);
    QCOMPARE(window_->session().SquadSlot(), 0);
    QCOMPARE(MapList()->currentIndex(), map);
    ClickSave();
    QCOMPARE(folder_->ReadFile("ATTACK.OUT")[ScenarioByte(5, ScenarioField::Map)],
             original_[ScenarioByte(5, ScenarioField::Map)]);

    Press(Qt::Key_Y);
    QCOMPARE(scenarios->currentRow(), 5);
    QCOMPARE(MapList()->currentIndex(), map ^ 1);
    ClickSave();
    QCOMPARE(folder_->ReadFile("ATTACK.OUT")[ScenarioByte(5, ScenarioField::Map)],
             std::uint8_t(map ^ 1));
}

// The three characters pick an item by its hexadecimal number, 0x1F3 = 499. However many items the
// list passes on the way, one Ctrl+Z must return to the starting item and leave nothing more to
// undo.
void UndoAndCloseTest::typedSearchIsUndoneAtOnce() {
    auto* entd = Child<QComboBox>(window_.get(), "ComboBox2");
    const int before = entd->currentIndex();
    entd->setFocus();
    QTest::keyClicks(entd, QStringLiteral("1F3"));
    QCOMPARE(entd->currentIndex(), 0x1F3);
    Press(Qt::Key_Z);
    QCOMPARE(entd->currentIndex(), before);
    QVERIFY(!window_->session().CanUndo());
}

void UndoAndCloseTest::closing_data() {
    QTest::addColumn<bool>("edit");
    QTest::addColumn<bool>("undo");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("written");
    // An empty answer means that no question may be asked. The last two columns are the expected
    // results: whether the window closes and whether the file changes.
    QTest::newRow("nothing unsaved") << false << false << QString() << false << true << false;
    QTest::newRow("edit undone") << true << true << QString() << false << true << false;
    QTest::newRow("cancel") << true << false << "Cancel" << false << false << false;
    QTest::newRow("discard") << true << false << "Discard" << false << true << false;
    QTest::newRow("save") << true << false << "Save" << false << true << true;
    // The user asks for a save that cannot be done, so the window must stay open with the edit
    // intact.
    QTest::newRow("save fails") << true << false << "Save" << true << false << false;
}

void UndoAndCloseTest::closing() {
    QFETCH(bool, edit);
    QFETCH(bool, undo);
    QFETCH(QString, answer);
    QFETCH(bool, readOnly);
    QFETCH(bool, closes);
    QFETCH(bool, written);
    // The answer must be queued before close() is called, since the question is asked inside that
    // call.
    CapturedQuestions questions(answer.isEmpty() ? QStringList{} : QStringList{answer});
    if (edit) {
        ClickCell(2, 2);
    }
    if (undo) {
        Press(Qt::Key_Z);
    }
    // Taken before closing, so that a refused close can be shown to have left the edit alone.
    const Formation edited = window_->session().EditedFormation();
    const QString file = QString::fromStdString(folder_->FilePath("ATTACK.OUT"));
    if (readOnly) {
        // Drops the write permission so that Save fails. This needs a user whom permissions bind,
        // which root on Unix is not.
        QVERIFY(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    }

    QCOMPARE(window_->close(), closes);
    QCOMPARE(window_->isVisible(), !closes);
    QCOMPARE(questions.Asked().size(), std::size_t(answer.isEmpty() ? 0 : 1));
    if (!answer.isEmpty()) {
        const Question& asked = questions.Asked()[0];
        QCOMPARE(asked.text, QStringLiteral("Save the changes to ATTACK.OUT before closing?"));
        QCOMPARE(asked.details, DataPath());
        QCOMPARE(asked.answers, (QStringList{"Save", "Discard", "Cancel"}));
        // escapeAnswer and defaultAnswer are indexes into answers, so this checks which button
        // Escape and Enter stand for, not merely their positions.
        QCOMPARE(asked.answers[asked.escapeAnswer], QStringLiteral("Cancel"));
        QCOMPARE(asked.answers[asked.defaultAnswer], QStringLiteral("Save"));
    }
    QCOMPARE(folder_->ReadFile("ATTACK.OUT") != original_, written);
    QCOMPARE(messages_->Texts(),
             readOnly ? QStringList{QStringLiteral("File access denied.")} : QStringList{});
    if (!closes) {
        QCOMPARE(window_->session().EditedFormation(), edited);
        QVERIFY(window_->session().Unsaved());
    }
}

void UndoAndCloseTest::neverStartedClosesWithoutAsking() {
    // The window from init() started with the sample, so it is replaced by one that starts with
    // ATTACK.OUT gone. The message capture is kept, and the single message counted below comes
    // from that failed start.
    window_.reset();
    QVERIFY(QFile::remove(QString::fromStdString(folder_->FilePath("ATTACK.OUT"))));
    CapturedQuestions questions;
    window_ = std::make_unique<EditorWindow>();
    window_->show();
    QCOMPARE(messages_->Texts().size(), 1);
    // With no file loaded, a click on the grid must not count as unsaved work.
    ClickCell(0, 0);
    QVERIFY(window_->close());
    QVERIFY(questions.Asked().empty());
}

// The box itself: its buttons, and Escape answers Cancel.
void UndoAndCloseTest::escapeInTheRealBoxCancels() {
    ClickCell(1, 1);
    QStringList buttons;
    // close() does not return while the box is open, so the key press is scheduled beforehand and
    // runs in the box's own event loop. If no box appears, the list stays empty and the comparison
    // below fails.
    QTimer::singleShot(0, this, [&buttons] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            return;
        }
        for (QAbstractButton* button : box->buttons()) {
            buttons << button->text();
        }
        buttons << box->text();
        // Escape ends the box, which lets the waiting close() return.
        QTest::keyClick(box, Qt::Key_Escape);
    });
    QVERIFY(!window_->close());
    QCOMPARE(buttons, (QStringList{"Save", "Discard", "Cancel",
                                   "Save the changes to ATTACK.OUT before closing?"}));
    QVERIFY(window_->isVisible());
    QVERIFY(window_->session().Unsaved());
    QVERIFY(folder_->ReadFile("ATTACK.OUT") == original_);
}

void UndoAndCloseTest::openFolderAsksFirst() {
    int dialogs = 0;
    // Stands in for the folder dialog: it counts how often it is opened and returns an empty path,
    // as a cancelled dialog does.
    window_->setFolderChooser([&dialogs](QWidget*, const QString&, const QString&) {
        ++dialogs;
        return QString();
    });
    ClickCell(0, 0);
    // Used in this order by the first three presses of Ctrl+O.
    CapturedQuestions questions({"Cancel", "Discard", "Save"});
    Press(Qt::Key_O);
    QCOMPARE(questions.Asked().size(), std::size_t{1});
    QCOMPARE(questions.Asked()[0].text,
             QStringLiteral("Save the changes to ATTACK.OUT before opening another folder?"));
    // Cancel stops before the dialog.
    QCOMPARE(dialogs, 0);
    Press(Qt::Key_O);
    // Discard goes on to the dialog, but no folder is chosen there, so the edit is still unsaved
    // and the next Ctrl+O asks again.
    QCOMPARE(dialogs, 1);
    QVERIFY(folder_->ReadFile("ATTACK.OUT") == original_);
    Press(Qt::Key_O);
    QCOMPARE(dialogs, 2);
    // Save writes the file first and then opens the dialog.
    QVERIFY(folder_->ReadFile("ATTACK.OUT") != original_);
    QVERIFY(!window_->session().Unsaved());
    Press(Qt::Key_O);  // nothing unsaved: the dialog at once
    QCOMPARE(questions.Asked().size(), std::size_t{3});
    QCOMPARE(dialogs, 3);

    // Saved, undone, edited anew, then the same folder opened again: nothing is unsaved.
    window_->setFolderChooser(
        [this](QWidget*, const QString&, const QString&) { return folder_->Path(); });
    ClickCell(1, 1);
    ClickSave();
    // Undoes past the save, to contents the file no longer holds; the next click adds a new edit
    // on top.
    Press(Qt::Key_Z);
    ClickCell(2, 2);
    QVERIFY(window_->session().Unsaved());
    questions.Answer({"Discard"});
    Press(Qt::Key_O);
    QCOMPARE(questions.Asked().size(), std::size_t{4});
    QVERIFY(window_->session().StartedUp());
    QVERIFY(!window_->session().Unsaved());
    // Opening the folder reads it afresh, so steps made on the earlier contents must not remain to
    // be undone.
    QVERIFY(!window_->session().CanUndo());
}

void UndoAndCloseTest::sessionEnd_data() {
    QTest::addColumn<bool>("edit");
    QTest::addColumn<bool>("allowsAsking");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<bool>("written");
    QTest::newRow("nothing unsaved") << false << true << QString() << false << false << false;
    QTest::newRow("save") << true << true << "Save" << false << false << true;
    QTest::newRow("discard") << true << true << "Discard" << false << false << false;
    QTest::newRow("cancel") << true << true << "Cancel" << false << true << false;
    QTest::newRow("save fails") << true << true << "Save" << true << true << false;
    // The window wanted to ask and was not allowed to: it neither writes the file nor refuses the
    // end, so the edit stays unsaved.
    QTest::newRow("asking not allowed") << true << false << QString() << false << false << false;
}

// The session manager asks whether the session may end; then, when the end goes on, the
// application closes its windows as it quits.
void UndoAndCloseTest::sessionEnd() {
    QFETCH(bool, edit);
    QFETCH(bool, allowsAsking);
    QFETCH(QString, answer);
    QFETCH(bool, readOnly);
    QFETCH(bool, refused);
    QFETCH(bool, written);
    // The extra "Cancel" is for the close() at the end of the test, which asks again when the end
    // was not agreed to.
    CapturedQuestions questions(answer.isEmpty() ? QStringList{"Cancel"}
                                                 : QStringList{answer, "Cancel"});
    if (edit) {
        ClickCell(2, 2);
    }
    const QString file = QString::fromStdString(folder_->FilePath("ATTACK.OUT"));
    if (readOnly) {
        QVERIFY(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    }
    SessionManagerStandIn manager(allowsAsking);
    window_->sessionEnding(manager);

    const std::size_t asked = answer.isEmpty() ? 0 : 1;
    QCOMPARE(questions.Asked().size(), asked);
    if (asked != 0) {
        QCOMPARE(questions.Asked()[0].text,
                 QStringLiteral("Save the changes to ATTACK.OUT before closing?"));
        QCOMPARE(questions.Asked()[0].answers, (QStringList{"Save", "Discard", "Cancel"}));
    }
    // The manager is asked for a turn only when there is something to ask.
    QCOMPARE(manager.interactionRequests, edit ? 1 : 0);
    QCOMPARE(manager.cancels, refused ? 1 : 0);
    QCOMPARE(folder_->ReadFile("ATTACK.OUT") != original_, written);
    QCOMPARE(messages_->Texts(),
             readOnly ? QStringList{QStringLiteral("File access denied.")} : QStringList{});
    if (readOnly) {
        QVERIFY(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    }

    // An end agreed to closes the window without a second question. One refused, or one
    // the window could not ask about, leaves the work: closing asks (and is cancelled).
    const bool agreed = !refused && allowsAsking;
    // For "discard" this is true: the window closes and the total stays at one question. For
    // "cancel" it is false, and closing brings the total to two. For "asking not allowed" it is
    // also false, and closing asks the first question, 0 + 1.
    QCOMPARE(window_->close(), agreed);
    QCOMPARE(questions.Asked().size(), asked + (agreed ? 0 : 1));
    // Discard does not clear the edit: the session still reads as unsaved after the window has
    // closed.
    QCOMPARE(window_->session().Unsaved(), edit && !written);
}

// Discard agreed to an end that another program then refused: the user goes on editing,
// and closing the window asks again.
void UndoAndCloseTest::sessionGoesOnAfterDiscard() {
    CapturedQuestions questions({"Discard", "Cancel"});
    ClickCell(2, 2);
    SessionManagerStandIn manager(true);
    window_->sessionEnding(manager);
    QCOMPARE(questions.Asked().size(), std::size_t{1});
    // The Discard covered only the end of the session that was asked about; after this new edit,
    // close() must ask again and take the queued "Cancel".
    ClickCell(3, 3);
    QVERIFY(!window_->close());
    QCOMPARE(questions.Asked().size(), std::size_t{2});
    QVERIFY(folder_->ReadFile("ATTACK.OUT") == original_);
    // The window agreed to the end, so it must not have refused it on its own account.
    QCOMPARE(manager.cancels, 0);
}

// Supplies main() with an application object and runs the private slots as tests. The moc file is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(UndoAndCloseTest)
#include "tst_undo_and_close.moc"
