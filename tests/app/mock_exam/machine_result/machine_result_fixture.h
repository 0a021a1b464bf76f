/*
 * Builds the sample exam and the shared state that the result tests start from. The static
 * builders nest: pins makes a word list, line wraps one with a title, category adds a score, and
 * model joins them with a paper into a loaded state. A test publishes such a state through
 * resultNotifier, which hands out the one global provider. Because that provider outlives a test,
 * an empty model is put back before and after it.
 */
#pragma once

#include <memory>
#include <vector>

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include "lib_base/widgets/tap_target.h"
#include "page/exam/machine_exam/machine_result/machine_result_provider.h"
#include "support/default_online_params.h"
#include "support/text_view_fixture.h"

// Taps a result page's control, which must be a tap target, and lets what the tap posted run.
inline void tapResultControl(QWidget* target) {
    // A failed assertion here returns from this helper alone and the calling test runs on. It
    // still keeps the tap below from going through a null pointer.
    ASSERT_NE(qobject_cast<TapTarget*>(target), nullptr);
    qobject_cast<TapTarget*>(target)->tap();
    QCoreApplication::processEvents();
}

// A finished full test with marks in every part, analysed categories and a previous exam.
class MachineResultFixture : public TextViewTest {
public:
    void SetUp() override {
        // Registered before the text views' providers read them.
        registerDefaultOnlineParams();
        TextViewTest::SetUp();
        resultNotifier().setState(MachineResultModel{});
    }
    void TearDown() override { resultNotifier().setState(MachineResultModel{}); }

    static MachineResultProvider& resultNotifier() {
        return globalProvider().readNotifier(machineResultProvider);
    }

    static AiPaperPhonemeSubClass category(const QString& name, const QString& nameRep,
                                           int64_t score, const QStringList& words) {
        // The words share one pinyin and one dye whatever they say, so a test can rely on their
        // text and count but not on their reading.
        AiPaperPhonemeSubClass made;
        made.name = name;
        made.nameRep = nameRep;
        made.averageScore = score;
        for (const QString& word : words) {
            made.dyes.push_back(pin(word, QStringLiteral("bā"), QStringLiteral("2")));
        }
        return made;
    }

    static DyeWordPinList pins(const QStringList& words, const QString& dye) {
        DyeWordPinList made;
        for (const QString& word : words) {
            made.push_back(pin(word, QStringLiteral("bā"), dye));
        }
        return made;
    }

    static AiPaper paper(const QString& id = QStringLiteral("p2026a")) {
        AiPaper made;
        made.id = id;
        // The four part scores add up to this total, 9.5 + 18.0 + 27.3 + 32.7 = 87.5, so change
        // them together.
        made.score = 87.5;
        made.wordScore = 9.5;
        made.termScore = 18.0;
        made.articleScore = 27.3;
        made.topicScore = 32.7;
        made.auFormat = QStringLiteral("mp3");
        made.urlPath = QStringLiteral("http://127.0.0.1:1/zeltest/test_org/");
        made.roomType = 2;
        made.estimateType = 4;
        made.topicChoose = 1;
        made.topicTitle = QStringLiteral("我的家乡");
        return made;
    }

    static MachineResultModel model(const AiPaper& exam = paper()) {
        MachineResultModel made;
        // The paper and the word lists are written through the model's pointers, so a
        // default-built model must already own those objects.
        made.dataLoaded = true;
        *made.aiPaper = exam;
        *made.wordPins = pins({"把", "爸", "拔", "怕", "趴", "妈", "马", "骂"}, "0");
        *made.termPins = pins({"北方", "朋友", "明白"}, "0");
        // The article's pins are copied from its single line, which keeps the two views of the
        // text in step.
        made.articleLines = {line({"我", "们", "的", "家"})};
        *made.articlePins = made.articleLines.front().wordList;
        made.topicLines = {line({"家", "乡", "很", "美"})};
        made.smPronounceAnalysis = {category("唇音", "b, p ,m,f", 85, {"把", "爸"}),
                                    category("舌尖中音", "d,t,n,l", 72, {}),
                                    category("舌根音", "g,k,h", 55, {"哥"})};
        made.ymPronounceAnalysis = {
            category("单韵母", "a,o,e", 90, {}), category("前鼻音韵母", "an,en", 61, {"安"}),
            category("后鼻音韵母", "ang,eng", 59, {"刚"}), category("复韵母", "ai,ei", 79, {"爱"})};
        made.tonePronounceAnalysis = {category("第一声", "", 88, {"妈"})};
        // Both exams use the positions 0 to 4, so a current spot has a previous one to compare
        // with, such as 85 against 70 at position 0.
        made.currentTestSpots = {{0, 85}, {1, 72}, {2, 88}, {3, 90}, {4, 95}};
        made.previousTestSpots = {{0, 70}, {1, 65}, {2, 80}, {3, 75}, {4, 90}};
        return made;
    }

    static LineContentEntity line(const QStringList& words) {
        LineContentEntity made;
        made.wordList = pins(words, "0");
        // The title is the words joined without a separator, so 我, 们, 的, 家 gives 我们的家.
        made.title = words.join(QString());
        return made;
    }
};
