#include "page/sentence_800/sentence_learning/sentence_learning_page.h"

SentenceLearningPage::SentenceLearningPage(SentenceLearningArgs args, QWidget* parent)
    : QWidget(parent), args_(std::move(args)) {}

SentenceLearningPage::~SentenceLearningPage() = default;
