/*
 * The system clock behind the Clock interface, handed out as one shared, stateless instance.
 */
#include "utils/clock.h"

namespace {

class SystemClock final : public Clock {
public:
    std::chrono::system_clock::time_point now() const override {
        return std::chrono::system_clock::now();
    }
};

}  // namespace

const Clock& Clock::system() {
    // Built on the first call.
    static const SystemClock clock;
    return clock;
}
