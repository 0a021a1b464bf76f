#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The ranges an engine result's numbers must lie in. A value outside is the result's own
// error: it would otherwise reach the paper totals, the result file's name and the forms.
namespace EngineResultBounds {

inline constexpr double kMaxScore = 100;
// A day in milliseconds: far past any recording.
inline constexpr int64_t kMaxTimeMs = 24LL * 60 * 60 * 1000;

// The score when it is a number in 0..kMaxScore; throws std::invalid_argument naming `key`
// otherwise (NaN and infinities included). Absent stays absent.
std::optional<double> checkedScore(std::optional<double> score, std::string_view key);

// The time stamp when it lies in 0..kMaxTimeMs; throws std::invalid_argument naming `key`
// otherwise. Absent stays absent.
std::optional<int64_t> checkedTime(std::optional<int64_t> ms, std::string_view key);

}  // namespace EngineResultBounds
