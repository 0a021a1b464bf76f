#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace soe {

// Runs `work(i)` for every i below `count`, on this thread and up to `helpers` more, and returns
// when all are done; the first exception any of them threw is thrown here. `work` must be safe
// to run for different indices at once.
template <typename Work>
void forEachIndexInParallel(std::size_t count, std::size_t helpers, const Work& work) {
    std::atomic<std::size_t> next{0};
    std::exception_ptr failure;
    std::mutex failureMutex;
    const auto drain = [&] {
        try {
            for (std::size_t i = next++; i < count; i = next++) {
                work(i);
            }
        } catch (...) {
            const std::lock_guard lock(failureMutex);
            failure = failure ? failure : std::current_exception();
            next = count;
        }
    };
    {
        std::vector<std::jthread> threads;
        for (std::size_t k = 0; k < std::min(helpers, count > 0 ? count - 1 : 0); ++k) {
            threads.emplace_back(drain);
        }
        drain();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

}  // namespace soe
