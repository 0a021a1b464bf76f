#pragma once

#include <cstddef>
#include <utility>
#include <vector>

// The chance behind every random choice of the utilities; tests pass a fixed one.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A value drawn uniformly from [0, 1).
    virtual double nextDouble() const = 0;

    // A whole number drawn uniformly from [0, bound); `bound` is above 0.
    int nextInt(int bound) const;
    // Puts the items in an order drawn uniformly (Fisher-Yates).
    template <class T>
    void shuffle(std::vector<T>& items) const {
        for (std::size_t i = items.size(); i > 1; --i) {
            std::swap(items[i - 1], items[static_cast<std::size_t>(nextInt(static_cast<int>(i)))]);
        }
    }

    // The machine's generator.
    static const RandomSource& system();
};
