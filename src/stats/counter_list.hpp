// The 43 statistics of a player's counters in their fixed order, as one list
// that the record, its JSON and the database column table are all built
// from: X(field, column stem). Include only where a list is expanded.
#pragma once

// Expands X once per statistic, top to bottom, with no separator between the items, so each X
// brings its own comma or semicolon. The player counters expand it into the struct's fields, their
// names, a table of member pointers and the addition, which makes a statistic's place here its
// index everywhere. Adding a line means raising counter_count too: a longer list does not fit the
// arrays and fails to compile, while a shorter one leaves empty names and null member pointers at
// their end. Moving a line changes the indices and the JSON order; renaming a field changes its
// JSON key.
#define TARSK_STATS_COUNTERS(X)                  \
    X(vpip, "vpip")                              \
    X(pfr, "pfr")                                \
    X(threeBet, "three_bet")                     \
    X(foldToThreeBet, "fold_to_three_bet")       \
    X(cbet, "cbet")                              \
    X(foldToCbet, "fold_to_cbet")                \
    X(af, "af")                                  \
    X(wtsd, "wtsd")                              \
    X(wsd, "wsd")                                \
    X(fourBet, "four_bet")                       \
    X(foldToFourBet, "fold_to_four_bet")         \
    X(squeeze, "squeeze")                        \
    X(limp, "limp")                              \
    X(steal, "steal")                            \
    X(foldToSteal, "fold_to_steal")              \
    X(checkRaise, "check_raise")                 \
    X(wwsf, "wwsf")                              \
    X(afFlop, "af_flop")                         \
    X(afTurn, "af_turn")                         \
    X(afRiver, "af_river")                       \
    X(turnCbet, "turn_cbet")                     \
    X(foldToTurnCbet, "fold_to_turn_cbet")       \
    X(vpipEp, "vpip_ep")                         \
    X(vpipMp, "vpip_mp")                         \
    X(vpipCo, "vpip_co")                         \
    X(vpipBtn, "vpip_btn")                       \
    X(vpipSb, "vpip_sb")                         \
    X(vpipBb, "vpip_bb")                         \
    X(pfrEp, "pfr_ep")                           \
    X(pfrMp, "pfr_mp")                           \
    X(pfrCo, "pfr_co")                           \
    X(pfrBtn, "pfr_btn")                         \
    X(pfrSb, "pfr_sb")                           \
    X(pfrBb, "pfr_bb")                           \
    X(stealCo, "steal_co")                       \
    X(stealBtn, "steal_btn")                     \
    X(stealSb, "steal_sb")                       \
    X(foldToStealBtn, "fold_to_steal_btn")       \
    X(foldToStealSb, "fold_to_steal_sb")         \
    X(cbetIp, "cbet_ip")                         \
    X(cbetOop, "cbet_oop")                       \
    X(foldToCbetIp, "fold_to_cbet_ip")           \
    X(foldToCbetOop, "fold_to_cbet_oop")
