/*
 * Gives four page builders a factory each, so that a caller needs just a builder and its argument
 * struct to open a page, not the page's class.
 */
#include "page/exam/wrong_word_retest/wrong_word_pages.h"

#include "new/base/page_builders/wrong_word_pages_builder.h"
#include "page/exam/basic_train/training_services.h"
#include "page/exam/intensive_train/weak_wrongs_word_train/weak_wrongs_word_train_page.h"
#include "page/exam/wrong_word_retest/wrong_word_collect_page.h"
#include "page/exam/wrong_word_retest/wrong_word_result_page.h"
#include "page/exam/wrong_word_retest/wrong_word_retest_page.h"

void registerWrongWordPages(const TrainingServices& services) {
    // The factory captures `services` by reference and the page keeps a reference too, so the
    // object passed in must outlive both the registration and the pages opened through it.
    WrongWordCollectPageBuilder::set([&services](const WrongWordCollectPageArgs& args) -> QWidget* {
        return new WrongWordCollectPage(services, args);
    });
    WrongWordRetestPageBuilder::set([&services](const WrongWordRetestPageArgs& args) -> QWidget* {
        return new WrongWordRetestPage(services, args);
    });
    WrongWordResultPageBuilder::set([&services](const WrongWordResultPageArgs& args) -> QWidget* {
        return new WrongWordResultPage(services, args);
    });
    WeakWrongsWordTrainPageBuilder::set(
        [&services](const WeakWrongsWordTrainPageArgs& args) -> QWidget* {
            return new WeakWrongsWordTrainPage(services, args);
        });
}
