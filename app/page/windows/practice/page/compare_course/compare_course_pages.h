#pragma once

// Registers the compare course's page builders and installs its hooks for the test flow.
void registerCompareCoursePages();
