#include "core/show/TagNumberTable.h"

#include <gtest/gtest.h>

using show::TagNumberTable;

TEST(TagNumberTable, SparseNumbersKeepTheirEntriesAndTheOthersStayAbsent)
{
    TagNumberTable<int> table(-1);
    // Both sides of a page edge, the last number, and a page made between two others.
    const int written[] = {9999, 127, 0, 128, 5000, 255, 256};
    for (int n : written)
        table.entry(n) = n + 1;
    for (int n : written)
        EXPECT_EQ(table[n], n + 1) << n;
    for (int n : {1, 126, 129, 254, 257, 4999, 5001, 9998})
        EXPECT_EQ(table[n], -1) << n;
    for (int n : {-1, -128, 10000, 10127, 1 << 30})
        EXPECT_EQ(table[n], -1) << n;
}

TEST(TagNumberTable, EveryNumberOfAFullShow)
{
    struct Entry {
        int line = -1;
        bool seen = false;
    };
    TagNumberTable<Entry> table;
    // From the top down, so that the pages are made in the reverse of their order.
    for (int n = show::kMaxScreens - 1; n >= 0; --n)
        table.entry(n) = {3 * n, true};
    for (int n = 0; n < show::kMaxScreens; ++n) {
        ASSERT_EQ(table[n].line, 3 * n) << n;
        ASSERT_TRUE(table[n].seen) << n;
    }
    EXPECT_FALSE(table[show::kMaxScreens].seen);
}
