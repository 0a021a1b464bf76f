#include "page/windows/practice/page/pronunciation_table/pronunciation_pages.h"

#include "new/route/pronunciation_page_builders.h"
#include "page/windows/practice/page/pronunciation_table/pronunciation_table_desktop_page.h"

void registerPronunciationPages() {
    PronunciationTableDesktopPageBuilder::set(
        [](const PronunciationTableDesktopPageArgs&) -> QWidget* {
            return new PronunciationTableDesktopPage;
        });
}
