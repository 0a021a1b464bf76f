/*
 * Checks that soe::forEachIndexInParallel calls its work exactly once per index and rethrows to
 * the caller what the work throws.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

#include "parallel_indices.h"

namespace {

TEST(ParallelIndices, RunsTheWorkOnceForEveryIndex) {
    // Zero indices, fewer than the 3 passed below, and 37, which 3 does not divide.
    for (const std::size_t count : {0U, 1U, 2U, 37U}) {
        // Atomic because calls may overlap: a plain int could lose an increment.
        std::vector<std::atomic<int>> runs(count);
        soe::forEachIndexInParallel(count, 3, [&runs](std::size_t i) { ++runs[i]; });
        for (std::size_t i = 0; i < count; ++i) {
            EXPECT_EQ(runs[i], 1) << "index " << i << " of " << count;
        }
    }
}

TEST(ParallelIndices, GivesTheCallerTheFailureOfAnyIndex) {
    EXPECT_THROW(soe::forEachIndexInParallel(20, 3,
                                             [](std::size_t i) {
                                                 // One failing index among 20 must be enough.
                                                 if (i == 7) {
                                                     throw std::runtime_error("index 7");
                                                 }
                                             }),
                 std::runtime_error);
}

}  // namespace
