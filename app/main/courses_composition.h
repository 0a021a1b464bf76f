#pragma once

class AppContext;
struct CoursesServices;
struct RklTestServices;

// The course screens' services, from the context's.
CoursesServices composeCoursesServices(AppContext& context);
// The tongue-twister test's engine, speech-error dialog and task refresh: the application's.
RklTestServices composeRklTestServices();

// The compare course, the video courses, the pronunciation table and the tongue twisters.
void registerCoursePages();
