#pragma once

// The error list a paper's view shows: the errors of others, or the learner's own.
enum class WrongTabIndex { others, mine };
