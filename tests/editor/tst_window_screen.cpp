// The window on a small screen and under a dark palette: kept inside the screen's
// available area when its place would cut it off, and the selected slot's label black on
// yellow whatever the palette. This test runs on a 1920 x 1080 screen at scale 2, an area
// of 960 x 540 (see CMakeLists.txt).

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <memory>

#include "editor/editorwindow.h"
#include "windowfixture.h"

using namespace corvane;
using corvane::testing::CapturedMessages;
using corvane::testing::Child;
using corvane::testing::ScratchFolder;

namespace {

// The darkest and the lightest pixel of a widget as drawn, by grey value.
std::pair<int, int> GreyRange(QWidget* widget) {
    // A grab on a scaled screen has more pixels than the widget has units, so the loops run over
    // the image's size and not the widget's.
    const QImage image = widget->grab().toImage();
    // The range starts inside out, so that the first pixel sets both ends.
    int darkest = 255;
    int lightest = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int grey = qGray(image.pixel(x, y));
            darkest = std::min(darkest, grey);
            lightest = std::max(lightest, grey);
        }
    }
    return {darkest, lightest};
}

// Each role is set for the active, inactive and disabled groups alike. Window (45) and Button (53)
// differ on purpose of the checks below: a label that took the wrong one of the two would fail its
// background comparison.
QPalette DarkPalette() {
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(45, 45, 45));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    dark.setColor(QPalette::Button, QColor(53, 53, 53));
    dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    return dark;
}

}  // namespace

// The tests here make their own scratch folder and window, so each one must keep the folder alive
// longer than the window.
class WindowScreenTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void placeInside_data();
    void placeInside();
    void keptOnSmallScreen();
    void slotLabelUnderDarkPalette();
};

// Qt Test runs this first and skips the other tests if it fails. The later checks depend on this
// screen: 1920 / 2 = 960 and 1080 / 2 = 540.
void WindowScreenTest::initTestCase() {
    QScreen* screen = QGuiApplication::primaryScreen();
    QCOMPARE(screen->devicePixelRatio(), 2.0);
    QCOMPARE(screen->availableGeometry(), QRect(0, 0, 960, 540));
}

void WindowScreenTest::placeInside_data() {
    QTest::addColumn<QRect>("wanted");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("placed");

    // On the 1280 x 1024 desktop the last position that fits is 1280 - 741 = 539 across and 1024 -
    // 248 = 776 down.
    const QSize window(741, 248);
    const QRect desktop(0, 0, 1280, 1024);
    QTest::newRow("fits") << QRect({305, 450}, window) << desktop << QPoint(305, 450);
    QTest::newRow("touches the right and bottom edges")
        << QRect({539, 776}, window) << desktop << QPoint(539, 776);
    // The two axes are handled separately: x goes back by one and y stays at 450.
    QTest::newRow("one pixel over the right edge")
        << QRect({540, 450}, window) << desktop << QPoint(539, 450);
    QTest::newRow("over the bottom edge")
        << QRect({305, 900}, window) << desktop << QPoint(305, 776);
    // Both axes are too far out here: 960 - 741 = 219 and 540 - 248 = 292.
    QTest::newRow("scale 2 on 1920 x 1080")
        << QRect({305, 450}, window) << QRect(0, 0, 960, 540) << QPoint(219, 292);
    QTest::newRow("a panel on top and on the left")
        << QRect({10, 5}, window) << QRect(48, 32, 1232, 992) << QPoint(48, 32);
    // The area need not start at 0: 1900 lies left of this screen, so x moves up to 1920.
    QTest::newRow("a screen right of another")
        << QRect({1900, 450}, window) << QRect(1920, 0, 1280, 1024) << QPoint(1920, 450);
    // Fitting the right edge would need x = 640 - 741 = -101. The left and top limits win over the
    // right and bottom ones, which gives (0, 0).
    QTest::newRow("larger than the area: its top-left corner stays in sight")
        << QRect({305, 450}, window) << QRect(0, 0, 640, 200) << QPoint(0, 0);
}

void WindowScreenTest::placeInside() {
    QFETCH(QRect, wanted);
    QFETCH(QRect, available);
    QFETCH(QPoint, placed);
    // The namespace is needed, because the test slot of the same name hides the free function
    // inside this class.
    QCOMPARE(corvane::placeInside(wanted, available), placed);
}

void WindowScreenTest::keptOnSmallScreen() {
    // Locals are destroyed in reverse order, so the folder and the message capture outlive the
    // window.
    ScratchFolder folder;
    folder.WriteSample();
    CapturedMessages messages;
    EditorWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.size(), QSize(741, 248));
    // Just inside, frame and all: it touches the area's right and bottom edges.
    const QRect area = window.screen()->availableGeometry();
    // Unlike size(), which is the 741 x 248 checked above, this includes the frame the window
    // system adds.
    const QRect frame = window.frameGeometry();
    QVERIFY2(area.contains(frame), qPrintable(QStringLiteral("frame at %1,%2 %3x%4")
                                                  .arg(frame.x())
                                                  .arg(frame.y())
                                                  .arg(frame.width())
                                                  .arg(frame.height())));
    // Equality shows that the window moved no further than it had to. Both sides use QRect's
    // inclusive edges, so the area's right edge is 959.
    QCOMPARE(frame.right(), area.right());
    QCOMPARE(frame.bottom(), area.bottom());
    QVERIFY(messages.Texts().isEmpty());
}

void WindowScreenTest::slotLabelUnderDarkPalette() {
    const QPalette previous = QApplication::palette();
    // Set before the window is made, so that its controls are built under the dark palette.
    QApplication::setPalette(DarkPalette());
    ScratchFolder folder;
    folder.WriteSample();
    CapturedMessages messages;
    auto window = std::make_unique<EditorWindow>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));

    auto* first = Child<ClickLabel>(window.get(), "Label8");
    auto* second = Child<ClickLabel>(window.get(), "Label9");
    QCOMPARE(first->background(), QColor(Qt::yellow));
    // Yellow has a grey value of 215 and the palette's light text 230, so a drawn pixel below 60
    // can only come from dark text.
    QCOMPARE(first->textColour(), QColor(Qt::black));
    // The label as drawn: black text on yellow, not the palette's light text.
    QVERIFY2(GreyRange(first).first < 60, "the text is drawn dark");
    // The other label keeps the palette's own colours, light on dark.
    QCOMPARE(second->background(), DarkPalette().color(QPalette::Button));
    QCOMPARE(second->textColour(), DarkPalette().color(QPalette::WindowText));
    // The label's background has grey 53 and its text 230. The limit of 180 leaves room for
    // smoothed glyph edges.
    QVERIFY2(GreyRange(second).second > 180, "the text is drawn light");

    // Selecting the other slot must swap the colours of both labels. Slots count from 0, so the
    // second one is 1.
    QTest::mouseClick(second, Qt::LeftButton);
    QCOMPARE(window->session().SquadSlot(), 1);
    QCOMPARE(second->textColour(), QColor(Qt::black));
    QCOMPARE(first->textColour(), DarkPalette().color(QPalette::WindowText));
    QCOMPARE(first->background(), DarkPalette().color(QPalette::Button));
    QVERIFY(messages.Texts().isEmpty());

    // The window goes first, so that it does not have to react to the palette being put back.
    window.reset();
    QApplication::setPalette(previous);
}

QTEST_MAIN(WindowScreenTest)
#include "tst_window_screen.moc"
