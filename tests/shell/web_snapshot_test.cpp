// Photographs of a web view on a private Xvfb: a page of coloured boxes is
// photographed by rectangles, and each picture must hold the boxes' colours
// where the rectangle puts them, at the right size, scaled down when a
// widest size is asked for. Both ways the engine draws are tried: on the
// processor (the policy of a machine without a graphics processor) and
// through its compositor; and the screen's pixels read back, as under a
// compositor with a graphics processor (on the processor here: without one,
// the compositor's window stays blank on the screen). Each view runs in a child process of its own, as
// GTK's start-up keeps memory to the end of the process: this binary run
// afresh (a fork would inherit the state other tests left in GLib, and a
// death test's pipe is held open by the engine's helper processes).
#include <gtest/gtest.h>

#include <gtk/gtk.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <webkit2/webkit2.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/x_server.hpp"
#include "shell/web_snapshot.hpp"

namespace {

using platform::testing::XServer;

// A red box 100 × 60 at (40, 30) and a blue one beside it, on white.
constexpr const char* page =
    "<!doctype html><body style='margin:0;background:#fff'>"
    "<div style='position:absolute;left:40px;top:30px;width:100px;height:60px;background:#f00'></div>"
    "<div style='position:absolute;left:140px;top:30px;width:100px;height:60px;background:#00f'></div>"
    "</body>";

enum class Colour { red, blue, white };

struct Spot {
    double x, y;  // a fraction of the picture's width and height
    Colour colour;
};

struct Case {
    const char* name;
    runtime::PageArea area;
    std::optional<double> widest;
    std::size_t width, height;
    std::vector<Spot> spots;
};

const std::vector<Case>& cases() {
    static const std::vector<Case> all = {
        {"the red box exactly", {40, 30, 100, 60}, std::nullopt, 100, 60,
         {{0.02, 0.03, Colour::red}, {0.98, 0.97, Colour::red}, {0.5, 0.5, Colour::red}}},
        {"half of each box", {90, 30, 100, 60}, std::nullopt, 100, 60,
         {{0.1, 0.5, Colour::red}, {0.45, 0.5, Colour::red}, {0.55, 0.5, Colour::blue}, {0.9, 0.5, Colour::blue}}},
        {"the page around the red box", {30, 20, 60, 80}, std::nullopt, 60, 80,
         {{0.05, 0.5, Colour::white}, {0.5, 0.05, Colour::white}, {0.5, 0.5, Colour::red}}},
        {"both boxes scaled to half", {40, 30, 200, 60}, 100.0, 100, 30,
         {{0.1, 0.5, Colour::red}, {0.4, 0.5, Colour::red}, {0.6, 0.5, Colour::blue}, {0.9, 0.5, Colour::blue}}},
        {"a widest size above the width changes nothing", {140, 30, 100, 60}, 1280.0, 100, 60,
         {{0.05, 0.05, Colour::blue}, {0.95, 0.95, Colour::blue}}},
    };
    return all;
}

// The colour of a premultiplied BGRA pixel, roughly: scaling blends edges.
std::optional<Colour> colour_at(const runtime::Photo& photo, double fx, double fy) {
    const auto x = static_cast<std::size_t>(fx * static_cast<double>(photo.width));
    const auto y = static_cast<std::size_t>(fy * static_cast<double>(photo.height));
    const std::uint8_t* p = photo.pixels.data() + y * photo.stride + x * 4;
    const int blue = p[0], green = p[1], red = p[2];
    if (red > 220 && green < 40 && blue < 40)
        return Colour::red;
    if (blue > 220 && green < 40 && red < 40)
        return Colour::blue;
    if (red > 220 && green > 220 && blue > 220)
        return Colour::white;
    return std::nullopt;
}

const char* name_of(std::optional<Colour> colour) {
    if (!colour)
        return "another colour";
    switch (*colour) {
        case Colour::red: return "red";
        case Colour::blue: return "blue";
        case Colour::white: return "white";
    }
    return "?";
}

enum class Way { processor, compositor, screen };

class WebSnapshot : public ::testing::TestWithParam<Way> {
public:
    static void SetUpTestSuite() { server_ = new XServer(false); }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }

    void SetUp() override {
        if (!server_->missing.empty())
            GTEST_SKIP() << server_->missing << ": photographs are not tried";
    }

    static void settle(std::chrono::milliseconds time) {
        const auto end = std::chrono::steady_clock::now() + time;
        while (std::chrono::steady_clock::now() < end) {
            while (gtk_events_pending())
                gtk_main_iteration_do(FALSE);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    // The photograph of `area`, waiting up to ten seconds for its answer.
    static std::optional<runtime::Photo> photograph(WebKitWebView* view, runtime::PageArea area,
                                                    std::optional<double> widest, Way way = Way::processor) {
        if (way == Way::screen) {
            settle(std::chrono::milliseconds(50));
            return shell::photograph_screen(view, area, widest);
        }
        bool answered = false;
        std::optional<runtime::Photo> taken;
        shell::photograph(view, area, widest, [&](std::optional<runtime::Photo> photo) {
            taken = std::move(photo);
            answered = true;
        });
        for (int i = 0; i < 2000 && !answered; ++i)
            settle(std::chrono::milliseconds(5));
        return taken;
    }

    // A shown window with the page, once the page has drawn its red box.
    static WebKitWebView* shown_page(bool on_the_processor) {
        WebKitSettings* settings = webkit_settings_new();
        if (on_the_processor)
            webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
        auto* view = WEBKIT_WEB_VIEW(webkit_web_view_new_with_settings(settings));
        g_object_unref(settings);
        GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        gtk_window_set_default_size(GTK_WINDOW(window), 400, 300);
        gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
        gtk_widget_show_all(window);
        webkit_web_view_load_html(view, page, "about:blank");
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            settle(std::chrono::milliseconds(100));
            if (auto photo = photograph(view, {40, 30, 100, 60}, std::nullopt);
                photo && photo->width > 0 && colour_at(*photo, 0.5, 0.5) == Colour::red)
                break;
        }
        return view;
    }

    static inline XServer* server_ = nullptr;
};

// The failures of every case, printed to standard error; whether there were none.
bool each_case_holds(WebKitWebView* view, Way way) {
    bool held = true;
    for (const Case& c : cases()) {
        auto photo = WebSnapshot::photograph(view, c.area, c.widest, way);
        if (!photo) {
            std::fprintf(stderr, "%s: no photograph\n", c.name);
            held = false;
            continue;
        }
        if (photo->width != c.width || photo->height != c.height) {
            std::fprintf(stderr, "%s: %zu x %zu, %zu x %zu wanted\n", c.name, photo->width, photo->height, c.width,
                         c.height);
            held = false;
            continue;
        }
        for (const Spot& spot : c.spots) {
            const auto seen = colour_at(*photo, spot.x, spot.y);
            if (seen != spot.colour) {
                std::fprintf(stderr, "%s: at (%.2f, %.2f) %s, %s wanted\n", c.name, spot.x, spot.y, name_of(seen),
                             name_of(spot.colour));
                held = false;
            }
        }
    }
    return held;
}

// Set in the fresh process that runs one way's cases.
constexpr const char* way_variable = "TARSK_WEB_SNAPSHOT_WAY";

TEST_P(WebSnapshot, EachRectangleHoldsWhatThePageShowsThere) {
    const Way way = GetParam();
    if (std::getenv(way_variable) != nullptr) {
        ::alarm(90);  // a hang ends as a signal the parent reports
        if (!gtk_init_check(nullptr, nullptr)) {
            std::fputs("GTK did not start on the private X server\n", stderr);
            ::_exit(2);
        }
        ::_exit(each_case_holds(shown_page(way != Way::compositor), way) ? 0 : 1);
    }

    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string filter = std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
    std::string program = "/proc/self/exe";
    std::vector<char*> arguments = {program.data(), filter.data(), nullptr};
    std::vector<std::string> settings = {std::string(way_variable) + "=1", "DISPLAY=" + server_->display};
    std::vector<char*> environment;
    for (char** entry = environ; *entry != nullptr; ++entry)
        if (!std::string_view(*entry).starts_with("DISPLAY=") && !std::string_view(*entry).starts_with(way_variable))
            environment.push_back(*entry);
    for (std::string& setting : settings)
        environment.push_back(setting.data());
    environment.push_back(nullptr);
    std::fflush(nullptr);
    pid_t child = 0;
    ASSERT_EQ(::posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, arguments.data(), environment.data()), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the fresh run ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the fresh run's messages above tell which case failed";
}

INSTANTIATE_TEST_SUITE_P(DrawnBy, WebSnapshot, ::testing::Values(Way::processor, Way::compositor, Way::screen),
                         [](const ::testing::TestParamInfo<Way>& info) {
                             switch (info.param) {
                                 case Way::processor: return std::string("TheProcessor");
                                 case Way::compositor: return std::string("TheCompositor");
                                 case Way::screen: return std::string("TheProcessorReadFromTheScreen");
                             }
                             return std::string();
                         });

}  // namespace
