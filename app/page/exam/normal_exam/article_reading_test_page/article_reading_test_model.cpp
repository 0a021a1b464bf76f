/*
 * Builds the default parts of a reading test's state and derives one state from another. A copy
 * points at the same paper, and at the same subject unless a new one is given, so a write through
 * one state shows in the other. The timing parameters are the exception: each copy takes them from
 * the online parameters, not from its source.
 */
#include "page/exam/normal_exam/article_reading_test_page/article_reading_test_model.h"

#include <QDateTime>

#include "entity/online_param_model.h"
#include "framework/global_providers.h"
#include "http/network_session.h"
#include "service/online_args/online_param_provider.h"

std::shared_ptr<AiPaper> ArticleReadingTestModel::newPaper() {
    auto paper = std::make_shared<AiPaper>();
    paper->setId(networkSession().userId(), QDateTime::currentMSecsSinceEpoch());
    return paper;
}

std::shared_ptr<TestSubject> ArticleReadingTestModel::newSubject() {
    TestSubjectSetup setup;
    setup.encode = 100;
    setup.type = 0;
    setup.count = 1;
    setup.amountPerPar = 0;
    setup.auFormat = QStringLiteral("mp3");
    return std::make_shared<TestSubject>(std::move(setup));
}

QStringList ArticleReadingTestModel::currentTestTimeParams() {
    // Empty parts are kept, so "60__5" would give "60", "" and "5", and later values keep their
    // positions.
    return globalProvider()
        .read(onlineParamProvider)
        .word_term_course_test_time_param.split(QLatin1Char('_'));
}

// An unset change means "keep", so a null taskId or testSubject leaves the old value and cannot
// clear it.
ArticleReadingTestModel copyWith(const ArticleReadingTestModel& model,
                                 const ArticleReadingTestModelChanges& changes) {
    ArticleReadingTestModel copy = model;
    copy.testTimeParams = ArticleReadingTestModel::currentTestTimeParams();
    if (changes.textType) {
        copy.textType = *changes.textType;
    }
    if (changes.taskId) {
        copy.taskId = changes.taskId;
    }
    if (changes.testSubject) {
        copy.testSubject = changes.testSubject;
    }
    if (changes.resetTestStatus) {
        copy.resetTestStatus = *changes.resetTestStatus;
    }
    if (changes.isShowChangeTextSize) {
        copy.isShowChangeTextSize = *changes.isShowChangeTextSize;
    }
    if (changes.selectedTextSize) {
        copy.selectedTextSize = *changes.selectedTextSize;
    }
    if (changes.isInterrupt) {
        copy.isInterrupt = *changes.isInterrupt;
    }
    if (changes.isLeaveAsked) {
        copy.isLeaveAsked = *changes.isLeaveAsked;
    }
    return copy;
}
