/*
 * Measures the editor against other programs by running them in turn on one X server, then prints
 * the medians and the ratios. StartOnce gives the start-up figures of a single run and DriveOnce
 * one median per interaction. RunAll warms the caches first, then gathers start-up pairs,
 * interaction pairs and peer pairs, in that order. The figures collect in Comparison objects,
 * whose per-interaction entries follow the order of Interactions(), and nothing goes to stdout
 * until the runs are over; progress goes to stderr.
 */
#include "comparison.h"

#include <cstddef>
#include <cstdio>

#include "figures.h"
#include "interactions.h"

namespace xbench {

namespace {

// The figures of one comparison, the editor against one other program.
struct Comparison {
    Pairs startTime;
    Pairs startMemory;
    Pairs mapTime;
    // One entry per interaction, sized up front so that AddInputs can index it and the tables can
    // match entry n with interactions[n].
    std::vector<Pairs> inputs = std::vector<Pairs>(Interactions().size());

    void AddStartUp(const StartUp& ours, const StartUp& theirs) {
        startTime.Add(ours.firstFrameMs, theirs.firstFrameMs);
        startMemory.Add(static_cast<double>(ours.hwmKb), static_cast<double>(theirs.hwmKb));
        mapTime.Add(ours.mapMs, theirs.mapMs);
    }
    void AddInputs(const std::vector<std::optional<double>>& ours,
                   const std::vector<std::optional<double>>& theirs) {
        // Both vectors need at least inputs.size() entries. DriveOnce ensures this by pushing an
        // empty optional for an interaction without a usable median instead of leaving it out, so
        // later entries keep their index.
        for (std::size_t n = 0; n < inputs.size(); ++n) {
            inputs[n].Add(ours[n], theirs[n]);
        }
    }
};

}  // namespace

StartUp StartOnce(XServer& x, const Launch& launch, const Timing& timing) {
    Session session(x, launch, timing);
    return session.Settle();
}

std::vector<std::optional<double>> DriveOnce(XServer& x, const Launch& launch, const Timing& timing,
                                             int reps) {
    Session session(x, launch, timing);
    session.Settle();
    session.Focus();
    std::vector<std::optional<double>> medians;
    for (const Interaction& interaction : Interactions()) {
        if (interaction.prepare) {
            interaction.prepare(session);
        }
        std::vector<double> times;
        // The first input of each kind warms caches and is not counted.
        for (int k = 0; k <= reps; ++k) {
            // k counts the uncounted input too, so aim sees 0 to reps, and with 8 reps an
            // interaction gets 9 inputs. Aiming stays outside Measure, so its cost is not in the
            // figure.
            if (interaction.aim) {
                interaction.aim(session, k);
            }
            const std::optional<double> ms = session.Measure([&] { interaction.input(session); });
            if (k > 0 && ms) {
                times.push_back(*ms);
            }
        }
        session.Park();
        // More than half of the counted inputs must have given a time. With 8 reps, 5 times are
        // enough (10 > 8) but 4 are not (8 > 8 fails). The strict comparison also keeps Median
        // from getting an empty list when reps is 0.
        medians.push_back(times.size() * 2 > static_cast<std::size_t>(reps)
                              ? std::optional<double>(Median(times))
                              : std::nullopt);
    }
    return medians;
}

int RunAll(const Settings& settings) {
    XServer x;
    const Launch editor{{settings.editor}, settings.dataDir, {}, settings.log};
    const Launch label{{settings.label}, "", {}, settings.log};
    const Launch listgrid{{settings.listgrid}, "", {}, settings.log};
    const Launch stock{{settings.stock}, "", {}, settings.log};
    const Launch peer{
        {settings.peer, settings.dataDir + "/ATTACK.OUT"}, settings.dataDir, {}, settings.log};
    const bool withStock = !settings.stock.empty();

    // One unmeasured run of each fills the page cache and the fontconfig cache.
    StartOnce(x, editor, settings.timing);
    // DriveOnce starts the program as well, so one call warms both start-up and input handling; a
    // single rep means two inputs of each kind.
    if (withStock) {
        DriveOnce(x, stock, settings.timing, 1);
    }
    if (settings.floors) {
        StartOnce(x, label, settings.timing);
        DriveOnce(x, listgrid, settings.timing, 1);
    }

    // Each editor run is paired with the stock window's run just after it and the floor's
    // after that: editor, stock, floor, editor, stock, floor ...
    Comparison withLabel;
    Comparison withStockWindow;
    for (int k = 0; k < settings.pairs; ++k) {
        const StartUp ours = StartOnce(x, editor, settings.timing);
        std::fprintf(stderr, "start-up pair %d: editor %.1f ms", k + 1, ours.firstFrameMs);
        if (withStock) {
            const StartUp theirs = StartOnce(x, stock, settings.timing);
            withStockWindow.AddStartUp(ours, theirs);
            std::fprintf(stderr, ", stock %.1f ms", theirs.firstFrameMs);
        }
        if (settings.floors) {
            const StartUp theirs = StartOnce(x, label, settings.timing);
            withLabel.AddStartUp(ours, theirs);
            std::fprintf(stderr, ", label %.1f ms", theirs.firstFrameMs);
        }
        std::fprintf(stderr, "\n");
    }
    for (int k = 0; k < settings.pairs; ++k) {
        // The same editor run is set against both the stock window and listgrid, so the two
        // comparisons share its figures.
        const auto ours = DriveOnce(x, editor, settings.timing, settings.reps);
        if (withStock) {
            withStockWindow.AddInputs(ours, DriveOnce(x, stock, settings.timing, settings.reps));
        }
        if (settings.floors) {
            withLabel.AddInputs(ours, DriveOnce(x, listgrid, settings.timing, settings.reps));
        }
        std::fprintf(stderr, "interaction pair %d done\n", k + 1);
    }

    // The peer gets editor starts of its own rather than those measured above, so that the two
    // runs of each pair are neighbours in time.
    Pairs peerTime;
    if (!settings.peer.empty()) {
        StartOnce(x, peer, settings.timing);
        for (int k = 0; k < settings.pairs; ++k) {
            const StartUp ours = StartOnce(x, editor, settings.timing);
            const StartUp theirs = StartOnce(x, peer, settings.timing);
            peerTime.Add(ours.firstFrameMs, theirs.firstFrameMs);
            std::fprintf(stderr, "peer pair %d: %.1f / %.1f ms\n", k + 1, ours.firstFrameMs,
                         theirs.firstFrameMs);
        }
    }

    const std::vector<Interaction>& interactions = Interactions();
    // Only a warning: the tables are still printed.
    if (settings.pairs < 15) {
        std::printf("\nfewer than 15 pairs: the ratios' spread is not to be trusted");
    }
    std::printf(
        "\n%d pairs, %d inputs of each kind a run after one unmeasured; medians of the "
        "programs' figures, median (p10-p90) of the per-pair ratios\n",
        settings.pairs, settings.reps);
    if (withStock) {
        std::printf("\nAgainst the stock window:\n\n");
        PrintHeader("stock");
        PrintRow("exec to settled first frame", withStockWindow.startTime, "ms", 1.0, 1.0);
        // The memory figures are in kB and the factor turns them into MiB, so 51200 is shown as
        // 50.
        PrintRow("VmHWM of the settled window", withStockWindow.startMemory, "MiB", 1.0 / 1024,
                 1.0);
        for (std::size_t n = 0; n < interactions.size(); ++n) {
            PrintRow(interactions[n].title, withStockWindow.inputs[n], "ms", 1.0,
                     interactions[n].stockGoal);
        }
        std::printf("\nexec to MapNotify: editor %.2f ms, stock %.2f ms (ratio %s)\n",
                    Median(withStockWindow.mapTime.subject), Median(withStockWindow.mapTime.floor),
                    FormatRatio(withStockWindow.mapTime).c_str());
    }
    if (settings.floors) {
        std::printf("\nAgainst the floors:\n\n");
        PrintHeader("floor");
        PrintRow("exec to settled first frame (label)", withLabel.startTime, "ms", 1.0, 1.15);
        PrintRow("VmHWM of the settled window (label)", withLabel.startMemory, "MiB", 1.0 / 1024,
                 1.08);
        for (std::size_t n = 0; n < interactions.size(); ++n) {
            // The named string keeps the text alive while PrintRow reads it through c_str().
            const std::string figure = std::string(interactions[n].title) + " (list+grid)";
            PrintRow(figure.c_str(), withLabel.inputs[n], "ms", 1.0, interactions[n].goal);
        }
        std::printf("\nexec to MapNotify: editor %.2f ms, label %.2f ms (ratio %s)\n",
                    Median(withLabel.mapTime.subject), Median(withLabel.mapTime.floor),
                    FormatRatio(withLabel.mapTime).c_str());
    }
    if (!settings.peer.empty()) {
        std::printf("\nAgainst a hex editor:\n\n");
        PrintHeader("peer");
        // Keeps what follows the last slash: "/usr/bin/foo" gives "foo". Without a slash rfind
        // returns npos, adding 1 wraps to 0, and the whole string is kept.
        const std::string name = settings.peer.substr(settings.peer.rfind('/') + 1);
        const std::string figure = "exec to settled first frame (" + name + ")";
        PrintRow(figure.c_str(), peerTime, "ms", 1.0, 0.15);
    }
    // The status does not depend on the ratios printed above. An exception from a run is not
    // caught here and leaves RunAll before any table is printed.
    return 0;
}

}  // namespace xbench
