#pragma once

#include <memory>
#include <stdexcept>
#include <vector>

#include "entity/score_log.h"
#include "framework/global_providers.h"
#include "page/exam/machine_exam/machine_exam_provider.h"
#include "support/provider_container.h"

// The mock-exam state's log in the test's context, whose provider container it installs when
// the context has none yet.
class MachineExamLog {
public:
    MachineExamLog() { installProviderContainer(); }

    const std::vector<ScoreLog>& entries() const {
        return *globalProvider().read(machineExamProvider).scoreLogs;
    }
};
