// Times the editor on the generated sample data in a scratch folder and prints a table:
//   start-up      process start to first paint, editor beside a bare window of its size
//                 (and, for reference, that window with one label), in separate processes
//                 (startupprobe), interleaved; time and peak memory
//   scenario      one change of ListBox1's current row: commit, show, reload, preview
//   preview       one click on TntButton5 (+X) or TntButton4 (-X), each a GridDraw
//   save          one click on Save beside two plain positioned writes of the same regions
// Each figure is a median. Usage: corvanebench [--runs N] [--reps N]
//   --runs  start-ups of each kind (default 15)
//   --reps  repetitions of each handler (default 2000)

#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "data/tables.h"
#include "editor/corvaneedit.h"
#include "editor/datatables.h"
#include "editor/errorbox.h"
#include "samplegen.h"

// Run parses the options, fills a scratch folder and enters it, then starts the probe processes
// one at a time through RunProbe. Only after that does it create a QApplication and the editor in
// this process, to time row changes and button clicks against the live controls. The samples stay
// in vectors until the end, where Median and Percentile reduce them for the spread lines and the
// table. The environment and working directory must be set before the first probe starts, since
// child processes inherit both. A thrown failure ends in main, which prints it and returns 1.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// steady_clock is CLOCK_MONOTONIC on Linux: one clock for the launcher and the probe.
std::int64_t MonotonicNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Takes its own copy because it sorts, so the caller's samples keep their order. An even count
// averages the two middle values: 1, 2, 3, 10 gives (2 + 3) / 2 = 2.5. No values give 0.
double Median(std::vector<double> values) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

// Picks an existing sample without interpolating, as the index is cut to a whole number: for 15
// values and a fraction of 0.9, 0.9 * 14 = 12.6 picks index 12. The fraction must lie between 0
// and 1, or the index leaves the vector.
double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1));
    return values[at];
}

double MicrosSince(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// One start-up as the probe reported it, times from the launcher's spawn.
struct StartUp {
    double paintMs = 0.0;
    double frameMs = 0.0;
    // Peak memory in MiB: the probe's kb figures divided by 1024.
    double paintHwmMb = 0.0;
    double frameHwmMb = 0.0;
};

// Finds the first "name=" in the probe's output and reads the decimal number after it; strtol
// stops at the first character that is not a digit, so the separator between fields does not
// matter. The search also matches inside a longer key, so no key may be the ending of another one
// printed before it.
long Field(const std::string& line, const char* name) {
    const std::string key = std::string(name) + "=";
    const auto at = line.find(key);
    if (at == std::string::npos) {
        throw std::runtime_error("probe output lacks " + key + ": " + line);
    }
    return std::strtol(line.c_str() + at + key.size(), nullptr, 10);
}

// Runs one probe to its end with its standard output on a pipe and turns four fields of that
// output into a StartUp. A probe that cannot start, exits with a nonzero status or leaves out a
// field throws, so its figures never join the samples.
StartUp RunProbe(const char* mode) {
    int pipeEnds[2];
    // Both ends close by themselves when the probe is executed. The copy that dup2 puts on
    // standard output does not inherit the flag, so that one stays open in the child.
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    // The argument array wants writable char pointers, hence a char array here and a std::string's
    // data() for the mode.
    char probe[] = CORVANE_STARTUPPROBE;
    std::string modeArgument = mode;
    char* const arguments[] = {probe, modeArgument.data(), nullptr};
    pid_t child = 0;
    // Read before the spawn, so the cost of creating the process counts as part of the start-up.
    const std::int64_t spawnNs = MonotonicNs();
    const int spawned = posix_spawn(&child, probe, &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its write end, or the read loop below would never see the end of the
    // output.
    close(pipeEnds[1]);
    // posix_spawn returns the error number itself, which is why strerror gets the result and not
    // errno.
    if (spawned != 0) {
        close(pipeEnds[0]);
        throw std::runtime_error(std::string("cannot start ") + probe + ": " +
                                 std::strerror(spawned));
    }
    std::string output;
    char buffer[512];
    // Output may arrive in several pieces, so this reads until end of file. Reading comes before
    // waitpid because a child that fills the pipe blocks until someone empties it.
    for (;;) {
        const ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        output.append(buffer, static_cast<std::size_t>(got));
    }
    close(pipeEnds[0]);
    int status = 0;
    // Collects the child so that no zombie is left behind; a probe ended by a signal fails the
    // WIFEXITED test and is reported like a nonzero exit.
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error(std::string("startupprobe ") + mode + " failed: " + output);
    }
    StartUp run;
    // Both times are nanoseconds on the same clock: a spawn at 5,000,000,000 and a paint at
    // 5,042,000,000 give 42.0 ms.
    run.paintMs = static_cast<double>(Field(output, "paint_ns") - spawnNs) / 1e6;
    run.frameMs = static_cast<double>(Field(output, "frame_ns") - spawnNs) / 1e6;
    run.paintHwmMb = static_cast<double>(Field(output, "paint_hwm_kb")) / 1024.0;
    run.frameHwmMb = static_cast<double>(Field(output, "frame_hwm_kb")) / 1024.0;
    return run;
}

// Pulls one figure out of each run, in run order, so that Median and Spread can work on plain
// vectors.
template <class Get>
std::vector<double> Column(const std::vector<StartUp>& runs, Get get) {
    std::vector<double> values;
    for (const StartUp& run : runs) {
        values.push_back(get(run));
    }
    return values;
}

// One table line with its cells already formatted. The goal is only text; the limit it names is
// compared separately where the rows are built.
struct Row {
    std::string name;
    std::string median;
    std::string goal;
    std::string result;
};

// The format must hold exactly one conversion for a double; text beyond 63 characters is cut off.
std::string Format(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// No value stands for a figure without a goal and prints as a dash.
std::string Verdict(std::optional<bool> met) {
    if (!met) {
        return "-";
    }
    return *met ? "met" : "missed";
}

// Goes over the rows twice, first for the widest cell of each column and then to print. The
// starting widths are the lengths of the four headings, so a column is never narrower than its
// title.
void PrintTable(const std::vector<Row>& rows) {
    std::size_t widths[4] = {4, 6, 4, 6};
    for (const Row& row : rows) {
        widths[0] = std::max(widths[0], row.name.size());
        widths[1] = std::max(widths[1], row.median.size());
        widths[2] = std::max(widths[2], row.goal.size());
        widths[3] = std::max(widths[3], row.result.size());
    }
    // The median column is right-aligned and the others left-aligned: in a column 9 wide, "30.0
    // us" gets two spaces in front.
    const auto line = [&widths](const std::string& a, const std::string& b, const std::string& c,
                                const std::string& d) {
        std::printf("| %-*s | %*s | %-*s | %-*s |\n", static_cast<int>(widths[0]), a.c_str(),
                    static_cast<int>(widths[1]), b.c_str(), static_cast<int>(widths[2]), c.c_str(),
                    static_cast<int>(widths[3]), d.c_str());
    };
    line("name", "median", "goal", "result");
    // The extra 2 covers the space on either side of a cell, which keeps the bars of this line
    // under those of the heading.
    std::printf("|%s|%s|%s|%s|\n", std::string(widths[0] + 2, '-').c_str(),
                std::string(widths[1] + 2, '-').c_str(), std::string(widths[2] + 2, '-').c_str(),
                std::string(widths[3] + 2, '-').c_str());
    for (const Row& row : rows) {
        line(row.name, row.median, row.goal, row.result);
    }
}

// Needs at least one value, since the minimum is read through the iterator without a check. Run
// sees to that by accepting only positive counts.
void Spread(const char* name, const std::vector<double>& values, const char* unit) {
    std::printf("  %-38s median %9.2f  p10 %9.2f  p90 %9.2f  min %9.2f %s  (n=%zu)\n", name,
                Median(values), Percentile(values, 0.1), Percentile(values, 0.9),
                *std::min_element(values.begin(), values.end()), unit, values.size());
}

// Counts the CPUs in this process's affinity mask, which can be fewer than those online: pinned to
// two of eight it gives 2. A mask that cannot be read gives -1.
int CpusAllowed() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) {
        return -1;
    }
    return CPU_COUNT(&set);
}

// Repaints requested by update() wait as posted events, so the painting that a click or row change
// causes happens here and not inside the handler's own timing.
void Drain() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// Searches all descendants by object name and type, so a control of that name but another class
// also counts as missing. The window keeps ownership of the result.
template <class Control>
Control* Find(QWidget& window, const char* name) {
    auto* control = window.findChild<Control*>(QString::fromLatin1(name));
    if (control == nullptr) {
        throw std::runtime_error(std::string("no control ") + name);
    }
    return control;
}

// The two table regions written as plainly as the system allows.
void PlainPositionedWrites(const std::string& path) {
    // The file must already exist, and since it is not truncated, the bytes outside the two
    // regions stay as they are.
    const int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        throw std::runtime_error("open failed");
    }
    // A short write counts as failure just like -1, and a failed first write skips the second.
    const bool written = pwrite(fd, corvane::SquadTable.data(), corvane::SquadTable.size(),
                                static_cast<off_t>(corvane::kSquadTableOffset)) ==
                             static_cast<ssize_t>(corvane::SquadTable.size()) &&
                         pwrite(fd, corvane::ScenarioTable.data(), corvane::ScenarioTable.size(),
                                static_cast<off_t>(corvane::kScenarioTableOffset)) ==
                             static_cast<ssize_t>(corvane::ScenarioTable.size());
    // close comes first in the condition so that the descriptor is released even when a write
    // failed.
    if (close(fd) != 0 || !written) {
        throw std::runtime_error("positioned write failed");
    }
}

// Removes the scratch folder however the run ends.
class ScratchFolder {
public:
    // The path should be absolute, because the destructor resolves it after moving to the root
    // folder.
    explicit ScratchFolder(std::string path) : path_(std::move(path)) {}
    // A copy would delete the folder a second time, or while the first owner still uses it.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder() {
        std::error_code ignored;
        // Run makes the scratch folder the working directory, so the process steps out of it
        // before removing it. The error_code overload reports a failed removal without throwing,
        // which matters in a destructor that may run during unwinding.
        if (chdir("/") == 0) {
            std::filesystem::remove_all(path_, ignored);
        }
    }

private:
    std::string path_;
};

// Returns 1 for bad options and 0 once the table is printed; the failures it checks for later are
// thrown.
int Run(int argc, char* argv[]) {
    int runs = 15;
    int reps = 2000;
    // Options come in pairs. A missing, zero or non-numeric value becomes 0 and leads to the usage
    // text: in "--runs 5 --reps" the second pair has no value and is refused.
    for (int k = 1; k < argc; k += 2) {
        const std::string option = argv[k];
        const int value = k + 1 < argc ? std::atoi(argv[k + 1]) : 0;
        if (option == "--runs" && value > 0) {
            runs = value;
        } else if (option == "--reps" && value > 0) {
            reps = value;
        } else {
            std::fprintf(stderr, "usage: corvanebench [--runs N] [--reps N]\n");
            return 1;
        }
    }
    // Replaces any platform the user set, for the probes as well as for the QApplication below,
    // which picks its platform when it is constructed.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);

    const char* tmp = std::getenv("TMPDIR");
    std::string pattern =
        std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/corvane-bench.XXXXXX";
    // mkdtemp overwrites the X characters in place, so it needs a writable copy with a terminating
    // zero.
    std::vector<char> folderName(pattern.begin(), pattern.end());
    folderName.push_back('\0');
    if (mkdtemp(folderName.data()) == nullptr) {
        throw std::runtime_error("cannot make a folder from " + pattern);
    }
    const std::string folder = folderName.data();
    // Declared before the application and the editor, so it is destroyed after them and the folder
    // is still there while they shut down.
    const ScratchFolder scratch(folder);
    corvane::sample::WriteSampleFolder(folder);
    // The probes get only a mode and the editor is built without a path, so the working directory
    // has to lead them to the sample data.
    if (chdir(folder.c_str()) != 0) {
        throw std::runtime_error("cannot enter " + folder);
    }
    // Qt wants a private runtime folder and says so on every start when there is none.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // A folder made here lies in the scratch folder and goes away with it. Failing to make one is
    // not an error.
    if (runtime == nullptr || *runtime == '\0') {
        const std::string own = folder + "/runtime";
        if (mkdir(own.c_str(), 0700) == 0) {
            setenv("XDG_RUNTIME_DIR", own.c_str(), 1);
        }
    }
    std::printf("sample data in %s\n", folder.c_str());
    std::printf("CPUs: %d allowed (nproc), %ld online\n", CpusAllowed(),
                sysconf(_SC_NPROCESSORS_ONLN));
    std::printf("start-up: %d runs of each window, interleaved, after one unmeasured round\n",
                runs);
    // Standard output is buffered in blocks when it is not a terminal; flushing shows these lines
    // before the long series of start-ups.
    std::fflush(stdout);

    // Start-ups first, while the sample file is as generated.
    const char* const modes[] = {"editor", "bare", "label"};
    // One discarded start of each kind brings programs and libraries into the file cache, so the
    // first measured run does not pay for that alone.
    for (const char* mode : modes) {
        RunProbe(mode);
    }
    std::vector<StartUp> startUps[3];
    for (int k = 0; k < runs; ++k) {
        // Rotate the order, so no kind always follows the same other.
        for (int step = 0; step < 3; ++step) {
            // Round 0 runs kinds 0, 1, 2, round 1 runs 1, 2, 0 and round 2 runs 2, 0, 1, so over
            // three rounds each kind takes each position once.
            const int mode = (k + step) % 3;
            startUps[mode].push_back(RunProbe(modes[mode]));
        }
    }
    // These indices follow the order of modes; changing that array means changing the three names
    // too.
    const std::vector<StartUp>& editorRuns = startUps[0];
    const std::vector<StartUp>& bareRuns = startUps[1];
    const std::vector<StartUp>& labelRuns = startUps[2];

    // QApplication keeps a reference to this count, so it must outlive the application. A count of
    // 1 keeps the benchmark's own options away from Qt.
    int argcQt = 1;
    QApplication application(argcQt, argv);
    int errors = 0;
    // Installed before the editor is made, so messages from its start-up are counted as well. The
    // sink refers to the local counter, which is declared ahead of the editor and therefore
    // outlives it.
    corvane::SetMessageSink([&errors](const QString&, const QString& text) {
        std::fprintf(stderr, "error box: %s\n", qPrintable(text));
        ++errors;
    });
    corvane::TCorvaneEditor editor;
    if (!editor.StartedUp()) {
        throw std::runtime_error("the editor did not start up in " + folder);
    }
    editor.show();
    // Handling one batch of events can post more, so several passes get the first show and paint
    // out of the way before timing starts.
    for (int k = 0; k < 20; ++k) {
        Drain();
    }

    auto* list = Find<QListWidget>(editor, "ListBox1");
    auto* plusX = Find<QPushButton>(editor, "TntButton5");
    auto* minusX = Find<QPushButton>(editor, "TntButton4");
    auto* save = Find<QPushButton>(editor, "Button9");
    const int scenarios = list->count();

    // Scenario changes, each to the next row; the repaint they cause runs untimed after.
    std::vector<double> change;
    std::vector<double> changePaint;
    // Warm-up rounds are added to the requested ones, a tenth of them but at least 50: 2000
    // repetitions give 200 + 2000 passes, of which the last 2000 are recorded, and 100 give 50 +
    // 100.
    const int warmUp = std::max(reps / 10, 50);
    for (int k = 0; k < warmUp + reps; ++k) {
        // Wraps from the last row to the first. The row has to change each time, because selecting
        // the current row again emits no signal and would time nothing.
        const int row = (list->currentRow() + 1) % scenarios;
        const Clock::time_point start = Clock::now();
        list->setCurrentRow(row);
        const double handler = MicrosSince(start);
        const Clock::time_point paintStart = Clock::now();
        Drain();
        const double paint = MicrosSince(paintStart);
        if (k >= warmUp) {
            change.push_back(handler);
            changePaint.push_back(paint);
        }
    }

    // The same changes one straight after another, nothing painted in between: what the
    // handler costs while its data stays in the caches.
    std::vector<double> changeHot;
    for (int k = 0; k < warmUp + reps; ++k) {
        const int row = (list->currentRow() + 1) % scenarios;
        const Clock::time_point start = Clock::now();
        list->setCurrentRow(row);
        const double handler = MicrosSince(start);
        if (k >= warmUp) {
            changeHot.push_back(handler);
        }
    }
    // Paints what the loop left pending, so that it does not fall into the next measurements.
    Drain();

    // Preview: back and forth on scenario 0, whose first squad lies inside the preview.
    list->setCurrentRow(0);
    Drain();
    // click() does nothing on a disabled button, so without this check the loop would report the
    // cost of an empty call.
    if (!plusX->isEnabled() || !minusX->isEnabled()) {
        throw std::runtime_error("the squad editor is disabled on scenario 0");
    }
    const int startX = editor.PosX();
    std::vector<double> preview;
    std::vector<double> previewPaint;
    for (int k = 0; k < warmUp + reps; ++k) {
        // Even passes click +X and odd ones -X, so the squad moves to and fro and does not drift
        // towards an edge.
        QAbstractButton* button = k % 2 == 0 ? plusX : minusX;
        const Clock::time_point start = Clock::now();
        button->click();
        const double handler = MicrosSince(start);
        const Clock::time_point paintStart = Clock::now();
        Drain();
        const double paint = MicrosSince(paintStart);
        if (k >= warmUp) {
            preview.push_back(handler);
            previewPaint.push_back(paint);
        }
    }
    if (editor.PosX() != startX) {
        throw std::runtime_error("the squad did not come back to its column");
    }

    // Save beside the plain writes, alternately, on the same file.
    const std::string path = (std::filesystem::path(folder) / "ATTACK.OUT").string();
    std::vector<double> saves;
    std::vector<double> writes;
    for (int k = 0; k < warmUp + reps; ++k) {
        // Each pass takes one sample of both kinds, so a slow spell of the disk or the machine
        // falls on both series alike.
        Clock::time_point start = Clock::now();
        save->click();
        const double saved = MicrosSince(start);
        start = Clock::now();
        PlainPositionedWrites(path);
        const double written = MicrosSince(start);
        if (k >= warmUp) {
            saves.push_back(saved);
            writes.push_back(written);
        }
    }
    // A handler that ran into an error may have stopped early and look fast, so one reported error
    // discards all the figures.
    if (errors != 0) {
        throw std::runtime_error("the editor reported errors");
    }

    const auto paintMs = [](const StartUp& run) { return run.paintMs; };
    const auto frameMs = [](const StartUp& run) { return run.frameMs; };
    const auto paintHwm = [](const StartUp& run) { return run.paintHwmMb; };
    const auto frameHwm = [](const StartUp& run) { return run.frameHwmMb; };
    const double editorPaint = Median(Column(editorRuns, paintMs));
    const double barePaint = Median(Column(bareRuns, paintMs));
    const double editorMemory = Median(Column(editorRuns, paintHwm));
    const double bareMemory = Median(Column(bareRuns, paintHwm));
    const double labelPaint = Median(Column(labelRuns, paintMs));
    const double labelMemory = Median(Column(labelRuns, paintHwm));
    // Divides one median by the other and does not pair single runs: 110 ms beside 100 ms gives
    // 1.10, within the goal of 1.15, while 120 ms gives 1.20 and misses it.
    const double timeRatio = editorPaint / barePaint;
    const double memoryRatio = editorMemory / bareMemory;
    const double changeMedian = Median(change);
    const double previewMedian = Median(preview);
    const double saveMedian = Median(saves);
    const double writeMedian = Median(writes);

    std::printf("\nspread\n");
    Spread("start-up to first paint, editor", Column(editorRuns, paintMs), "ms");
    Spread("start-up to first paint, bare", Column(bareRuns, paintMs), "ms");
    Spread("start-up to first paint, one label", Column(labelRuns, paintMs), "ms");
    Spread("start-up to frame painted, editor", Column(editorRuns, frameMs), "ms");
    Spread("start-up to frame painted, bare", Column(bareRuns, frameMs), "ms");
    Spread("start-up to frame painted, one label", Column(labelRuns, frameMs), "ms");
    Spread("peak memory at first paint, editor", Column(editorRuns, paintHwm), "MiB");
    Spread("peak memory at first paint, bare", Column(bareRuns, paintHwm), "MiB");
    Spread("peak memory at first paint, label", Column(labelRuns, paintHwm), "MiB");
    Spread("peak memory at frame, editor", Column(editorRuns, frameHwm), "MiB");
    Spread("peak memory at frame, bare", Column(bareRuns, frameHwm), "MiB");
    Spread("peak memory at frame, one label", Column(labelRuns, frameHwm), "MiB");
    // From here on the samples come from MicrosSince and are in microseconds; the start-up times
    // above are in milliseconds.
    Spread("scenario change (handler)", change, "us");
    Spread("repaint after a scenario change", changePaint, "us");
    Spread("scenario change, back to back", changeHot, "us");
    Spread("+X/-X click (GridDraw)", preview, "us");
    Spread("repaint after a +X/-X click", previewPaint, "us");
    Spread("Save click", saves, "us");
    Spread("two positioned writes", writes, "us");

    std::printf("\n");
    // Verdicts use the unrounded values, so a ratio of 1.1504 prints as 1.150 and is still missed.
    // Each limit stands twice, as text and as a number, and both must change together.
    PrintTable({
        {"start-up to first paint, editor", Format("%.1f ms", editorPaint), "", ""},
        {"start-up to first paint, bare window", Format("%.1f ms", barePaint), "", ""},
        {"start-up time ratio editor/bare", Format("%.3f", timeRatio), "<= 1.15",
         Verdict(timeRatio <= 1.15)},
        {"peak memory at first paint, editor", Format("%.1f MiB", editorMemory), "", ""},
        {"peak memory at first paint, bare window", Format("%.1f MiB", bareMemory), "", ""},
        {"peak memory ratio editor/bare", Format("%.3f", memoryRatio), "<= 1.15",
         Verdict(memoryRatio <= 1.15)},
        {"(reference) first paint, window with one label", Format("%.1f ms", labelPaint), "", ""},
        {"(reference) time ratio editor/one label", Format("%.3f", editorPaint / labelPaint), "",
         ""},
        {"(reference) peak memory, window with one label", Format("%.1f MiB", labelMemory), "", ""},
        {"(reference) memory ratio editor/one label", Format("%.3f", editorMemory / labelMemory),
         "", ""},
        {"scenario change (ListBox1 row)", Format("%.1f us", changeMedian), "<= 250 us",
         Verdict(changeMedian <= 250.0)},
        {"GridDraw (TntButton5/TntButton4 click)", Format("%.1f us", previewMedian), "<= 30 us",
         Verdict(previewMedian <= 30.0)},
        {"Save (Button9 click)", Format("%.1f us", saveMedian), "", ""},
        {"two positioned writes (open, pwrite x2, close)", Format("%.1f us", writeMedian), "", ""},
        {"Save ratio Save/plain writes", Format("%.3f", saveMedian / writeMedian), "",
         Verdict(std::nullopt)},
    });
    std::fflush(stdout);
    // A missed goal shows only in the table; the exit status says just that the measurements were
    // completed.
    return 0;
}

}  // namespace

// Catching here guarantees that the stack unwinds and ScratchFolder's destructor runs; an
// exception that nobody catches may end the program without it.
int main(int argc, char* argv[]) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "corvanebench: %s\n", error.what());
        return 1;
    }
}
