#pragma once

#include <QString>

struct MachineTestModel;

// The marks text of a finished paper: "wordResult", "termResult", "articleResult" and, for a
// full exam, "topicResult" (an empty list when the topic was skipped), in that order, each
// part's marks in their short storage form.
QString machineTestMarksJson(const MachineTestModel& state);
