/*
 * Supplies the marks and the paper that the result tests score. statisticsMark builds one mark
 * from plain texts, and ScoredPaperFixture holds named marks plus a paper with its volumes, speeds
 * and fluencies. marks() puts the named marks in paper order and request() wraps them with the
 * paper. The lists share the fixture's pins by pointer, so a test can check which mark a result
 * refers to, and a change to a pin shows in each list that holds it.
 */
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QString>

#include "entity/ai_paper.h"
#include "entity/dye_word_pin.h"
#include "utils/score_result/phoneme_statistics.h"
#include "utils/score_result/phoneme_utils.h"

// One scored mark of a result; empty texts for scores leave them absent.
inline std::shared_ptr<DyeWordPin> statisticsMark(const char* word, const char* pinyin, int64_t sub,
                                                  std::optional<double> score,
                                                  const char* consonant, const char* rhyme,
                                                  const char* tone, const char* dye = "0") {
    auto pin = std::make_shared<DyeWordPin>(
        DyeWordPin::fromWordAndPinyin(QString::fromUtf8(word), QString::fromUtf8(pinyin)));
    pin->sub = sub;
    pin->score = score;
    const auto text = [](const char* value) {
        // Dereferences the pointer, so a score text may be empty but not null.
        return *value ? std::optional(QString::fromUtf8(value)) : std::nullopt;
    };
    pin->consonantScore = text(consonant);
    pin->rhymeScore = text(rhyme);
    pin->toneScore = text(tone);
    pin->dye = QString::fromUtf8(dye);
    return pin;
}

// A scored four-part paper: characters (a zero-initial one, one lost), words (an erhua word,
// one with a lost character), a passage read on past its end mark, and a topic.
struct ScoredPaperFixture {
    std::shared_ptr<DyeWordPin> shan = statisticsMark("山", "shān", 0, 90, "90", "80", "70");
    std::shared_ptr<DyeWordPin> nv = statisticsMark("女", "nǚ", 0, 85, "85", "70", "96");
    std::shared_ptr<DyeWordPin> yu = statisticsMark("鱼", "yú", 0, 75, "0", "75", "88");
    std::shared_ptr<DyeWordPin> bai = statisticsMark("白", "bái", 0, 0, "0", "0", "0", "4");
    // The dye text holds one digit per character, and "4" stands for a lost one: "00" has none,
    // while "40" on 窗户 below loses 窗 and keeps 户.
    std::shared_ptr<DyeWordPin> huar =
        statisticsMark("花儿", "huā,r", 1, 80, "85,0", "90,60", "75,0", "00");
    std::shared_ptr<DyeWordPin> zhishi =
        statisticsMark("知识", "zhī,shi", 1, 80, "70,90", "85,95", "90,65", "10");
    std::shared_ptr<DyeWordPin> chuanghu =
        statisticsMark("窗户", "chuāng,hu", 1, 40, "0,80", "0,70", "0,60", "40");
    std::shared_ptr<DyeWordPin> wo = statisticsMark("我", "wǒ", 2, 88, "88", "86", "84");
    std::shared_ptr<DyeWordPin> men = statisticsMark("们", "men", 2, 0, "0", "0", "0", "4");
    std::shared_ptr<DyeWordPin> stop = statisticsMark("。", "", 2, 0, "", "", "");
    // Lost as well, but placed behind the end mark, so it shows in a completeness figure if the
    // passage is not cut.
    std::shared_ptr<DyeWordPin> after = statisticsMark("他", "tā", 2, 0, "0", "0", "0", "4");
    std::shared_ptr<DyeWordPin> hao = statisticsMark("好", "hǎo", 3, 92, "92", "90", "80");

    ScoredPaperFixture() {
        stop->isEndMark = true;
        // Brings the topic part into the speed, volume and fluency averages; with 0 they run over
        // three parts.
        paper.topicChoose = 1;
        paper.volume1 = 50;  // 100
        paper.volume2 = 30;  // 80
        paper.volume3 = 80;  // 80
        paper.volume4 = 40;  // 90
        paper.speed1 = 48;
        paper.speed2 = 70;
        paper.speed3 = 180;
        paper.speed4 = 210;
        paper.fluency1 = 80;
        paper.fluency2 = 90;
        paper.fluency3 = 70;
        paper.fluency4 = 60;
    }

    // The marks the mock-exam result page hands over: the passage up to its end mark.
    DyeWordPinList marks() const {
        DyeWordPinList list{shan, nv, yu, bai, huar, zhishi, chuanghu};
        // The cut keeps the end mark itself, so 我, 们 and 。 are added and 他 is dropped.
        for (const auto& pin : PhonemeUtils::getScoredPassageMarks({wo, men, stop, after})) {
            list.push_back(pin);
        }
        // Added after the cut, since the topic part follows the passage and must not be dropped
        // with its tail.
        list.push_back(hao);
        return list;
    }

    SpecialScoreRequest request(bool needAllSub = false) const {
        // The empty JsonValue leaves the lost-character coefficient at its default of 3.
        return {paper, marks(), needAllSub, JsonValue()};
    }

    AiPaper paper;
};
