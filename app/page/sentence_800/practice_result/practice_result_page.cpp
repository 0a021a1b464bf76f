#include "page/sentence_800/practice_result/practice_result_page.h"

PracticeResultPage::PracticeResultPage(PracticeResultArgs args, QWidget* parent)
    : QWidget(parent), args_(std::move(args)) {}

PracticeResultPage::~PracticeResultPage() = default;
