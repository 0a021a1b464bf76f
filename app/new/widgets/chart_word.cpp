/*
 * Builds the word grid once, in the constructor: a column with the title on top and below it a
 * grid of small cells, each with the reading over the word. Sizes pass through sw and are rounded
 * to whole pixels. The options are kept as given, but just the title and the words are drawn from
 * them.
 */
#include "new/widgets/chart_word.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "theme/kx_theme.h"
#include "widget/text/custom_text.h"

namespace {

constexpr int kColumns = 4;

}  // namespace

ChartWord::ChartWord(Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
    using SizeExtension::sw;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, qRound(sw(8)));
    column->setSpacing(qRound(sw(6)));
    column->addWidget(new CustomText(options_.type, font_config::medium12(),
                                     QColor::fromRgba(KXTheme::kBaseTextColor)));
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(qRound(sw(8)));
    grid->setVerticalSpacing(qRound(sw(6)));
    for (size_t i = 0; i < options_.testWords.size(); ++i) {
        const TestWord& word = options_.testWords[i];
        auto* cell = new QWidget;
        auto* lines = new QVBoxLayout(cell);
        lines->setContentsMargins(0, 0, 0, 0);
        lines->setSpacing(0);
        lines->addWidget(
            new CustomText(word.pinyin, font_config::normal10(), KXTheme::ff203d40With50()));
        lines->addWidget(new CustomText(word.word, font_config::normal14(),
                                        QColor::fromRgba(KXTheme::kBaseTextColor)));
        // Integer division gives the row and the remainder the column: with four columns, word 5
        // (counted from 0) lands in row 1, column 1.
        grid->addWidget(cell, static_cast<int>(i) / kColumns, static_cast<int>(i) % kColumns);
    }
    column->addLayout(grid);
}
