#pragma once

#include <functional>

#include <QString>

class QWidget;
class SpUtil;
class TaskSet;
struct VideoCourseEntity;

// The course cards of the desktop study tabs, each built from one course.
// Both come wrapped in a guarded click that opens the course's detail page.

// The upright card (cover over the texts) of a basic course. With `onTap` the tap
// runs it instead; otherwise a regional course asks for the region first when none is chosen.
// `tasks` owns the region dialog's loads.
QWidget* desktopVideoCourseItem(TaskSet& tasks, const SpUtil& preferences,
                                const VideoCourseEntity& course, std::function<void()> onTap = {});
// The flat card (small cover beside the texts) of an expert video.
QWidget* desktopVideoPaidCourseItem(const VideoCourseEntity& course);

// The cover the upright card shows: a regional course's own, else its third icon.
QString uprightCourseCover(const VideoCourseEntity& course);
// "共" + the number of lessons + "小节"; the number is left out when unknown.
QString courseLessonCountText(const VideoCourseEntity& course);
