/*
 * Lays the records out as rows of two cards and closes with the end text. The widgets are built
 * once in the constructor; a changed set of records needs a new list, while a changed set of busy
 * ids only goes through setDeletingIds. cards_ and rows_ hold the same card pointers, flat and by
 * row, and the cards themselves belong to the widget tree.
 */
#include "page/sentence_800/practice_record/widgets/practice_record_list.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "theme/kx_theme.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidthPx;

namespace {

constexpr qreal kRecordListGap = 8;
constexpr qreal kRecordListEndGap = 16;
constexpr qreal kRecordListEndSize = 11;
constexpr std::size_t kRecordsPerRow = 2;

}  // namespace

PracticeRecordList::PracticeRecordList(const Sentence800Services& services,
                                       const std::vector<sentence800::PracticeRecord>& records,
                                       PracticeRecordCard::DeleteAction onDelete,
                                       const QSet<QString>& deletingIds, QWidget* parent)
    : QWidget(parent),
      endText_(
          new CustomText(QStringLiteral("没有更多了"),
                         font_config::textStyle(font_config::kNormalWeight, kRecordListEndSize),
                         KXTheme::ff203d40With50())) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Steps by whole rows: with 5 records first is 0, 2 and 4, and in the last row place 5 is past
    // the end, so a gap is added. No records gives no rows, just the end text.
    for (std::size_t first = 0; first < records.size(); first += kRecordsPerRow) {
        auto* row = new QHBoxLayout;
        row->setSpacing(setWidthPx(kRecordListGap));
        // The reference is used only within this pass, as the next emplace_back may move the rows.
        std::vector<PracticeRecordCard*>& cards = rows_.emplace_back();
        for (std::size_t place = first; place < first + kRecordsPerRow; ++place) {
            if (place >= records.size()) {
                // The right half of an odd last row stays empty.
                auto* gap = new QWidget;
                gap->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
                row->addWidget(gap, 1);
                continue;
            }
            const sentence800::PracticeRecord& record = records[place];
            auto* card = new PracticeRecordCard(services, record, onDelete,
                                                deletingIds.contains(record.practiceId));
            // Ignoring the size hint lets the equal stretch alone set the width, so a long text
            // cannot make one card wider than its neighbour.
            card->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            row->addWidget(card, 1, Qt::AlignTop);
            cards.push_back(card);
            cards_.push_back(card);
        }
        column->addLayout(row);
        column->addSpacing(setWidthPx(kRecordListGap));
    }
    column->addSpacing(setWidthPx(kRecordListEndGap));
    column->addWidget(endText_, 0, Qt::AlignHCenter);
    column->addStretch(1);
}

void PracticeRecordList::setDeletingIds(const QSet<QString>& deletingIds) {
    for (PracticeRecordCard* card : cards_) {
        card->setDeleting(deletingIds.contains(card->record().practiceId));
    }
}

QString PracticeRecordList::endText() const {
    return endText_->span().text;
}
