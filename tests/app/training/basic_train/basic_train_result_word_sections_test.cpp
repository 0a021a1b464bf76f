/*
 * Builds the word sections of the result page directly, in their mobile and desktop forms, and
 * checks what they show for a given provider state. No paper is loaded: the tests publish word
 * lists into the provider by hand, and the sections read them when built and follow them
 * afterwards. Audio runs on fakes whose clock the tests move, so players load and play on demand.
 * After a change that rebuilds widgets, the tests let pending events run before they search the
 * widget tree by type or object name.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGraphicsEffect>
#include <QPalette>
#include <QTest>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include "entity/dye_word_pin.h"
#include "entity/train_ai_paper.h"
#include "framework/app_context.h"
#include "framework/service_locator.h"
#include "framework/service_settings.h"
#include "http/network_session.h"
#include "lib_base/controls_services.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/text_view.h"
#include "main/app_init.h"
#include "new/utils/session_services.h"
#include "page/exam/basic_train/basic_train_result_provider.h"
#include "page/exam/basic_train/widget/basic_train_result_review_words.h"
#include "page/exam/basic_train/widget/basic_train_result_triangle_painter.h"
#include "page/exam/basic_train/widget/basic_train_result_word_sections.h"
#include "support/audio_test_fakes.h"
#include "support/controls_grab.h"
#include "support/provider_container.h"
#include "support/test_app_context.h"
#include "utils/toast_utils.h"
#include "widget/text/article_widget.h"
#include "widget/text/chart_word.h"

namespace {

// The paper id is the one sectionPaper uses, so pins and paper belong to the same run. The result
// is shared because the same pin can stand in several lists of the model.
std::shared_ptr<DyeWordPin> sectionPin(int64_t sub, const QString& word, const QString& pinyin,
                                       const QString& dye) {
    auto pin = std::make_shared<DyeWordPin>();
    pin->paperId = QStringLiteral("run-7");
    pin->sub = sub;
    pin->word = word;
    pin->pinyin = pinyin;
    pin->dye = dye;
    pin->score = 80;
    return pin;
}

// Gathers the text of each text view at any depth below the section. Checks with contains compare
// whole entries, so a title has to match to the last character, blanks included.
QStringList sectionTexts(const QWidget& section) {
    QStringList texts;
    for (const TextView* text : section.findChildren<TextView*>()) {
        texts << text->span().text;
    }
    return texts;
}

// The legend is found by its object name, so renaming it in the widget would make this answer
// false without any compile error.
bool sectionHasLegend(const QWidget& section) {
    return section.findChild<QWidget*>(QStringLiteral("basicTrainResultLegend")) != nullptr;
}

// Handling one event can post another, as when a rebuild leads to a new layout, so a single round
// may leave work behind. Three rounds are a fixed number and not a wait for a condition.
void settleSections() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
    }
}

// Holds what the sections need to live outside the full page: the provider container, the
// services, a signed-in learner and fake audio.
class BasicTrainResultWordSectionsTest : public testing::Test {
protected:
    void SetUp() override {
        installProviderContainer();
        setupServiceLocator(getIt());
        sessionStore().putObject(PreferenceKeys::userInfo, nlohmann::ordered_json{{"userId", "7"}});

        // Training papers belong to the signed-in learner.
        auto session = std::make_shared<FixedNetworkSession>();
        session->setUserId(QStringLiteral("7"));
        TestAppContext::current().useNetworkSession(session);
    }

    // Gives tasks started by a section up to 10 seconds to end, so that none runs on into the next
    // test.
    void TearDown() override {
        EXPECT_TRUE(QTest::qWaitFor([] { return appContext().tasks().running() == 0; }, 10000));
    }

    BasicTrainResultProvider& provider() {
        return globalProvider().readNotifier(basicTrainResultProvider);
    }

    // Publishes the lists the way the loads do, one copy of the state at a time.
    void publish(const std::function<void(BasicTrainResultModel&)>& change) {
        // Listeners are handed the old and the new state, so the change is made on a copy;
        // changing the current state in place would leave them no difference to react to.
        BasicTrainResultModel next = provider().state().copy();
        change(next);
        provider().setState(std::move(next));
    }

    // The counts of 3 and 4 differ on purpose from the lengths of the lists in publishWords, which
    // are 2 and 3. A title therefore shows whether its number came from the paper or from the
    // list.
    static TrainAiPaper sectionPaper(int64_t trainType) {
        TrainAiPaper paper;
        paper.id = QStringLiteral("run-7");
        paper.trainType = trainType;
        paper.wrongCount = 3;
        paper.correctCount = 4;
        paper.urlPath = QStringLiteral("http://content.example/zeltest/train/result/");
        paper.auFormat = QStringLiteral("mp3");
        return paper;
    }

    // Three groups, numbered 0, 2 and 5, with wrong and eliminated words among them.
    void publishWords() {
        publish([](BasicTrainResultModel& next) {
            // The group numbers have gaps, so a position in the list and a group number cannot be
            // mixed up unnoticed: position 1 is group 2, and position 2 is group 5.
            next.allWords = {
                {0,
                 {sectionPin(0, "你好", "nǐ,hǎo", "00"), sectionPin(0, "朋友", "péng,yǒu", "01"),
                  sectionPin(0, "学习", "xué,xí", "20")}},
                {2, {sectionPin(2, "中国", "zhōng,guó", "00"), sectionPin(2, "绿", "lǜ", "2")}},
                {5, {sectionPin(5, "山水", "shān,shuǐ", "00")}},
            };
            // The lists take the same pin objects that the groups hold, not copies of them.
            next.inaccurateWords = {next.allWords[0].pins[1], next.allWords[0].pins[2]};
            // These words are out of group order (2, 0, 2), so a section that splits them by group
            // has to sort them itself.
            next.wrongOutWords = {next.allWords[1].pins[0], next.allWords[0].pins[0],
                                  next.allWords[1].pins[1]};
        });
    }

    // Shared by the players of a test; they get its environment when built and move on when its
    // scheduler is advanced.
    FakeMediaSetup media;
};

// Runs each section with and without words and compares title, legend and content. With words the
// first grid's type is checked; without them there must be no grid and the message takes its
// place.
TEST_F(BasicTrainResultWordSectionsTest, EachSectionShowsItsWordsOrItsMessage) {
    struct Case {
        const char* name;
        std::function<QWidget*(bool desktop)> make;
        bool desktop;
        bool withWords;
        QString title;
        QString grid;  // the word grid's type, or the empty message when without words
        bool legend;
    };
    // The factories below hold these papers and the terms by reference, so they must stay alive
    // for as long as the cases are used.
    const TrainAiPaper basic = sectionPaper(1);
    const TrainAiPaper intensive = sectionPaper(2);
    const TermServices& terms = appContext().controls().terms;
    auto wrong = [&basic, &terms](bool desktop) {
        return new BasicTrainResultWrongWords(basic, desktop, terms);
    };
    auto correct = [&basic, &terms](bool desktop) {
        return new BasicTrainResultCorrectWords(basic, desktop, terms);
    };
    auto wrongOut = [&intensive, &terms](bool desktop) {
        return new BasicTrainResultIntensityWrongOutWords(intensive, desktop, terms);
    };
    // The mobile titles take their number from the paper, so they still say 3 or 4 when the list
    // is empty. The desktop titles count the list and say 0 there. The basic eliminated titles
    // have two blanks before the number and the intensive ones have one, and both are part of the
    // compared text.
    const Case cases[] = {
        {"wrong, mobile", wrong, false, true, "本次错字词 3个", "本次错字", true},
        {"wrong, desktop", wrong, true, true, "本次错字词 2个", "本次错字", true},
        {"wrong, mobile, none", wrong, false, false, "本次错字词 3个", "没有错字哦~", false},
        {"wrong, desktop, none", wrong, true, false, "本次错字词 0个", "没有错字哦~", false},
        {"eliminated, mobile", correct, false, true, "消灭错字词数  4个", "消灭错字", false},
        {"eliminated, desktop", correct, true, true, "消灭错字词数  3个", "消灭错字", false},
        {"eliminated, mobile, none", correct, false, false, "消灭错字词数  4个",
         "没有消灭的错字哦~", false},
        {"eliminated, desktop, none", correct, true, false, "消灭错字词数  0个",
         "没有消灭的错字哦~", false},
        {"intensive eliminated, mobile", wrongOut, false, true, "消灭错字词数 4个", "训练结果",
         false},
        {"intensive eliminated, desktop, none", wrongOut, true, false, "消灭错字词数 0个",
         "很遗憾，本次训练没有消灭字词", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The state is set up before the section is built, as this test is about what a section
        // shows from the start; following later changes is tested separately.
        provider().clear();
        if (c.withWords) {
            publishWords();
        }
        // The section has no parent widget, so the pointer here is its owner and deletes it at the
        // end of each case.
        std::unique_ptr<QWidget> section(c.make(c.desktop));
        settleSections();
        const QStringList texts = sectionTexts(*section);
        EXPECT_TRUE(texts.contains(c.title)) << texts.join(u'|').toStdString();
        EXPECT_EQ(sectionHasLegend(*section), c.legend);
        const QList<ChartWord*> grids = section->findChildren<ChartWord*>();
        if (c.withWords) {
            ASSERT_FALSE(grids.isEmpty());
            // The first grid is enough here, since a section may build one grid per group, as the
            // desktop eliminated words do.
            EXPECT_EQ(grids.first()->options().type, c.grid);
        } else {
            EXPECT_TRUE(grids.isEmpty());
            EXPECT_TRUE(texts.contains(c.grid)) << texts.join(u'|').toStdString();
        }
    }
}

// The section of wrong words reads inaccurateWords. Publishing wrongOutWords first must leave it
// without a grid, although that list too holds a word it could show.
TEST_F(BasicTrainResultWordSectionsTest, ASectionFollowsItsOwnListOnly) {
    BasicTrainResultWrongWords section(sectionPaper(1), true, appContext().controls().terms);
    EXPECT_TRUE(section.findChildren<ChartWord*>().isEmpty());
    publish([](BasicTrainResultModel& next) {
        next.wrongOutWords = {sectionPin(0, "你好", "nǐ,hǎo", "00")};
    });
    EXPECT_TRUE(section.findChildren<ChartWord*>().isEmpty());
    publish([](BasicTrainResultModel& next) {
        next.inaccurateWords = {sectionPin(0, "朋友", "péng,yǒu", "01")};
    });
    // No events are run between publishing and this check, so the section has to rebuild itself
    // while the state is being set.
    ASSERT_EQ(section.findChildren<ChartWord*>().size(), 1);
    EXPECT_TRUE(sectionTexts(section).contains(QStringLiteral("本次错字词 1个")));
}

// The eliminated words come as 中国, 你好 and 绿, from groups 2, 0 and 2. On desktop they have to be
// split into one grid per group, in the order of the group numbers, each with the recording of
// that group.
TEST_F(BasicTrainResultWordSectionsTest, DesktopEliminatedWordsPlayTheRecordingOfTheirOwnGroup) {
    publishWords();
    BasicTrainResultCorrectWords desktop(sectionPaper(1), true, appContext().controls().terms);
    QStringList heard;
    for (const ChartWord* grid : desktop.findChildren<ChartWord*>()) {
        // The address and the number of pins are joined into one text, so a word placed in the
        // wrong group shows up as well as a wrong recording.
        heard << grid->options().myAudioUrl + u' ' +
                     QString::number(grid->options().dyeWordPins.size());
    }
    const QString base = serviceSettings().contentBase + QStringLiteral("zeltest/train/result/");
    // Group 0 has one eliminated word and group 2 has two. Group 5 has none and must get no grid.
    EXPECT_EQ(heard, (QStringList{base + "run-7_0.mp3 1", base + "run-7_2.mp3 2"}));

    // The mobile twin hands the word cards no recording of its own.
    BasicTrainResultCorrectWords mobile(sectionPaper(1), false, appContext().controls().terms);
    const QList<ChartWord*> grids = mobile.findChildren<ChartWord*>();
    ASSERT_EQ(grids.size(), 1);
    EXPECT_TRUE(grids.first()->options().myAudioUrl.isEmpty());
}

// Without words the section must have neither text nor body, even after being shown. The same
// section then has to fill itself once words are published, without being built again.
TEST_F(BasicTrainResultWordSectionsTest, TheIntensiveResultIsLeftOutWithoutWords) {
    for (const bool desktop : {false, true}) {
        SCOPED_TRACE(desktop ? "desktop" : "mobile");
        provider().clear();
        BasicTrainResultIntensityAllWords section(sectionPaper(2), desktop,
                                                  appContext().controls().terms);
        section.show();
        EXPECT_TRUE(sectionTexts(section).isEmpty());
        EXPECT_FALSE(section.findChild<QWidget*>(QStringLiteral("basicTrainResultSectionBody")));

        publishWords();
        settleSections();
        EXPECT_TRUE(sectionTexts(section).contains(QStringLiteral("强化训练结果")));
        // The legend belongs to the mobile form alone.
        EXPECT_EQ(sectionHasLegend(section), !desktop);
        const QList<ArticleWidget*> grids = section.findChildren<ArticleWidget*>();
        ASSERT_EQ(grids.size(), 1);
        // Every word of every group, under the one recording of the run.
        EXPECT_EQ(grids.first()->wordList().size(), 6u);
        // The terms have to divide into full rows of five on desktop and four on mobile, which six
        // words by themselves would not do.
        EXPECT_EQ(grids.first()->terms().size() % (desktop ? 5 : 4), 0);
    }
}

// One review goes through its whole life here: empty, filled, paged to both ends, then given new
// groups. currentGroup is a position from 0, the counter shows it from 1, and the recording is
// named by the group's own number.
TEST_F(BasicTrainResultWordSectionsTest, TheReviewPagesThroughTheGroupsByTheirNumbers) {
    struct Case {
        const char* name;
        bool desktop;
    };
    for (const Case& c : {Case{"mobile", false}, Case{"desktop", true}}) {
        SCOPED_TRACE(c.name);
        provider().clear();
        BasicTrainResultReviewWords review(sectionPaper(1), c.desktop,
                                           appContext().controls().terms, nullptr,
                                           media.environment());
        // Without groups only the mobile twin shows its title and legend.
        EXPECT_EQ(sectionTexts(review).contains(QStringLiteral("训练回顾")), !c.desktop);
        EXPECT_EQ(sectionHasLegend(review), !c.desktop);

        publishWords();
        settleSections();
        // The last match is taken, so that a counter from an earlier page which is still among the
        // children does not get in the way.
        auto counter = [&review] {
            const auto shown =
                review.findChildren<TextView*>(QStringLiteral("basicTrainResultReviewCounter"));
            return shown.isEmpty() ? QString() : shown.last()->span().text;
        };
        auto images = [&review] {
            QStringList names;
            for (const char* button :
                 {"basicTrainResultReviewPreviousImage", "basicTrainResultReviewNextImage"}) {
                // Just the file name of the picture is compared. Names ending in _d are expected
                // where there is no page further in that direction, and _n where there is one.
                const auto found = review.findChildren<ImageItem*>(QString::fromLatin1(button));
                names << (found.isEmpty() ? QString() : found.last()->source().section('/', -1));
            }
            return names;
        };
        EXPECT_EQ(counter(), QStringLiteral("1/3"));
        EXPECT_EQ(images(), (QStringList{"zcjy_ic_last_d.png", "zcjy_ic_next_n.png"}));

        // Showing an empty toast first clears out any earlier message. The mobile form stays
        // silent at the first page, so its expected message is this empty one, while the desktop
        // form replaces it.
        toastUtils().show(QString());
        review.showPrevious();
        EXPECT_EQ(review.currentGroup(), 0);
        EXPECT_EQ(toastUtils().current()->message,
                  c.desktop ? QStringLiteral("已经到头了") : QString());

        review.showNext();
        settleSections();
        EXPECT_EQ(review.currentGroup(), 1);
        EXPECT_EQ(counter(), QStringLiteral("2/3"));
        EXPECT_EQ(images(), (QStringList{"zcjy_ic_last_n.png", "zcjy_ic_next_n.png"}));
        // The second group is group 2: its recording and its keys.
        ASSERT_TRUE(review.ownPlayer());
        EXPECT_EQ(
            review.ownPlayer()->audioUrl(),
            serviceSettings().contentBase + QStringLiteral("zeltest/train/result/run-7_2.mp3"));
        // The keys go by position and not by group number: the group at position 1 uses 2 * 1 = 2
        // for the standard player and 2 * 1 + 1 = 3 for the learner's own. Its number, 2, would
        // lead to keys 4 and 5.
        const ResultPlayerKeys& keys = provider().state().playerKeys;
        EXPECT_EQ(keys[2]->player.data(), review.standardPlayer());
        EXPECT_EQ(keys[3]->player.data(), review.ownPlayer());

        review.showNext();
        // The first of these calls reaches the last group; this one goes past the end and must
        // leave the position at 2.
        review.showNext();
        settleSections();
        EXPECT_EQ(review.currentGroup(), 2);
        EXPECT_EQ(images(), (QStringList{"zcjy_ic_last_n.png", "zcjy_ic_next_d.png"}));

        // New groups start again at the first.
        publish([](BasicTrainResultModel& next) {
            next.allWords = {{4, {sectionPin(4, "山", "shān", "0")}}};
        });
        settleSections();
        EXPECT_EQ(review.currentGroup(), 0);
        EXPECT_EQ(counter(), QStringLiteral("1/1"));
        // With a single group neither direction has a further page, so both pictures are the _d
        // ones.
        EXPECT_EQ(images(), (QStringList{"zcjy_ic_last_d.png", "zcjy_ic_next_d.png"}));
    }
}

// The standard reading is merged after the page opens, so until its path arrives the player has to
// look inactive and let clicks pass through it. This follows the player through waiting, active
// and failed.
TEST_F(BasicTrainResultWordSectionsTest, TheStandardPlayerWaitsGreyForItsMergedReading) {
    publishWords();
    BasicTrainResultReviewWords review(sectionPaper(1), false, appContext().controls().terms,
                                       nullptr, media.environment());
    MicAudioPlayer* standard = review.standardPlayer();
    ASSERT_TRUE(standard);
    EXPECT_TRUE(standard->graphicsEffect());
    EXPECT_TRUE(standard->testAttribute(Qt::WA_TransparentForMouseEvents));

    // The file is written and closed before its path is published, so the player is given
    // something that exists when it turns active.
    const QString merged = QDir(TestAppContext::current().folder()).filePath("bzAudio0.mp3");
    QFile file(merged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("ID3");
    file.close();
    // The paths are matched to the groups by position, so the first one added belongs to the first
    // group.
    publish([&merged](BasicTrainResultModel& next) { next.standardAudioPaths << merged; });
    // The same player turns active; the pager is not rebuilt.
    ASSERT_EQ(review.standardPlayer(), standard);
    EXPECT_FALSE(standard->graphicsEffect());
    EXPECT_FALSE(standard->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(standard->audioUrl(), merged);
    // The merged reading is a local file and has to be played as one, not as an address on the
    // server.
    EXPECT_TRUE(standard->isFromDevice());

    // Starting one of the two pauses the other.
    media.scheduler.advance(2500);
    MicAudioPlayer* own = review.ownPlayer();
    standard->tap();
    EXPECT_TRUE(standard->isPlaying());
    own->tap();
    EXPECT_TRUE(own->isPlaying());
    EXPECT_FALSE(standard->isPlaying());
    // The switch is also tried the other way round, since pausing has to work from either player.
    standard->tap();
    EXPECT_TRUE(standard->isPlaying());
    EXPECT_FALSE(own->isPlaying());

    // A failed merge keeps its group's player grey.
    review.showNext();
    settleSections();
    // An empty path holds the place of a failed merge, so later groups keep their positions in the
    // list. This is the second entry and belongs to the group now shown.
    publish([](BasicTrainResultModel& next) { next.standardAudioPaths << QString(); });
    // The player is fetched again because paging moved to another group; the pointer taken above
    // belongs to the first one.
    EXPECT_TRUE(review.standardPlayer()->graphicsEffect());
}

// The 50 keys serve 25 groups at two per group. The 26th, at position 25, would need keys 50 and
// 51, which do not exist, so its players have to work without any.
TEST_F(BasicTrainResultWordSectionsTest, AGroupBeyondThePlayerKeysStillPlaysItsRecording) {
    publish([](BasicTrainResultModel& next) {
        for (int64_t sub = 0; sub < 26; ++sub) {
            next.allWords.push_back({sub, {sectionPin(sub, "山", "shān", "0")}});
        }
    });
    BasicTrainResultReviewWords review(sectionPaper(1), true, appContext().controls().terms,
                                       nullptr, media.environment());
    // From position 0 it takes 25 steps to reach the last of the 26 groups.
    for (int i = 0; i < 25; ++i) {
        review.showNext();
    }
    ASSERT_EQ(review.currentGroup(), 25);
    media.scheduler.advance(2500);
    // No key may point at this player: a position beyond the end must not wrap round to a key that
    // belongs to another group.
    for (const auto& key : provider().state().playerKeys) {
        EXPECT_NE(key->player.data(), review.ownPlayer());
    }
    review.ownPlayer()->tap();
    EXPECT_TRUE(review.ownPlayer()->isPlaying());
}

// The two samples lie near opposite corners of a 40 by 40 square, away from the edges. The one at
// the top right must have the exact colour, and the one at the bottom left must not.
TEST_F(BasicTrainResultWordSectionsTest, ThePointerFillsTheTriangleThatPointsLeft) {
    BasicTrainResultTrianglePainter pointer(QColor::fromRgba(0xFFE8F7FA));
    pointer.resize(40, 40);
    const QImage image = pointer.grab().toImage();
    EXPECT_EQ(image.pixelColor(36, 4), QColor::fromRgba(0xFFE8F7FA));
    EXPECT_NE(image.pixelColor(4, 36), QColor::fromRgba(0xFFE8F7FA));
}

// The sections of both twins, with words and without, for a person to look at.
TEST_F(BasicTrainResultWordSectionsTest, SectionsAreGrabbedForReview) {
    // Four pictures are made, for both forms with and without words. Nothing is compared with a
    // stored picture; the test fails just when one cannot be saved.
    for (const bool withWords : {true, false}) {
        for (const bool desktop : {false, true}) {
            provider().clear();
            if (withWords) {
                publishWords();
            }
            QWidget page;
            QPalette ground = page.palette();
            // The two forms are drawn on different grounds, so the grabs show each against its own
            // background colour.
            ground.setColor(QPalette::Window, QColor::fromRgba(desktop ? 0xFFFFFFFF : 0xFFF6F9FB));
            page.setPalette(ground);
            page.setAutoFillBackground(true);
            // The layout makes the page the parent of each section added to it, so they are
            // deleted together with the page at the end of each round.
            auto* column = new QVBoxLayout(&page);
            column->setSpacing(12);
            const TermServices& terms = appContext().controls().terms;
            column->addWidget(new BasicTrainResultWrongWords(sectionPaper(1), desktop, terms));
            column->addWidget(new BasicTrainResultCorrectWords(sectionPaper(1), desktop, terms));
            column->addWidget(new BasicTrainResultReviewWords(sectionPaper(1), desktop, terms,
                                                              nullptr, media.environment()));
            column->addWidget(
                new BasicTrainResultIntensityWrongOutWords(sectionPaper(2), desktop, terms));
            column->addWidget(
                new BasicTrainResultIntensityAllWords(sectionPaper(2), desktop, terms));
            // The stretch takes up the height left over, so the sections are not pulled apart to
            // fill the 1500 pixels.
            column->addStretch(1);
            page.resize(desktop ? 720 : 420, 1500);
            page.show();
            // Pending events have to run before the grab, or it could catch the sections before
            // their layout is done.
            settleSections();
            // The form and the word state go into the name, as in
            // basic_train_result_words_mobile_empty, so the four pictures do not overwrite one
            // another.
            EXPECT_TRUE(saveControlGrab(
                page, QStringLiteral("basic_train_result_words_%1%2")
                          .arg(desktop ? "desktop" : "mobile", withWords ? "" : "_empty")));
        }
    }
}

}  // namespace
