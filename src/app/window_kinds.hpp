// The kinds of window whose pages call the back end, each with the label
// pattern its windows carry, and sets of them: a command names the set of
// windows that may call it, and the permission table is built from those sets.
// Constants, safe from any thread.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace app {

enum class WindowKind : std::uint8_t {
    main = 1 << 0,
    replay = 1 << 1,
    hud = 1 << 2,     // "Customize the HUD"
    lab = 1 << 3,     // the HUD lab
    overlay = 1 << 4, // the windows over poker tables
};

struct WindowPattern {
    WindowKind kind;
    std::string_view pattern;  // glob over the whole label
};

// Every kind with its label pattern, in the order the front end lists them.
inline constexpr std::array<WindowPattern, 5> window_patterns = {{
    {WindowKind::main, "main"},
    {WindowKind::replay, "replay"},
    {WindowKind::hud, "hud"},
    {WindowKind::lab, "lab"},
    {WindowKind::overlay, "overlay-*"},
}};

// A set of window kinds.
class Windows {
public:
    constexpr Windows() = default;
    constexpr Windows(WindowKind kind) : bits_(static_cast<std::uint8_t>(kind)) {}  // NOLINT: a kind is a set of one

    // Every kind there is.
    static constexpr Windows all() { return Windows(0x1f); }

    constexpr bool has(WindowKind kind) const { return (bits_ & static_cast<std::uint8_t>(kind)) != 0; }
    constexpr bool empty() const { return bits_ == 0; }

    friend constexpr Windows operator|(Windows a, Windows b) { return Windows(a.bits_ | b.bits_); }
    friend constexpr bool operator==(Windows, Windows) = default;

private:
    constexpr explicit Windows(int bits) : bits_(static_cast<std::uint8_t>(bits)) {}
    std::uint8_t bits_ = 0;
};

constexpr Windows operator|(WindowKind a, WindowKind b) {
    return Windows(a) | Windows(b);
}

}  // namespace app
