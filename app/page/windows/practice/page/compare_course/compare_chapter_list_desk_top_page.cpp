#include "page/windows/practice/page/compare_course/compare_chapter_list_desk_top_page.h"

CompareChapterListDeskTopPage::CompareChapterListDeskTopPage(QWidget* parent)
    : DeskTopBasePageStateFit(parent) {}

CompareChapterListDeskTopPage::~CompareChapterListDeskTopPage() = default;

QWidget* CompareChapterListDeskTopPage::buildUI() {
    return new QWidget;
}
