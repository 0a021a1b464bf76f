#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include <QString>

#include "page/exam/normal_exam/normal_exam_mock_exam_calls.h"
#include "page/exam/normal_exam/normal_exam_training_calls.h"

class AppDatabase;
class ComputeManager;
struct CompareCourseRecord;
class DelayScheduler;
class EvaluationRun;
class MethodChannelLibBase;
struct PracticeCalls;
struct ScrollableTableSource;
class PronunciationTrainStore;
class SpUtil;
class TaskSet;
struct ControlsServices;

// The compare courses the practice tab recommends, as the courses' catalogue holds them.
struct PracticeCompareCourses {
    // The course of a title; null when the catalogue holds none.
    std::function<const CompareCourseRecord*(const QString& title)> recordOf;
    // Opens the course's video page.
    std::function<void(const CompareCourseRecord& course)> open;
    // `changed` runs whenever the catalogue's courses change, until the id is let go.
    std::function<int64_t(std::function<void()> changed)> listen;
    std::function<void(int64_t id)> removeListener;
};

// The courses' syllable table and sound trainer, which the practice tab's pronunciation pages
// show.
struct PracticePronunciation {
    std::function<PronunciationTrainStore&()> trainer;
    // The syllable table's content and marks; a tap on a heading opens its trainer.
    std::function<ScrollableTableSource()> table;
    // Leaves nothing in the table marked.
    std::function<void()> clearTable;
};

// What the normal exam's screens and providers work with. The composition root fills it from
// the application context's services; a screen gets it from the page builder or the screen
// that makes it, and hands it on to the views and helpers it makes.
struct NormalExamServices {
    // Owns the coroutines a screen or provider starts without waiting for them.
    TaskSet& tasks;
    DelayScheduler& delays;
    AppDatabase& database;
    SpUtil& preferences;
    // The worker that parses texts and scores off the event loop.
    ComputeManager& compute;
    // What the screens hand to the shared controls they make.
    const ControlsServices& controls;
    PracticeCompareCourses compareCourses;
    PracticePronunciation pronunciation;
    NormalExamTrainingCalls training;
    NormalExamMockExamCalls mockExam;
    // The learner's training state, which lives with the shell.
    const PracticeCalls& practice;
    // The base library's bridge the voice players hear the application's state through.
    std::function<MethodChannelLibBase&()> commentLibBase;
    // The evaluation the topic, the article-reading test and the follow reading score their
    // recordings with.
    std::function<const EvaluationRun&()> evaluationRun;
};

// The services the composition root hands in for the providers, which the provider container
// builds at their first read; they live as long as the context.
struct NormalExamProviderServices {
    std::shared_ptr<const NormalExamServices> services;
};

// The services handed in for the providers. Throws std::logic_error before they are.
const NormalExamServices& normalExamProviderServices();
