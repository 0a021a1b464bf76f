#pragma once

// Whether a desktop test runs; the desktop shell refuses tab changes while it does.
bool isExamTesting();
void setExamTesting(bool testing);
