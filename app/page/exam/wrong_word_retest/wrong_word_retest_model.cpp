/*
 * Builds a retest's scored item; each call allocates a new one, so separately built models do not
 * share it.
 */
#include "page/exam/wrong_word_retest/wrong_word_retest_model.h"

std::shared_ptr<TestSubject> WrongWordRetestPageModel::newTestSubject(int64_t type) {
    TestSubjectSetup setup;
    setup.encode = 100;
    setup.type = type;
    setup.count = 1;
    setup.amountPerPar = 0;
    setup.auFormat = QStringLiteral("mp3");
    return std::make_shared<TestSubject>(setup);
}
