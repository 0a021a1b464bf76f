#include "page/exam/wrong_word_retest/wrong_word_pages.h"

#include "new/route/wrong_word_pages_builder.h"
#include "page/exam/intensive_train/weak_wrongs_word_train/weak_wrongs_word_train_page.h"
#include "page/exam/wrong_word_retest/wrong_word_collect_page.h"
#include "page/exam/wrong_word_retest/wrong_word_result_page.h"
#include "page/exam/wrong_word_retest/wrong_word_retest_page.h"

void registerWrongWordPages() {
    WrongWordCollectPageBuilder::set([](const WrongWordCollectPageArgs& args) -> QWidget* {
        return new WrongWordCollectPage(args);
    });
    WrongWordRetestPageBuilder::set([](const WrongWordRetestPageArgs& args) -> QWidget* {
        return new WrongWordRetestPage(args);
    });
    WrongWordResultPageBuilder::set([](const WrongWordResultPageArgs& args) -> QWidget* {
        return new WrongWordResultPage(args);
    });
    WeakWrongsWordTrainPageBuilder::set([](const WeakWrongsWordTrainPageArgs& args) -> QWidget* {
        return new WeakWrongsWordTrainPage(args);
    });
}
