#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "quillon.h"

namespace host {

// The parameters JSON, with its terminating NUL, has to fit in this many bytes.
inline constexpr size_t kParamsJsonBufferSize = 100000;

// Language flag of an evaluation: Mandarin, or English for any other value.
inline constexpr int32_t kMandarinLanguage = 1;

// The evaluation modes the engine accepts; the comparison is exact.
bool IsSupportedEvaluationMode(std::string_view mode);

// {"mode":...,"refText":...,"enable_fluency_dict": true,"phonemes": true}, both values written
// as JSON strings.
std::string BuildParamsJson(std::string_view mode, std::string_view refText);

// The wrapper's parameter record as the host fills it for every start, together with the texts
// it points to. Not copyable: the record points into the object itself.
class HostEvaluationParams {
public:
    // `format` is absent for live audio.
    HostEvaluationParams(std::string paramsJson, std::optional<std::string> format,
                         int32_t languageFlag);
    HostEvaluationParams(const HostEvaluationParams&) = delete;
    HostEvaluationParams& operator=(const HostEvaluationParams&) = delete;

    const EvaluationParams& record() const { return record_; }

private:
    std::string paramsJson_;
    std::optional<std::string> format_;
    EvaluationParams record_{};
};

}  // namespace host
