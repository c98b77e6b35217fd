// A window beside a table: against its right side when it fits, as tall as
// the table, within the work area.
#include <gtest/gtest.h>

#include "overlay/placement.hpp"

namespace overlay {
namespace {

TEST(BesideTable, AgainstTheRightSideWithinTheWorkArea) {
    const Frame table{100, 50, 800, 600};
    EXPECT_EQ(beside_table(table, {0, 25, 1440, 875}, 508, 560), (Frame{900, 50, 508, 600}));
    EXPECT_EQ(beside_table(table, {0, 25, 1200, 875}, 508, 560), (Frame{692, 50, 508, 600}));
    EXPECT_EQ(beside_table(table, {0, 25, 1440, 875}, 508, 2000), (Frame{900, 25, 508, 875}));
    EXPECT_EQ(beside_table(table, {0, 25, 400, 875}, 508, 560), (Frame{0, 50, 400, 600}));
    EXPECT_EQ(beside_table({100, 700, 800, 600}, {0, 25, 1440, 875}, 508, 560), (Frame{900, 300, 508, 600}));
}

}  // namespace
}  // namespace overlay
