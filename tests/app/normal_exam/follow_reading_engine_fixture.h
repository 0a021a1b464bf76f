#pragma once

#include <array>
#include <cstdint>
#include <map>

#include <QString>

#include "entity/line_content_entity.h"
#include "support/pinned_score_train_engine.h"
#include "utils/article_paragraphs.h"
#include "utils/string_utils.h"

// The engine stand-in pinned for video follow reading: once it knows the article, the follow
// reading of sentence i (its index in the article, the title first) scores in feedback band
// i % 4 (below 60, 60 to 79, 80 to 89, 90 and more), in whatever order and as often as the
// sentences are read. A title has no marks, so nothing to read: the engine refuses its empty
// text. A text it does not know scores as the queued attempts say. Lines of the same words share
// one band: the last one's.
class FollowReadingEngine : public PinnedScoreTrainEngine {
public:
    static constexpr int kBands = 4;

    static int bandOfSentence(int64_t sentenceIndexInArticle) {
        return static_cast<int>(sentenceIndexInArticle % kBands);
    }
    // The band of a sentence's score, with its fraction cut off as the prompt strip cuts it.
    static int bandOfScore(double score) {
        const int whole = static_cast<int>(score);
        return whole < 60 ? 0 : whole < 80 ? 1 : whole < 90 ? 2 : 3;
    }

    // The reference text of every line, as the follow reading hands it to the engine.
    void learnArticle(const ArticleParagraphs& paragraphs) {
        bandByReference_.clear();
        int64_t sentence = 0;
        for (const ArticleParagraph& paragraph : paragraphs) {
            for (const LineContentEntity& line : paragraph) {
                bandByReference_[StringUtils::getWordTestFormWordPin(line.wordList)] =
                    bandOfSentence(sentence++);
            }
        }
    }

    QCoro::Task<EngineReply> stopRecord() override {
        const auto band = bandByReference_.find(references.value(references.size() - 1));
        if (band != bandByReference_.end()) {
            attempts.insert(attempts.begin(), uniform(kCharacterScores[band->second]));
        }
        return PinnedScoreTrainEngine::stopRecord();
    }

private:
    // Every character at this score lands a sentence of the stand-in's article in the band.
    static constexpr std::array<int, kBands> kCharacterScores{40, 70, 87, 100};

    std::map<QString, int> bandByReference_;
};
