#pragma once

// The chance behind every random choice of the utilities; tests pass a fixed one.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A value drawn uniformly from [0, 1).
    virtual double nextDouble() const = 0;

    // The machine's generator.
    static const RandomSource& system();
};
