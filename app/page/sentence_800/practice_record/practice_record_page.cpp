#include "page/sentence_800/practice_record/practice_record_page.h"

PracticeRecordPage::PracticeRecordPage(QWidget* parent) : QWidget(parent) {}

PracticeRecordPage::~PracticeRecordPage() = default;
