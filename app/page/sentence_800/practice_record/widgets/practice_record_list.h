#pragma once

#include <vector>

#include <QSet>
#include <QString>
#include <QWidget>

#include "page/sentence_800/practice_record/widgets/practice_record_card.h"

class CustomText;

// The rounds two to a row, in order, then "没有更多了". A card shows itself busy while its
// practice id is among the ids being deleted.
class PracticeRecordList : public QWidget {
    Q_OBJECT
public:
    PracticeRecordList(const Sentence800Services& services,
                       const std::vector<sentence800::PracticeRecord>& records,
                       PracticeRecordCard::DeleteAction onDelete, const QSet<QString>& deletingIds,
                       QWidget* parent = nullptr);

    // Marks the cards whose practice ids are in the set, and only those, busy.
    void setDeletingIds(const QSet<QString>& deletingIds);

    const std::vector<PracticeRecordCard*>& cards() const { return cards_; }
    // The rows of cards, top to bottom, each with its cards left to right.
    const std::vector<std::vector<PracticeRecordCard*>>& rows() const { return rows_; }
    QString endText() const;

private:
    std::vector<PracticeRecordCard*> cards_;
    std::vector<std::vector<PracticeRecordCard*>> rows_;
    CustomText* endText_;
};
