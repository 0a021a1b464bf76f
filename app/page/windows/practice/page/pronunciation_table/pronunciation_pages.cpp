/*
 * Gives two page builders one shared set of exam services, so that code opening the syllable table
 * or the sound trainer needs only the page's arguments.
 */
#include "page/windows/practice/page/pronunciation_table/pronunciation_pages.h"

#include "new/base/page_builders/pronunciation_page_builders.h"
#include "new/base/page_builders/pronunciation_train_desktop_page_builder.h"
#include "page/windows/practice/page/pronunciation_table/pronunciation_table_desktop_page.h"
#include "page/windows/practice/page/pronunciation_table/pronunciation_train_desktop_page.h"

void registerPronunciationPages(std::shared_ptr<const NormalExamServices> services) {
    // Both lambdas copy the shared_ptr, so a stored builder keeps the services alive. The pages
    // receive a plain reference and do not extend that life.
    PronunciationTableDesktopPageBuilder::set(
        [services](const PronunciationTableDesktopPageArgs&) -> QWidget* {
            return new PronunciationTableDesktopPage(*services);
        });
    // The trainer of one sound, from the practice tab and the pronunciation table.
    PronunciationTrainDesktopPageBuilder::set(
        [services](const PronunciationTrainDesktopPageArgs& args) -> QWidget* {
            return new PronunciationTrainDesktopPage(args, *services);
        });
}
