// Starts one window the way the program entry does and reports when it first paints:
//   startupprobe editor   the editor window, started in the current directory
//   startupprobe bare     a plain QWidget of the editor's size that shows nothing
//   startupprobe label    the same with one label in the window's face, so the cost of
//                         the font database and one font shows apart from the editor's
// It prints one line and exits:
//   paint_ns=N frame_ns=N paint_hwm_kb=N frame_hwm_kb=N errors=N
// paint_ns is the monotonic clock at the top-level window's first paint event, frame_ns the
// same clock once the event loop is back after that paint (every child painted and the
// frame flushed). The hwm figures are VmHWM, the process's peak resident memory, at those
// two moments. The launcher takes the same clock just before it spawns this process.

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

#include "editor/corvaneedit.h"
#include "editor/errorbox.h"

namespace {

// Messages the error box would have shown.
int gErrors = 0;

// steady_clock is CLOCK_MONOTONIC on Linux: one clock for the launcher and the probe.
std::int64_t MonotonicNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// VmHWM of /proc/self/status in KiB. ru_maxrss would not do: after a vfork-style spawn
// it also counts the launcher's memory from before the exec.
long PeakResidentKb() {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr) {
        return -1;
    }
    long kb = -1;
    char line[256];
    while (std::fgets(line, sizeof line, status) != nullptr) {
        if (std::strncmp(line, "VmHWM:", 6) == 0) {
            kb = std::strtol(line + 6, nullptr, 10);
            break;
        }
    }
    std::fclose(status);
    return kb;
}

class FirstPaintWatch : public QObject {
public:
    explicit FirstPaintWatch(QWidget* window) : window_(window) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Paint && paintNs_ == 0) {
            paintNs_ = MonotonicNs();
            paintHwm_ = PeakResidentKb();
            window_->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] { Report(); });
        }
        return false;
    }

private:
    void Report() {
        const std::int64_t frameNs = MonotonicNs();
        const long frameHwm = PeakResidentKb();
        std::printf("paint_ns=%lld frame_ns=%lld paint_hwm_kb=%ld frame_hwm_kb=%ld errors=%d\n",
                    static_cast<long long>(paintNs_), static_cast<long long>(frameNs), paintHwm_,
                    frameHwm, gErrors);
        std::fflush(stdout);
        QCoreApplication::exit(gErrors == 0 ? 0 : 2);
    }

    QWidget* window_;
    std::int64_t paintNs_ = 0;
    long paintHwm_ = 0;
};

}  // namespace

int main(int argc, char* argv[]) {
    const bool editor = argc == 2 && std::strcmp(argv[1], "editor") == 0;
    const bool bare = argc == 2 && std::strcmp(argv[1], "bare") == 0;
    const bool label = argc == 2 && std::strcmp(argv[1], "label") == 0;
    if (!editor && !bare && !label) {
        std::fprintf(stderr, "usage: startupprobe editor|bare|label\n");
        return 1;
    }
    QApplication application(argc, argv);
    // A failed start-up would otherwise wait in a modal box that nobody closes.
    corvane::SetMessageSink([](const QString&, const QString& text) {
        std::fprintf(stderr, "error box: %s\n", qPrintable(text));
        ++gErrors;
    });
    std::unique_ptr<QWidget> window;
    if (editor) {
        window = std::make_unique<corvane::TCorvaneEditor>();
    } else {
        window = std::make_unique<QWidget>();
        window->setFixedSize(741, 248);
        if (label) {
            // The face the editor's "MS Sans Serif" falls back to where it is missing.
            QFont font(QStringLiteral("Liberation Sans"));
            font.setPixelSize(11);
            window->setFont(font);
            auto* text = new QLabel(QStringLiteral("Corvane Editor 1.02"), window.get());
            // Sized from its text as the editor's labels are, so the font loads before the
            // window's first paint.
            text->adjustSize();
            text->move(56, 4);
        }
    }
    FirstPaintWatch watch(window.get());
    window->show();
    // Fails the run rather than hanging when no paint ever comes.
    QTimer::singleShot(20000, &application, [] {
        std::fprintf(stderr, "no paint within 20 s\n");
        QCoreApplication::exit(3);
    });
    return application.exec();
}
