#include "page/exam/normal_exam/article_reading_test_page/article_reading_test_model.h"

std::shared_ptr<AiPaper> ArticleReadingTestModel::newPaper() {
    return std::make_shared<AiPaper>();
}

std::shared_ptr<TestSubject> ArticleReadingTestModel::newSubject() {
    return std::make_shared<TestSubject>();
}

QStringList ArticleReadingTestModel::currentTestTimeParams() {
    return {};
}

ArticleReadingTestModel copyWith(const ArticleReadingTestModel& model,
                                 const ArticleReadingTestModelChanges&) {
    return model;
}
