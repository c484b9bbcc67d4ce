#include "core/state/chunked_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

std::vector<int> itemsOf(const ChunkedList<int>& list) { return {list.begin(), list.end()}; }

std::vector<int> upTo(int n) {
    std::vector<int> values(std::size_t(n), 0);
    std::iota(values.begin(), values.end(), 0);
    return values;
}

class ChunkedListSizes : public testing::TestWithParam<int> {};

// Around the chunk's edges: a copy shares what it was given and either side
// may then grow or change without the other seeing it.
TEST_P(ChunkedListSizes, CopiesAreIndependentValues) {
    const int n = GetParam();
    const ChunkedList<int> original(upTo(n));
    EXPECT_EQ(itemsOf(original), upTo(n));
    EXPECT_EQ(original.size(), std::size_t(n));
    EXPECT_EQ(original.empty(), n == 0);

    ChunkedList<int> grown = original;
    grown.push_back(n);
    grown.push_back(n + 1);
    grown.set(0, -1);
    EXPECT_EQ(itemsOf(original), upTo(n));
    std::vector<int> expected = upTo(n + 2);
    expected[0] = -1;
    EXPECT_EQ(itemsOf(grown), expected);
    EXPECT_EQ(grown.back(), n + 1);

    ChunkedList<int> changed = grown;
    changed.set(std::size_t(n) + 1, 99);
    EXPECT_EQ(grown[std::size_t(n) + 1], n + 1);
    EXPECT_EQ(changed[std::size_t(n) + 1], 99);

    // Sorted lists are searched by halving.
    const auto found = std::lower_bound(grown.begin(), grown.end(), n + 1);
    EXPECT_EQ(found - grown.begin(), n + 1);
}

INSTANTIATE_TEST_SUITE_P(AroundTheChunk, ChunkedListSizes, testing::Values(0, 1, 1023, 1024, 1025, 2047, 3000));

}  // namespace
