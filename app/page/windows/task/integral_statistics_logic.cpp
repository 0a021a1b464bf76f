/*
 * Keeps the given state, which must not be null because state() dereferences it.
 */
#include "page/windows/task/integral_statistics_logic.h"

IntegralStatisticsLogic::IntegralStatisticsLogic(std::shared_ptr<IntegralStatisticsState> state)
    : state_(std::move(state)) {}
