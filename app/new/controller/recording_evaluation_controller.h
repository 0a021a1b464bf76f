#pragma once

// The handle of a recording-evaluation component; the component's state holds one.
class RecordingEvaluationController {};
