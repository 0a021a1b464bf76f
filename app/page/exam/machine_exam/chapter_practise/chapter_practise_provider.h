#pragma once

#include <cstdint>
#include <optional>

#include <QCoroTask>
#include <QString>

#include "framework/global_providers.h"
#include "new/model/machine_exam_stores.h"

class RandomSource;

// Chapter practice: chooses the default or a regional paper set, loads one paper's four parts
// (parsed on the compute worker) and publishes them together with the learner's score of the
// paper. A load overtaken by a later one publishes nothing.
class ChapterPractiseProvider : public ChapterPracticeStore {
public:
    ChapterPractiseProvider();

    // The regional set of `region` (province pinyin) and `version` when both are given, else
    // the exam home's default set; then the given paper (clamped) or a random one. A set
    // without papers ends in `loadError`.
    QCoro::Task<void> initChapter(std::optional<int> chapterIndex, std::optional<QString> region,
                                  std::optional<int> version);
    // Loads the paper, then has the exam home load the same one.
    QCoro::Task<void> changeChapter(int index) override;
    // Loads paper `index` of the current set (clamped to the papers offered); false when a later
    // load overtook it.
    QCoro::Task<bool> _loadChapter(int index);
    // Forgets the regional set in place; the paper on show stays.
    void clear();

    void getPaperScoreAndCount(std::optional<int> index, QString region = QString());
    void changeTabIndex(WrongTabIndex index);

    // Removes every half-width parenthesised part, every title in 《》 and every "@".
    static QString cleanText(const QString& text);

    // Test seam: the chance behind a random paper.
    void setRandomSource(const RandomSource* random);

private:
    // The exam home's default paper file, its version loaded first when the home has none yet.
    static QCoro::Task<QString> defaultPaperUrl();
    QCoro::Task<QString> paperUrl();
    static void applyPaperScore(ChapterPracticeModel& model, int index, const QString& region);

    uint64_t loadToken_ = 0;
    const RandomSource* random_;
};

extern const Provider<ChapterPractiseProvider> chapterPracticeProvider;
