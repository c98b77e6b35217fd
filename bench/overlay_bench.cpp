// The overlay's follow loop: one pass over a made-up window list of 40
// windows with 6 table windows (snapshot, titles matched, tracker commands
// computed, live tables already read), and the X11 source's snapshot of 40
// real windows on a private Xvfb with openbox (skipped without them), and the
// overlay registry's share of a pass in which six followed tables move.
#include <filesystem>
#include <fstream>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "overlay/following.hpp"
#include "overlay/hand_files.hpp"
#include "platform/proc_processes.hpp"
#include "platform/x11_windows.hpp"
#include "platform/x_server.hpp"
#include "settings/settings_store.hpp"

namespace {

namespace fs = std::filesystem;

// A source whose list the benchmark edits directly. snapshot() returns a copy of the list, so a
// change to a window shows up at the next pass.
class ListedWindows : public overlay::source::WindowSource {
public:
    std::vector<overlay::source::WindowInfo> snapshot() override { return windows; }
    bool reads_titles() override { return true; }
    std::vector<overlay::source::WindowInfo> windows;
};

// Takes the commands of a pass and drops them, so no overlay work is timed. DoNotOptimize() keeps
// the command list in use, and open_tables() reports that nothing is open.
class Ignored : public overlay::windows::Windows {
public:
    void apply(const std::vector<overlay::tracker::Command>& commands, const overlay::windows::WindowKnown&) override {
        benchmark::DoNotOptimize(commands.size());
    }
    std::vector<overlay::tables::OpenTable> open_tables() const override { return {}; }
};

// Starts empty even if a process with the same id left files there. The caller removes it.
fs::path fresh_folder(std::string_view name) {
    fs::path folder = fs::temp_directory_path() / fmt::format("tarsk-bench-{}-{}", name, ::getpid());
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// The follow benchmark puts the same name into a table's hand file and its window title, which is
// what lets the two be matched.
const char* const table_names[] = {"Kepler", "Halley", "Encke", "Biela", "Faye", "Tuttle"};

void BM_follow_pass_40_windows_6_tables(benchmark::State& state) {
    const fs::path root = fresh_folder("follow");
    fs::create_directories(root / "hands");
    // One file with one hand for each table, numbered 1 to 6. They are written before the first
    // pass, which reads them.
    for (int i = 0; i < 6; ++i)
        std::ofstream(root / "hands" / fmt::format("{}.txt", table_names[i]))
            << overlay::testing::cash_hand(static_cast<std::uint64_t>(i + 1), table_names[i]);
    runtime::SharedState shared;
    auto store = std::shared_ptr<settings::SettingsStore>(
        settings::SettingsStore::open_sharing(root / "config", std::make_shared<std::atomic<bool>>(false)));
    (void)store->change([](settings::Settings& s) {
        s.screen_names = {"anna"};
        s.overlay.pokerstars_testing = true;
    });
    shared.manage(store);

    auto source = std::make_shared<ListedWindows>();
    for (std::uint64_t i = 0; i < 40; ++i) {
        overlay::source::WindowInfo window;
        window.number = 1000 + i;
        window.on_screen = true;
        // The multiplications scatter the windows over the screen without a random generator, so
        // each run has the same layout. Window 33, for example, lands at x = 1221 % 1200 = 21 and
        // y = 1749 % 700 = 349.
        window.bounds = {static_cast<double>(i * 37 % 1200), static_cast<double>(i * 53 % 700), 640, 480};
        // Picks windows 3, 10, 17, 24, 31 and 38, for which i / 7 runs from 0 to 5 and indexes the
        // table names. The second test keeps that index in range if the list grows. The other 34
        // windows get no site and no title.
        if (i % 7 == 3 && i / 7 < 6) {
            window.site = sites::SiteId::pokerstars;
            window.title = fmt::format("{} - $0.05/$0.10 USD - No Limit Hold'em - Logged In as anna", table_names[i / 7]);
        }
        source->windows.push_back(window);
    }
    overlay::Services services;
    // The factory has to hand over a source of its own, while the benchmark must still reach the
    // list to move a window. The wrapper therefore holds a shared pointer to the one ListedWindows
    // and forwards to it.
    services.make_source = [source](auto, auto) {
        struct Borrowed : overlay::source::WindowSource {
            std::shared_ptr<ListedWindows> inner;
            std::vector<overlay::source::WindowInfo> snapshot() override { return inner->snapshot(); }
            bool reads_titles() override { return true; }
        };
        auto borrowed = std::make_unique<Borrowed>();
        borrowed->inner = source;
        return borrowed;
    };
    services.windows = std::make_shared<Ignored>();
    services.hud_folders = [&](const settings::Settings&) { return std::vector<fs::path>{root / "hands"}; };
    overlay::Following following(shared, services, std::make_shared<overlay::Wakes>(),
                                 std::make_shared<std::atomic<bool>>(false));
    following.pass({});  // the first pass reads the tables and opens the overlays
    // Without this check a failed match would be timed as a pass with little to do. There is no
    // return here, so the folder is still removed below.
    if (following.tracker().following() != 6)
        state.SkipWithError("the six tables were not matched");
    // Index 3 is the first table window. Its x goes 1, 0, 1, 0 and so on, so it differs from the
    // pass before every time and never drifts.
    std::size_t moved = 0;
    for (auto _ : state) {
        // One table window moves on every pass, so the tracker has work.
        source->windows[3].bounds.x = static_cast<double>(++moved % 2);
        following.pass({});
    }
    fs::remove_all(root);
}
BENCHMARK(BM_follow_pass_40_windows_6_tables)->Unit(benchmark::kMicrosecond);

void BM_x11_snapshot_40_windows(benchmark::State& state) {
    platform::testing::XServer server(true);
    if (!server.missing.empty()) {
        state.SkipWithError(server.missing.c_str());
        return;
    }
    // The process lookup is shared by the whole program, so the one in place before is kept and
    // put back at the end for the benchmarks that follow.
    auto previous = overlay::platform::install_processes(std::make_shared<platform::ProcProcesses>());
    auto clients = std::make_shared<overlay::source::SharedClients>();
    // The client folder is the one this benchmark's own executable lies in, so a window that
    // carries this process id belongs to a program in that folder.
    clients->clients.clients = {{sites::SiteId::pokerstars, fs::read_symlink("/proc/self/exe").parent_path()}};
    {
        // The maker and the source live in this inner block, so both are destroyed before the old
        // process lookup is restored.
        platform::testing::WindowMaker maker(server.display);
        // Every fifth window, 8 of the 40, carries this process id, and the others carry none. The
        // number in the title keeps titles distinct when the six names repeat.
        for (int i = 0; i < 40; ++i)
            maker.make(20 * i, 15 * i, 640, 441, fmt::format("{} {} - $0.05/$0.10 USD", table_names[i % 6], i),
                       i % 5 == 0 ? std::optional(static_cast<std::uint32_t>(::getpid())) : std::nullopt);
        maker.sync();
        auto source = platform::X11Source::open(clients, [] {}, server.display.c_str());
        std::size_t listed = 0;
        // New windows reach the list with a delay, so this polls, untimed, until all 40 are
        // listed. It gives up after 100 tries, which is about two seconds of sleep.
        for (int i = 0; i < 100 && listed < 40; ++i) {
            listed = source->snapshot().size();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (listed < 40)
            state.SkipWithError("the 40 windows did not appear");
        for (auto _ : state)
            benchmark::DoNotOptimize(source->snapshot());
    }
    overlay::platform::install_processes(previous);
}
BENCHMARK(BM_x11_snapshot_40_windows)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// Counts the requests that the window toolkit would run on the main thread.
class CountedWindows : public overlay::windows::OverlayWindows {
public:
    // The callback is dropped without being called; building only counts as one request and
    // succeeds.
    std::expected<void, std::string> build(const std::string&, overlay::geometry::Rect, std::uint64_t,
                                           std::function<void(std::uint64_t)>) override {
        return ask();
    }
    // Answers yes for any label and is not counted, since only the calls that go through ask()
    // are.
    bool exists(const std::string&) override { return true; }
    std::expected<void, std::string> move(const std::string&, overlay::geometry::Rect) override { return ask(); }
    std::expected<void, std::string> show(const std::string&) override { return ask(); }
    std::expected<void, std::string> hide(const std::string&) override { return ask(); }
    std::expected<void, std::string> ignore_mouse(const std::string&, bool) override { return ask(); }
    std::expected<void, std::string> surface(const std::string&, std::vector<overlay::windows::PanelRect>,
                                             std::vector<overlay::windows::PanelRect>) override {
        return ask();
    }
    std::expected<void, std::string> take_keyboard(const std::string&, bool) override { return ask(); }
    std::expected<void, std::string> close(const std::string&) override { return ask(); }
    std::expected<void, std::string> emit(const std::string&, std::string_view, std::string) override { return ask(); }

    // The one place where requests are counted. It reports success each time, so the registry
    // never takes an error path.
    std::expected<void, std::string> ask() {
        ++asked;
        return {};
    }
    std::size_t asked = 0;
};

}  // namespace

// A follow pass in which six followed tables all move and change what
// covers them: the registry's work on the follow loop's thread, and how many
// short requests it leaves for the main thread (counter "main_tasks").
static void BM_overlays_pass_6_moving_tables(benchmark::State& state) {
    auto windows = std::make_shared<CountedWindows>();
    overlay::windows::Overlays overlays(windows, nullptr);
    std::vector<overlay::tracker::Command> opened;
    for (std::uint32_t n = 1; n <= 6; ++n) {
        overlay::tables::LiveTable table;
        table.table = fmt::format("Table {}", n);
        table.seats = {{"anna", 1}, {"bob", 2}, {"cy", 3}, {"dee", 4}, {"ed", 5}, {"flo", 6}};
        // The table's number n is used again in the move and cover commands below, which is how
        // they reach the overlay opened here.
        opened.push_back(overlay::tracker::Command::open(table, {100.0 * n, 50, 800, 552}, n, 700 + n));
    }
    overlays.apply(opened, {});
    // Each overlay gets seven equal panel rectangles under its label, overlay-1 to overlay-6. The
    // labels must fit the ones the registry gives to tables 1 to 6.
    for (std::uint32_t n = 1; n <= 6; ++n)
        overlays.panels_laid_out(fmt::format("overlay-{}", n), std::vector<overlay::windows::PanelRect>(7, {10, 10, 160, 57}));
    double x = 0;
    // Taken after opening and layout, so their requests stay out of the counter.
    std::size_t before = windows->asked;
    for (auto _ : state) {
        // x grows on each pass, so no table is ever told to move to where it already is. On the
        // first pass table 1 moves to x = 101 and its cover starts at 401, inside the table's 800
        // by 552 area.
        x += 1;
        std::vector<overlay::tracker::Command> pass;
        for (std::uint32_t n = 1; n <= 6; ++n) {
            pass.push_back(overlay::tracker::Command::move({100.0 * n + x, 50, 800, 552}, n));
            pass.push_back(overlay::tracker::Command::cover({{100.0 * n + x + 300, 200, 300, 200}}, n));
        }
        overlays.apply(pass, {});
    }
    // The mean for one pass: 12,000 requests over 1,000 passes would show as 12.
    state.counters["main_tasks"] =
        benchmark::Counter(static_cast<double>(windows->asked - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_overlays_pass_6_moving_tables)->Unit(benchmark::kMicrosecond);
