#pragma once

#include <cstdint>
#include <memory>

#include "framework/rx.h"
#include "lib_base/base/base_getx_controller.h"

// The learner's place in the points ranking and points total; each 0 until the first ranking
// reply.
struct IntegralStatisticsState {
    Rx<int64_t> rank{0};
    Rx<int64_t> point{0};
};

// The controller of the points statistics page; the page registers it while it exists.
class IntegralStatisticsLogic : public BaseGetXController {
    Q_OBJECT
public:
    explicit IntegralStatisticsLogic(std::shared_ptr<IntegralStatisticsState> state);

    IntegralStatisticsState& state() const { return *state_; }

private:
    std::shared_ptr<IntegralStatisticsState> state_;
};
