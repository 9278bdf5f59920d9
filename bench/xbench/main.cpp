// Measures programs from outside, on the X server named by DISPLAY, as a user waits for
// them: from exec to the first frame on screen that equals the settled window, the peak
// memory of the settled process, and from a synthetic key press or click (XTEST) to the
// last damage that reaches the screen.
//
//   xbench run --editor PROG --label PROG --listgrid PROG --stock PROG --data DIR
//              [--peer PROG|--no-peer] [--no-floors] [--pairs N] [--reps N] [--quiet-ms N]
//              [--settle-ms N]
//       the whole comparison: editor beside the stock window and its floor programs in
//       alternation, one ratio per pair, median and p10-p90 of the ratios, as a table
//   xbench startup [--dir DIR] [--settle-ms N] [--mappings] -- PROG ARGS...
//       one start-up: prints its figures as name=value (and the settled process's resident
//       memory by mapping)
//   xbench drive [--dir DIR] [--reps N] [--only KIND] [--rects] [--hook-settled CMD]
//                [--hook-before CMD] [--hook-after CMD] -- PROG ARGS...
//       one start-up and then the interactions (KIND: down, cell, arrow, squad; startup for none,
//       all for every one); the hooks
//       run through /bin/sh with XBENCH_PID and XBENCH_KIND set, so a profiler can be
//       told to count only the interactions; --rects prints the damage rectangles of
//       the first measured input of each kind
//   xbench shots OUTDIR [--dir DIR] -- PROG ARGS...
//       the settled window, the window after one edit of each kind and each drop-down
//       list open, as PNG files
//
// Every program runs with QT_QPA_PLATFORM=xcb and its output sent to /dev/null (or to the
// file named by --log). No window manager is needed: the programs' top-level windows are
// children of the root window.

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "basics.h"
#include "comparison.h"
#include "figures.h"
#include "interactions.h"
#include "png.h"
#include "session.h"
#include "xserver.h"

namespace xbench {

namespace {

struct CommandLine {
    std::vector<std::string> words;
    std::vector<std::string> program;  // after --

    CommandLine(int argc, char** argv) {
        bool rest = false;
        for (int k = 2; k < argc; ++k) {
            if (!rest && std::strcmp(argv[k], "--") == 0) {
                rest = true;
            } else {
                (rest ? program : words).emplace_back(argv[k]);
            }
        }
    }

    std::optional<std::string> Take(const std::string& name) {
        for (std::size_t k = 0; k < words.size(); ++k) {
            if (words[k] == name) {
                if (k + 1 >= words.size()) {
                    Fail(name + " needs a value");
                }
                std::string value = words[k + 1];
                words.erase(words.begin() + static_cast<std::ptrdiff_t>(k),
                            words.begin() + static_cast<std::ptrdiff_t>(k + 2));
                return value;
            }
        }
        return std::nullopt;
    }
    bool Flag(const std::string& name) {
        const auto at = std::find(words.begin(), words.end(), name);
        if (at == words.end()) {
            return false;
        }
        words.erase(at);
        return true;
    }
    int Number(const std::string& name, int fallback) {
        const std::optional<std::string> value = Take(name);
        return value ? std::stoi(*value) : fallback;
    }
    void TakeTiming(Timing& timing) {
        timing.settleMs = Number("--settle-ms", static_cast<int>(timing.settleMs));
        timing.quietMs = Number("--quiet-ms", static_cast<int>(timing.quietMs));
        timing.firstMs = Number("--first-ms", static_cast<int>(timing.firstMs));
        timing.mapMs = Number("--map-ms", static_cast<int>(timing.mapMs));
    }
    Launch TakeLaunch() {
        if (program.empty()) {
            Fail("no program given after --");
        }
        Launch launch;
        launch.argv = program;
        launch.dir = Take("--dir").value_or("");
        launch.log = Take("--log").value_or("/dev/null");
        return launch;
    }
    void Done() {
        if (!words.empty()) {
            Fail("unknown argument " + words.front());
        }
    }
};

std::string FindPeer() {
    for (const char* candidate : {"/usr/bin/ghex", "/usr/bin/okteta"}) {
        if (access(candidate, X_OK) == 0) {
            return candidate;
        }
    }
    return {};
}

void RunHook(const std::optional<std::string>& command, pid_t pid, const char* kind) {
    if (!command) {
        return;
    }
    setenv("XBENCH_PID", std::to_string(pid).c_str(), 1);
    setenv("XBENCH_KIND", kind, 1);
    if (std::system(command->c_str()) != 0) {
        std::fprintf(stderr, "hook failed: %s\n", command->c_str());
    }
}

int Drive(CommandLine& line) {
    Timing timing;
    line.TakeTiming(timing);
    const int reps = line.Number("--reps", 8);
    const std::optional<std::string> only = line.Take("--only");
    const std::optional<std::string> settledHook = line.Take("--hook-settled");
    const std::optional<std::string> beforeHook = line.Take("--hook-before");
    const std::optional<std::string> afterHook = line.Take("--hook-after");
    const bool rects = line.Flag("--rects");
    // --only startup: the start-up alone; --only all: every kind.
    if (only && *only != "startup" && *only != "all") {
        FindInteraction(*only);
    }
    const Launch launch = line.TakeLaunch();
    line.Done();
    XServer x;
    Session session(x, launch, timing);
    const StartUp& started = session.Settle();
    std::printf("first_frame_ms=%.2f hwm_kb=%ld\n", started.firstFrameMs, started.hwmKb);
    RunHook(settledHook, session.Pid(), "startup");
    session.Focus();
    for (const Interaction& interaction : Interactions()) {
        if (only && *only != "all" && *only != interaction.kind) {
            continue;
        }
        if (interaction.prepare) {
            interaction.prepare(session);
        }
        std::vector<double> times;
        std::vector<double> damages;
        for (int k = 0; k <= reps; ++k) {
            if (interaction.aim) {
                interaction.aim(session, k);
            }
            // The hooks go round the measured inputs only, not the pointer's moves.
            if (k == 1) {
                RunHook(beforeHook, session.Pid(), interaction.kind);
            }
            session.LogRects(rects && k == 1);
            const std::optional<double> ms = session.Measure([&] { interaction.input(session); });
            if (k > 0 && ms) {
                times.push_back(*ms);
                damages.push_back(session.MeasuredDamages());
            }
        }
        RunHook(afterHook, session.Pid(), interaction.kind);
        session.Park();
        std::printf("%s_ms=%.3f damages=%.0f (%zu of %d inputs drew)\n", interaction.kind,
                    Median(times), Median(damages), times.size(), reps);
    }
    return 0;
}

int Shots(CommandLine& line) {
    if (line.words.empty()) {
        Fail("shots needs a folder");
    }
    const std::string folder = line.words.front();
    line.words.erase(line.words.begin());
    Timing timing;
    line.TakeTiming(timing);
    const Launch launch = line.TakeLaunch();
    line.Done();
    XServer x;
    Session session(x, launch, timing);
    session.Settle();
    WritePng(session.SettledPicture(), folder + "/settled.png");
    session.Focus();
    for (const Interaction& interaction : Interactions()) {
        if (interaction.prepare) {
            interaction.prepare(session);
        }
        if (interaction.aim) {
            interaction.aim(session, 0);
        }
        if (!session.Measure([&] { interaction.input(session); })) {
            std::fprintf(stderr, "%s: the window did not change\n", interaction.kind);
        }
        session.Park();
        WritePng(session.Grab(), folder + "/" + interaction.kind + ".png");
    }
    // Each drop-down list opened by a click on its box, with the screen below the window
    // where the open list reaches, then closed with Escape. A list that is hidden shows as
    // the window alone.
    for (const auto& [name, left, top] : DropDowns()) {
        session.PointAt(left + 8, top + 10);
        session.Measure([&session] { session.Click(); });
        WritePng(session.GrabScreen(session.Width(), session.Height() + 180),
                 folder + "/open-" + name + ".png");
        session.Measure([&session] { session.Key(kKeyEscape); });
        session.Park();
    }
    return 0;
}

int Usage() {
    std::fprintf(
        stderr,
        "usage: xbench run --editor PROG --label PROG --listgrid PROG --stock PROG\n"
        "                  --data DIR [--peer PROG|--no-peer] [--no-floors]\n"
        "                  [--pairs N] [--reps N] [--log FILE]\n"
        "                  [--settle-ms N] [--quiet-ms N]\n"
        "       xbench startup [--dir DIR] [--settle-ms N] [--mappings] -- PROG ARGS...\n"
        "       xbench drive [--dir DIR] [--reps N] [--only KIND] [--rects] [--hook-settled CMD]\n"
        "                    [--hook-before CMD] [--hook-after CMD] -- PROG ARGS...\n"
        "       xbench shots OUTDIR [--dir DIR] -- PROG ARGS...\n");
    return 2;
}

}  // namespace

int Main(int argc, char** argv) {
    if (argc < 2) {
        return Usage();
    }
    try {
        const std::string mode = argv[1];
        CommandLine line(argc, argv);
        if (mode == "run") {
            Settings settings;
            settings.editor = line.Take("--editor").value_or("");
            settings.label = line.Take("--label").value_or("");
            settings.listgrid = line.Take("--listgrid").value_or("");
            settings.stock = line.Take("--stock").value_or("");
            settings.floors = !line.Flag("--no-floors");
            settings.dataDir = line.Take("--data").value_or("");
            const std::optional<std::string> peer = line.Take("--peer");
            settings.peer = line.Flag("--no-peer") ? "" : peer.value_or(FindPeer());
            settings.pairs = line.Number("--pairs", settings.pairs);
            settings.reps = line.Number("--reps", settings.reps);
            settings.log = line.Take("--log").value_or(settings.log);
            line.TakeTiming(settings.timing);
            line.Done();
            const bool floorsGiven = !settings.label.empty() && !settings.listgrid.empty();
            if (settings.editor.empty() || settings.dataDir.empty() ||
                (settings.floors && !floorsGiven) || (!settings.floors && settings.stock.empty())) {
                return Usage();
            }
            return RunAll(settings);
        }
        if (mode == "startup") {
            const bool mappings = line.Flag("--mappings");
            Timing timing;
            line.TakeTiming(timing);
            const Launch launch = line.TakeLaunch();
            line.Done();
            XServer x;
            Session session(x, launch, timing);
            const StartUp s = session.Settle();
            std::printf(
                "map_ms=%.2f first_frame_ms=%.2f last_damage_ms=%.2f hwm_kb=%ld damages=%d "
                "grabs=%d\n",
                s.mapMs, s.firstFrameMs, s.lastDamageMs, s.hwmKb, s.damages, s.grabs);
            if (mappings) {
                for (const auto& [kb, name] : session.SettledMappings()) {
                    if (kb > 0) {
                        std::printf("%8ld kB  %s\n", kb, name.c_str());
                    }
                }
            }
            return 0;
        }
        if (mode == "drive") {
            return Drive(line);
        }
        if (mode == "shots") {
            return Shots(line);
        }
        return Usage();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "xbench: %s\n", error.what());
        return 1;
    }
}

}  // namespace xbench

int main(int argc, char** argv) {
    return xbench::Main(argc, argv);
}
