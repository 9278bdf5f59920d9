// The undo history's cost, measured in the model alone (no window, no display): the heap
// that 10,000 steps of formation cell toggles and list choices hold, and the time of each
// single undo and redo over them. Also the same for squad-number choices, whose every step
// commits and so keeps records. Run by hand; not part of the tests:
//
//   cmake --build build --target history_bench && build/bench/history_bench

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "model/editingsession.h"
#include "samplegen.h"

namespace {

using namespace corvane;
using Clock = std::chrono::steady_clock;

constexpr int kSteps = 10000;

std::size_t HeapInUse() {
    return mallinfo2().uordblks;
}

struct Times {
    double median;
    double p99;
    double max;
};

Times Summary(std::vector<double> micros) {
    std::sort(micros.begin(), micros.end());
    return {micros[micros.size() / 2], micros[micros.size() * 99 / 100], micros.back()};
}

// Makes kSteps steps with step(k), then undoes and redoes each of them one at a time.
void Measure(const char* name, const std::string& folder,
             const std::function<void(EditingSession&, int)>& step) {
    EditingSession session;
    session.Start(folder);
    const std::size_t before = HeapInUse();
    for (int k = 0; k < kSteps; ++k) {
        step(session, k);
    }
    const std::size_t held = HeapInUse() - before;
    const std::size_t steps = session.Steps().StepCount();

    std::vector<double> undo;
    std::vector<double> redo;
    for (std::size_t k = 0; k < steps; ++k) {
        const auto start = Clock::now();
        session.Undo();
        undo.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    for (std::size_t k = 0; k < steps; ++k) {
        const auto start = Clock::now();
        session.Redo();
        redo.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    const Times u = Summary(undo);
    const Times r = Summary(redo);
    std::printf(
        "%-32s %6zu steps  %8.2f MiB  %6.0f B/step   undo us: median %.2f p99 %.2f max %.1f"
        "   redo us: median %.2f p99 %.2f max %.1f\n",
        name, steps, static_cast<double>(held) / (1024.0 * 1024.0),
        static_cast<double>(held) / static_cast<double>(steps), u.median, u.p99, u.max, r.median,
        r.p99, r.max);
}

}  // namespace

int main() {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("corvane-history-bench-" + std::to_string(getpid()));
    sample::WriteSampleFolder(folder.string());
    const std::string data = folder.string();

    // Alternately a cell of the formation and the next map in the map list.
    Measure("cell toggles and list choices", data, [](EditingSession& session, int k) {
        if (k % 2 == 0) {
            session.ToggleCell(k / 2 % 5, k / 10 % 5);
        } else {
            const std::uint32_t map = session.Shown(ScenarioField::Map);
            session.Choose(ScenarioField::Map, (map + 1) % 126);
        }
    });
    // A scenario shown now and then between the edits: each commit adds records to a step.
    Measure("the same, another scenario each 10", data, [](EditingSession& session, int k) {
        if (k % 10 == 9) {
            session.ChooseScenario(k / 10 % kEditableScenarioCount);
        }
        if (k % 2 == 0) {
            session.ToggleCell(k / 2 % 5, k / 10 % 5);
        } else {
            const std::uint32_t map = session.Shown(ScenarioField::Map);
            session.Choose(ScenarioField::Map, (map + 1) % 126);
        }
    });
    // Every step commits: a squad number chosen for the first slot.
    Measure("squad-number choices", data, [](EditingSession& session, int k) {
        session.Choose(ScenarioField::FirstSquad, static_cast<std::uint32_t>(1 + k % 700));
    });
    std::filesystem::remove_all(folder);
    return 0;
}
