#pragma once

struct CoursesServices;

// Registers the compare course's page builders and installs its hooks for the test flow.
void registerCompareCoursePages(const CoursesServices& services);
