#include "page/windows/practice/page/pronunciation_table/pronunciation_pages.h"

#include "new/base/page_builders/pronunciation_page_builders.h"
#include "page/windows/practice/page/pronunciation_table/pronunciation_table_desktop_page.h"

void registerPronunciationPages(std::shared_ptr<const NormalExamServices> services) {
    PronunciationTableDesktopPageBuilder::set(
        [services](const PronunciationTableDesktopPageArgs&) -> QWidget* {
            return new PronunciationTableDesktopPage(*services);
        });
}
