#pragma once

// The compare course, the video courses, the pronunciation table and the tongue twisters.
void registerCoursePages();
