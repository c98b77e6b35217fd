// The overlay's follow loop: one pass over a made-up window list of 40
// windows with 6 table windows (snapshot, titles matched, tracker commands
// computed, live tables already read), and the X11 source's snapshot of 40
// real windows on a private Xvfb with openbox (skipped without them).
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

class ListedWindows : public overlay::source::WindowSource {
public:
    std::vector<overlay::source::WindowInfo> snapshot() override { return windows; }
    bool reads_titles() override { return true; }
    std::vector<overlay::source::WindowInfo> windows;
};

class Ignored : public overlay::windows::Windows {
public:
    void apply(const std::vector<overlay::tracker::Command>& commands, const overlay::windows::WindowKnown&) override {
        benchmark::DoNotOptimize(commands.size());
    }
    std::vector<overlay::tables::OpenTable> open_tables() const override { return {}; }
};

fs::path fresh_folder(std::string_view name) {
    fs::path folder = fs::temp_directory_path() / fmt::format("tarsk-bench-{}-{}", name, ::getpid());
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

const char* const table_names[] = {"Kepler", "Halley", "Encke", "Biela", "Faye", "Tuttle"};

void BM_follow_pass_40_windows_6_tables(benchmark::State& state) {
    const fs::path root = fresh_folder("follow");
    fs::create_directories(root / "hands");
    for (int i = 0; i < 6; ++i)
        std::ofstream(root / "hands" / fmt::format("{}.txt", table_names[i]))
            << overlay::testing::cash_hand(static_cast<std::uint64_t>(i + 1), table_names[i]);
    app::SharedState shared;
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
        window.bounds = {static_cast<double>(i * 37 % 1200), static_cast<double>(i * 53 % 700), 640, 480};
        if (i % 7 == 3 && i / 7 < 6) {
            window.site = sites::SiteId::pokerstars;
            window.title = fmt::format("{} - $0.05/$0.10 USD - No Limit Hold'em - Logged In as anna", table_names[i / 7]);
        }
        source->windows.push_back(window);
    }
    overlay::Services services;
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
    if (following.tracker().following() != 6)
        state.SkipWithError("the six tables were not matched");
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
    auto previous = overlay::platform::install_processes(std::make_shared<platform::ProcProcesses>());
    auto clients = std::make_shared<overlay::source::SharedClients>();
    clients->clients.clients = {{sites::SiteId::pokerstars, fs::read_symlink("/proc/self/exe").parent_path()}};
    {
        platform::testing::WindowMaker maker(server.display);
        for (int i = 0; i < 40; ++i)
            maker.make(20 * i, 15 * i, 640, 441, fmt::format("{} {} - $0.05/$0.10 USD", table_names[i % 6], i),
                       i % 5 == 0 ? std::optional(static_cast<std::uint32_t>(::getpid())) : std::nullopt);
        maker.sync();
        auto source = platform::X11Source::open(clients, [] {}, server.display.c_str());
        std::size_t listed = 0;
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
