#pragma once

#include <QString>

// Stand-in paths and addresses that several test files script or check. Test files are compiled
// several to a unit, so each is named once here rather than in each file.

// A base course's chapters.
inline const QString kBaseCourseDetailPath =
    QStringLiteral("/nuvoPay/zelTestBaseCourse/v3/getBaseCourseDetail.do");
// The signed-in learner's profile.
inline const QString kUserInfoPath = QStringLiteral("/nuvoPay/Login/zelTest/v3/getInfo.do");
// The points a finished exercise earns.
inline const QString kPointUploadPath = QStringLiteral("/zelTestDuxue/student/uploadPoint.do");
// The reminder that a task's exercise is done.
inline const QString kTaskReminderPath =
    QStringLiteral("/zelTestDuxue/task/taskCompletionReminder");
// The stand-in storage's folder of the test organisation's base-course recordings.
inline const QString kBaseCourseUploadFolder =
    QStringLiteral("https://oss.standin.test/zeltest/test_org_bc/");
// A base-course record's deletion.
inline const QString kBaseCourseRecordDeletePath =
    QStringLiteral("/nuvoPay/scores/baseCourse/delete.do");
// The sub-type average scores of the learner's words.
inline const QString kSubTypeAverageScorePath =
    QStringLiteral("/nuvoPay/zelTest/words/subAvgScore.do");
// A teacher's comment on a scored exercise.
inline const QString kScoreCommentPath = QStringLiteral("/nuvoPay/zelTestDuxueScoreComment.do");
// The region's paper on the content host.
inline const QString kRegionPaperPath = QStringLiteral("/content/papers/region_paper.xml");
// The common-sentence service; its calls are paths under it.
inline const QString kCommonSentenceService = QStringLiteral("/zelTestDuxue/commonSentence/");
// A task sub-item's records.
inline const QString kTaskDetailRecordsPath =
    QStringLiteral("/nuvoPay/zelTestDuxueTaskDetailRecords.do");
// The learner's base-course records.
inline const QString kBaseCourseRecordsPath = QStringLiteral("/nuvoPay/scores/baseCourse/get.do");
