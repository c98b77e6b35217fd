/*
 * Hashes a player's name with the run stamp, stretches the hash into four draws and works out
 * every counter from those alone. The first draw picks a playing style, the second and third place
 * the player within it, and the fourth sets the length of the history. Totals are scaled down step
 * by step from the hand count, and counts are then taken against them.
 */
#include "overlay/sim/made_up_counters.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>

namespace overlay::sim {

namespace {

struct SipState {
    std::uint64_t v0 = 0x736f6d6570736575ULL;
    std::uint64_t v1 = 0x646f72616e646f6dULL;
    std::uint64_t v2 = 0x6c7967656e657261ULL;
    std::uint64_t v3 = 0x7465646279746573ULL;

    void round() {
        v0 += v1;
        v1 = std::rotl(v1, 13);
        v1 ^= v0;
        v0 = std::rotl(v0, 32);
        v2 += v3;
        v3 = std::rotl(v3, 16);
        v3 ^= v2;
        v0 += v3;
        v3 = std::rotl(v3, 21);
        v3 ^= v0;
        v2 += v1;
        v1 = std::rotl(v1, 17);
        v1 ^= v2;
        v2 = std::rotl(v2, 32);
    }

    void block(std::uint64_t m) {
        v3 ^= m;
        round();
        v0 ^= m;
    }
};

// Takes at most eight bytes, since a ninth would shift by 64, which is undefined. The cast through
// unsigned char stops a byte above 0x7f from spreading its sign upwards. Bytes 0x41 0x42 give
// 0x4241.
std::uint64_t little_endian(std::string_view bytes) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        value |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
    return value;
}

// SplitMix64: one step of the state and its output as a fraction in [0, 1).
double next_draw(std::uint64_t& state) {
    state += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    // The top 53 bits fit a double exactly, so the largest result is 1 - 2^-53 and never rounds up
    // to 1.
    return static_cast<double>(z >> 11) * 0x1.0p-53;
}

// A whole number of at most 32 bits: negatives and NaN give 0, halves go
// away from zero.
std::uint32_t n(double x) {
    if (std::isnan(x) || x < 0)
        return 0;
    double rounded = std::round(x);
    // Clamped before the cast, because converting a double beyond the target's range is undefined;
    // infinity ends here too.
    if (rounded >= 4294967295.0)
        return 4294967295U;
    return static_cast<std::uint32_t>(rounded);
}

double pct(double x) {
    return std::min(100.0, std::max(0.0, x));
}

stats::Counter counter(std::uint32_t total, std::uint32_t count) {
    return stats::Counter{count, total};
}

}  // namespace

std::uint64_t siphash13(std::string_view bytes) {
    SipState state;
    const std::size_t whole = bytes.size() / 8 * 8;
    for (std::size_t at = 0; at < whole; at += 8)
        state.block(little_endian(bytes.substr(at, 8)));
    // At most seven bytes are left, so the top byte is free for the length. Of 13 bytes, five fill
    // the low 40 bits and 13 goes on top; with 16, only the length is left.
    std::uint64_t last = little_endian(bytes.substr(whole)) | (static_cast<std::uint64_t>(bytes.size() & 0xff) << 56);
    state.block(last);
    state.v2 ^= 0xff;
    for (int i = 0; i < 3; ++i)
        state.round();
    return state.v0 ^ state.v1 ^ state.v2 ^ state.v3;
}

std::array<double, 4> draws_for(std::string_view name, std::uint64_t run_stamp) {
    std::string bytes(name);
    // A byte that UTF-8 text cannot contain marks where the name ends and the stamp begins.
    bytes.push_back(static_cast<char>(0xFF));
    for (int i = 0; i < 8; ++i)
        bytes.push_back(static_cast<char>((run_stamp >> (8 * i)) & 0xff));
    std::uint64_t state = siphash13(bytes);
    std::array<double, 4> draws{};
    for (double& draw : draws)
        draw = next_draw(state);
    return draws;
}

stats::PlayerCounters made_up_counters(std::string_view name, std::uint64_t run_stamp) {
    const auto [u1, u2, u3, u4] = draws_for(name, run_stamp);
    double V, R;
    // The styles cover 20, 35, 20 and 25 percent of the draws. R stays below 1 in each, so P never
    // exceeds V and the pfr count never passes the vpip count. Draws of 0.3, 0.5 and 0.5 give V =
    // 22.5, R = 0.815 and P of about 18.34.
    if (u1 < 0.2) {
        V = 6 * u2 + 11;
        R = 0.15000000000000002 * u3 + 0.75;
    } else if (u1 < 0.55) {
        V = 7 * u2 + 19;
        R = 0.13 * u3 + 0.75;
    } else if (u1 < 0.75) {
        V = 8 * u2 + 27;
        R = 0.15000000000000002 * u3 + 0.75;
    } else {
        V = 26 * u2 + 36;
        R = 0.25 * u3 + 0.15;
    }
    const double P = V * R;
    // Spreads the hands evenly on a logarithmic scale from 30 to 4000, which keeps short histories
    // common: a draw of 0.5 gives 346.
    const std::uint32_t H = n(std::exp(4.892852258439872 * u4 + 3.4011973816621555));

    const std::uint32_t C = n(H * 0.92);
    const std::uint32_t D = n(V * C / 100);
    const std::uint32_t E = n(C / 6.0);
    const std::uint32_t G = n(C / 5.0);
    const std::uint32_t T = n(C / 10.0);
    const std::uint32_t F = n(D / 3.0);
    const std::uint32_t S = n(D / 6.0);
    const std::uint32_t Q = n(0.25 * D);
    const std::uint32_t W = n(std::min(15 + V / 3, 40.0) * D / 100);

    stats::PlayerCounters c;
    c.hands = H;
    c.vpip = counter(C, D);
    c.pfr = counter(C, n(C * pct(P) / 100));
    c.threeBet = counter(E, n(P * C / 600 / 6));
    const std::uint32_t K = n(C / 20.0);
    c.foldToThreeBet = counter(K, n(pct(70 - P) * K / 100));
    const std::uint32_t B = n(P * C / 150);
    c.cbet = counter(B, n(B * pct(45 + P) / 100));
    c.foldToCbet = counter(F, n(pct(60 - V * 0.5) * F / 100));
    // A ratio rather than a percentage, so pct is left out and the count may pass the total: D =
    // 72 and P = 18.34 give 47 against 43.
    c.af = counter(n(0.6 * D), n((P / 40 + 0.2) * D));
    c.wtsd = counter(D, W);
    c.wsd = counter(W, n(W * pct(58 - V * 0.25) / 100));
    const std::uint32_t L = n(C / 40.0);
    c.fourBet = counter(L, n(pct(P / 3) * L / 100));
    // Short histories can round a total down to 0: 30 hands give C = 28 and M = 0, and the count
    // is then 0 too.
    const std::uint32_t M = n(C / 120.0);
    c.foldToFourBet = counter(M, n(pct(70 - P) * M / 100));
    const std::uint32_t Z = n(C / 25.0);
    c.squeeze = counter(Z, n(Z * pct(P / 3) / 100));
    const std::uint32_t J = n(0.5 * C);
    // V must lie more than 5 above P before any limp is counted. At 22.5 and 18.34 the gap is
    // 4.16, and pct turns the negative share into 0.
    c.limp = counter(J, n(pct(V - P - 5) * J / 100));
    c.steal = counter(G, n(G * pct(1.8 * P) / 100));
    c.foldToSteal = counter(G, n(G * pct(85 - V) / 100));
    c.checkRaise = counter(Q, n(pct(P * 0.5) * Q / 100));
    c.wwsf = counter(D, n(D * pct(P * 0.5 + 30) / 100));
    c.afFlop = counter(Q, n((P / 60 + 0.12) * D));
    c.afTurn = counter(n(D * 0.2), n((0.08 + P / 90) * D));
    c.afRiver = counter(n(0.15 * D), n((P / 120 + 0.05) * D));
    const std::uint32_t X = n(P * C / 400);
    c.turnCbet = counter(X, n(X * pct(P + 35) / 100));
    const std::uint32_t Y = n(0.125 * D);
    c.foldToTurnCbet = counter(Y, n(Y * pct(55 - V * 0.5) / 100));
    // The seats share the total E and differ by their factor alone: with V = 22.5 and E = 53, Ep
    // counts 7 and Btn 19.
    c.vpipEp = counter(E, n(pct(0.6 * V) * E / 100));
    c.vpipMp = counter(E, n(pct(0.8 * V) * E / 100));
    c.vpipCo = counter(E, n(pct(1.1 * V) * E / 100));
    c.vpipBtn = counter(E, n(pct(1.6 * V) * E / 100));
    c.vpipSb = counter(E, n(pct(1.2 * V) * E / 100));
    c.vpipBb = counter(E, n(pct(1.1 * V) * E / 100));
    c.pfrEp = counter(E, n(pct(0.6 * P) * E / 100));
    c.pfrMp = counter(E, n(pct(0.8 * P) * E / 100));
    c.pfrCo = counter(E, n(pct(1.1 * P) * E / 100));
    c.pfrBtn = counter(E, n(pct(1.6 * P) * E / 100));
    c.pfrSb = counter(E, n(pct(1.2 * P) * E / 100));
    c.pfrBb = counter(E, n(pct(0.3 * P) * E / 100));
    const std::uint32_t U = n(C * 0.125);
    c.stealCo = counter(U, n(U * pct(1.4 * P) / 100));
    c.stealBtn = counter(T, n(T * pct(P + P) / 100));
    c.stealSb = counter(T, n(T * pct(1.6 * P) / 100));
    c.foldToStealBtn = counter(T, n(T * pct(88 - V) / 100));
    c.foldToStealSb = counter(T, n(pct(80 - V) * T / 100));
    const std::uint32_t I = n(P * C / 260);
    c.cbetIp = counter(I, n(I * pct(52 + P) / 100));
    const std::uint32_t O = n(P * C / 350);
    c.cbetOop = counter(O, n(O * pct(36 + P) / 100));
    c.foldToCbetIp = counter(S, n(pct(56 - V * 0.5) * S / 100));
    c.foldToCbetOop = counter(S, n(S * pct(64 - V * 0.5) / 100));
    return c;
}

}  // namespace overlay::sim
