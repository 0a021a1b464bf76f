/*
 * Checks the training word cards from the bottom up: first the mark-to-colour rules and the grid
 * arithmetic, then the painted views, then whole sheets opened in an overlay window, and last the
 * addresses of the recorded readings. The early tests need no fixture, since they build a view
 * directly and compare its geometry or its rendered pixels. The sheet tests share process-wide
 * state (provider container, service locator, database, size metrics), which the fixture rebuilds
 * before each test and partly puts back afterwards. Control there runs from opening a sheet by
 * tag, through taps on the card, to the collect lists, the stored rows and the word store's
 * refresh on closing. Those steps finish on the event loop, so results are waited for before they
 * are asserted.
 */
#include <gtest/gtest.h>

#include <tuple>

#include <QCoroTask>
#include <QTest>
#include <QtMath>

#include <nlohmann/json.hpp>

#include "base/base_audio_service.h"
#include "config/size_config.h"
#include "config/size_extension.h"
#include "database/app_database.h"
#include "database/db_helper.h"
#include "database/entity_registry.h"
#include "database/test_word_dao.h"
#include "entity/online_param_model.h"
#include "framework/app_context.h"
#include "framework/service_locator.h"
#include "framework/service_settings.h"
#include "http/api.h"
#include "lib_base/controls_services.h"
#include "lib_base/dialog/base_dialog.h"
#include "lib_base/widgets/text_view.h"
#include "main/app_init.h"
#include "page/home/frequent_wrong_word/frequent_word_provider.h"
#include "service/online_args/online_param_provider.h"
#include "standin_server.h"
#include "support/audio_test_fakes.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/dialog_overlay_fixture.h"
#include "support/provider_container.h"
#include "support/test_app_context.h"
#include "utils/compute_manager.h"
#include "widget/bottom_sheet/basic_train_word_sheet.h"
#include "widget/bottom_sheet/instensive_train_word_sheet.h"
#include "widget/bottom_sheet/pinyin_speaker_view.h"
#include "widget/controls_state.h"
#include "widget/text/term_services.h"

namespace {

using SizeExtension::sw;

// Written as 0xAARRGGBB with full alpha. The comparisons go through QColor::fromRgba or rgba(), so
// a colour with the right hue but another opacity does not match.
constexpr QRgb kInk = 0xFF203D40;
constexpr QRgb kRed = 0xFFFF5259;
constexpr QRgb kOrange = 0xFFFFA501;

// Leaves dye unset when no value is passed, so a pin without dye and a pin with an empty dye
// string remain two distinct cases.
std::shared_ptr<DyeWordPin> cardPin(const char* word, const char* pinyin,
                                    std::optional<const char*> dye = std::nullopt) {
    auto pin = std::make_shared<DyeWordPin>();
    pin->word = QString::fromUtf8(word);
    pin->pinyin = QString::fromUtf8(pinyin);
    pin->type = QStringLiteral("1");
    if (dye) {
        pin->dye = QString::fromUtf8(*dye);
    }
    return pin;
}

TestWord cardWord(const char* word, const char* pinyin, int64_t collect = 0) {
    TestWord record;
    record.word = QString::fromUtf8(word);
    record.pinyin = QString::fromUtf8(pinyin);
    record.type = QStringLiteral("1");
    record.wrongExtent = 2;
    record.collect = collect;
    return record;
}

// Visibility is judged relative to root: a text counts if it would appear once root is shown, even
// while root itself is hidden. Texts inside a hidden block are left out, so a missing entry can
// mean either hidden or never built.
QStringList cardTexts(const QWidget& root) {
    QStringList texts;
    for (const TextView* text : root.findChildren<TextView*>()) {
        if (text->isVisibleTo(&root)) {
            texts.append(text->span().text);
        }
    }
    return texts;
}

// The pixels of `area` in `picture` whose colour is within `tolerance` of `color` on each
// channel.
int pixelsNear(const QImage& picture, const QRect& area, QColor color, int tolerance = 40) {
    // QRect::bottom() and right() are the last row and column inside the area (top + height - 1),
    // hence <= in both loops; with < the final row and column would be skipped. The area is not
    // clipped, so it has to lie within the picture.
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor seen = picture.pixelColor(x, y);
            if (std::abs(seen.red() - color.red()) <= tolerance &&
                std::abs(seen.green() - color.green()) <= tolerance &&
                std::abs(seen.blue() - color.blue()) <= tolerance) {
                ++count;
            }
        }
    }
    return count;
}

// What `widget` shows, at one device pixel a logical pixel.
QImage rendered(QWidget& widget) {
    // The resize has to come first because the picture takes its size from the widget. The fill
    // matters too: a new QImage holds uninitialised pixels, which could be counted as a match
    // wherever the widget paints nothing.
    widget.resize(widget.sizeHint());
    QImage picture(widget.size(), QImage::Format_ARGB32);
    picture.fill(Qt::white);
    widget.render(&picture);
    return picture;
}

// One colour stands for a whole mark string here, and the strongest digit wins wherever it stands:
// "102" and "21" are red because they hold a 2, "011" is orange because it holds a 1 but no 2.
// Strings of 0 or 4, and the empty string, stay ink.
TEST(TrainingWordColourTest, TheMarkDigitPicksTheColour) {
    const struct {
        const char* mark;
        QRgb color;
    } cases[] = {{"0", kInk},   {"1", kOrange},   {"2", kRed},   {"4", kInk},   {"", kInk},
                 {"102", kRed}, {"011", kOrange}, {"000", kInk}, {"444", kInk}, {"21", kRed}};
    for (const auto& c : cases) {
        EXPECT_EQ(trainWordMarkColor(QString::fromUtf8(c.mark)), QColor::fromRgba(c.color))
            << c.mark;
    }
    // Unlike the single mark colour, a dye string yields one colour per digit: "021" gives ink,
    // red, orange. An empty or absent dye gives no list at all rather than an empty one.
    const struct {
        std::optional<const char*> dye;
        std::optional<std::vector<QRgb>> colors;
    } dyes[] = {{"021", std::vector<QRgb>{kInk, kRed, kOrange}},
                {"4", std::vector<QRgb>{kInk}},
                {"", std::nullopt},
                {std::nullopt, std::nullopt}};
    for (const auto& c : dyes) {
        const auto colors = BasicWordCardWidget::buildTextColorList(*cardPin("行", "xíng", c.dye));
        // Has to be fatal: the branch below dereferences the expected list and the dye, and both
        // are present only when this agreement holds.
        ASSERT_EQ(colors.has_value(), c.colors.has_value()) << c.dye.value_or("none");
        if (colors) {
            std::vector<QRgb> seen;
            for (const QColor& color : *colors) {
                seen.push_back(color.rgba());
            }
            EXPECT_EQ(seen, *c.colors) << *c.dye;
        }
    }
}

// The position is checked against both ends of the list. With two colours, position 1 is green,
// while 2 and -1 return the fallback instead of reading outside the vector.
TEST(WritingGridTest, ColoursComeFromTheListOnlyWhereItHasOne) {
    const QColor fallback(Qt::black);
    const std::vector<QColor> two{Qt::red, Qt::green};
    const struct {
        const char* name;
        std::optional<std::vector<QColor>> colors;
        int position;
        QColor expected;
    } cases[] = {{"no list", std::nullopt, 0, fallback},
                 {"an empty list", std::vector<QColor>{}, 0, fallback},
                 {"inside the list", two, 1, Qt::green},
                 {"beyond a short list", two, 2, fallback},
                 {"a negative position", two, -1, fallback}};
    for (const auto& c : cases) {
        EXPECT_EQ(resolveTextColor(c.colors, c.position, fallback), c.expected) << c.name;
    }
}

// The dash count is the length divided by ten, rounded down, and the dashes are then stretched to
// fill the line. For 76.8 that is 7 dashes with a period of about 10.97, each drawn for the first
// half of its period, about 5.49. A line shorter than 10 gets none.
TEST(WritingGridTest, TheCrossHasOneDashPerTenAndTheGuideLinesOverhangTheBottom) {
    const struct {
        qreal length;
        int dashes;
    } cases[] = {{64, 6}, {76.8, 7}, {10, 1}, {9.9, 0}, {0, 0}, {30, 3}};
    for (const auto& c : cases) {
        const auto dashes = _DashCrossPainter::dashes(QPointF(0, 5), QPointF(c.length, 5));
        ASSERT_EQ(static_cast<int>(dashes.size()), c.dashes) << c.length;
        for (std::size_t k = 0; k < dashes.size(); ++k) {
            // Dividing by the count is fine here because a line with zero dashes never enters this
            // loop.
            const qreal period = c.length / c.dashes;
            EXPECT_NEAR(dashes[k].length(), period / 2, 1e-9) << c.length;
            EXPECT_NEAR(dashes[k].p1().x(), k * period, 1e-9) << c.length;
        }
    }
    // A 64 by 64 cell has 6 dashes on the horizontal arm and 6 on the vertical one.
    EXPECT_EQ(_DashCrossPainter(0.5).dashes(QSizeF(64, 64)).size(), 12u) << "both arms";
    EXPECT_FALSE(_DashCrossPainter(0.5).shouldRepaint(_DashCrossPainter(0.5)));
    EXPECT_TRUE(_DashCrossPainter(0.5).shouldRepaint(_DashCrossPainter(1)));
    // For a height of 30 the four lines are 11 apart, so the last one, at 33, falls 3 below the
    // bottom edge.
    EXPECT_EQ(_LinePainter::lineYs(QSizeF(100, 30)), (std::vector<qreal>{0, 11, 22, 33}));
    EXPECT_FALSE(_LinePainter().shouldRepaint(_LinePainter()));
}

// Radii are listed clockwise from the top left. A lone cell is round on all four corners; in a
// longer word the first cell rounds its left side, the last its right side, and cells between them
// stay square, so the row reads as one box.
TEST(WritingGridTest, EveryCharacterGetsACellAndOnlyTheOuterCornersAreRound) {
    const qreal r = sw(8);
    const struct {
        const char* text;
        std::vector<BorderRadius> corners;
    } cases[] = {
        {"", {}},
        {"好", {BorderRadius::circular(r)}},
        {"你好", {{r, 0, 0, r}, {0, r, r, 0}}},
        {"一点儿", {{r, 0, 0, r}, {0, 0, 0, 0}, {0, r, r, 0}}},
    };
    for (const auto& c : cases) {
        BorderTextView view(QString::fromUtf8(c.text), 64, 8, 0.5, std::nullopt, 32);
        ASSERT_EQ(view.cellCount(), static_cast<int>(c.corners.size())) << c.text;
        // The width is rounded up once for the whole row, not per cell: rounding each cell would
        // add up to a pixel for every character. Empty text has no cells and so takes no height
        // either.
        EXPECT_EQ(view.sizeHint(),
                  QSize(qCeil(c.corners.size() * sw(64)), c.corners.empty() ? 0 : qCeil(sw(64))))
            << c.text;
        for (int i = 0; i < view.cellCount(); ++i) {
            const BorderRadius seen = view.cellCorners(i);
            const BorderRadius& want = c.corners[static_cast<std::size_t>(i)];
            EXPECT_EQ(std::tie(seen.topLeft, seen.topRight, seen.bottomRight, seen.bottomLeft),
                      std::tie(want.topLeft, want.topRight, want.bottomRight, want.bottomLeft))
                << c.text << " cell " << i;
            EXPECT_EQ(view.cellRect(i).size(), QSizeF(sw(64), sw(64)));
            // Neighbouring cells share exactly the same edge, compared without a tolerance, so
            // rounding may not open a gap or an overlap between them.
            if (i > 0) {
                EXPECT_EQ(view.cellRect(i).left(), view.cellRect(i - 1).right()) << "touching";
            }
        }
    }
}

// The list holds one colour for three characters, so only the first is red and the rest take the
// view's default. That default has alpha 0xDE, 222 of 255, which is about 87 %. The getter and the
// rendered pixels are both checked, since either could be right without the other.
TEST(WritingGridTest, ACharacterIsDrawnInTheColourOfItsPosition) {
    BorderTextView view(QStringLiteral("你好吗"), 64, 8, 0.5,
                        std::vector<QColor>{QColor::fromRgba(kRed)}, 32);
    EXPECT_EQ(view.textColorAt(0), QColor::fromRgba(kRed));
    EXPECT_EQ(view.textColorAt(1), QColor::fromRgba(0xDE000000)) << "black at 87 %";
    const QImage picture = rendered(view);
    EXPECT_TRUE(picture.save(controlGrabPath(QStringLiteral("border_text_view"))));
    // Insetting by 4 pixels on each side keeps the cell borders out of the count, leaving the
    // glyph and the dashed cross.
    const auto inner = [&](int i) { return view.cellRect(i).toRect().adjusted(4, 4, -4, -4); };
    EXPECT_GT(pixelsNear(picture, inner(0), QColor::fromRgba(kRed)), 20);
    EXPECT_EQ(pixelsNear(picture, inner(1), QColor::fromRgba(kRed)), 0);
    // Black at 87 % over white blends to about 33 on each channel, which nearly uses up the
    // default tolerance of 40; the wider 60 leaves room for antialiased strokes.
    EXPECT_GT(pixelsNear(picture, inner(1), Qt::black, 60), 20);
    // The grid lines: the middle of a dash on the cross, a gap beside it.
    const qreal period = view.cellRect(0).width() / 7;
    const int midY = qRound(view.cellRect(0).height() / 2);
    // Two rows are sampled, since a thin line at a fractional height may land on either side of
    // the middle.
    EXPECT_GT(pixelsNear(picture, QRect(qRound(period / 4), midY - 1, 1, 2),
                         QColor::fromRgba(0xFFE1E4E6), 20),
              0);
}

// A comma in the pinyin separates syllables, and their number selects the layout. With one, the
// icon follows the text after a gap of sw(6) and stays within the row; with several, each syllable
// gets a cell as wide as a character cell, so pinyin and characters line up.
TEST(WritingGridTest, OneSyllableStandsBesideTheIconSeveralStandInCellsUnderIt) {
    int taps = 0;
    PinyinSpeakerView one(QStringLiteral("xíng"), 20, std::nullopt, 24, 70, [&taps] { ++taps; });
    EXPECT_FALSE(one.inCells());
    EXPECT_EQ(one.textColorAt(0), QColor::fromRgba(kInk));
    EXPECT_NEAR(one.iconRect().left() - one.syllableRect(0).right(), sw(6), 1e-6);
    EXPECT_TRUE(one.rowRect().contains(one.iconRect())) << "the icon is inside the grid";

    PinyinSpeakerView two(QStringLiteral("yín,háng"), 20,
                          std::vector<QColor>{QColor::fromRgba(kRed)}, 24, 64, [&taps] { ++taps; });
    ASSERT_TRUE(two.inCells());
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(two.syllableRect(i).width(), sw(64), 1e-6);
    }
    EXPECT_EQ(two.syllableRect(0).right(), two.syllableRect(1).left());
    const QRectF row = two.rowRect();
    EXPECT_NEAR(row.width(), 2 * sw(64) + 2 * sw(4), 1e-6);
    // In unscaled units the icon's right edge lies (24 + 6) / 2 = 15 beyond the row. Being 24
    // wide, the icon starts 9 inside the row, which is why its left edge is expected before the
    // row's right edge.
    EXPECT_NEAR(two.iconRect().right(), row.right() + (sw(24) + sw(6)) / 2, 1e-6)
        << "the icon overhangs the row";
    EXPECT_LT(two.iconRect().left(), row.right());
    EXPECT_NEAR(two.iconRect().center().y(), row.center().y(), 1e-6);
    // A widget's painting is clipped to its own rectangle, so the size hint has to include the
    // overhanging part of the icon.
    EXPECT_TRUE(QRectF(QPointF(0, 0), QSizeF(two.sizeHint())).contains(two.iconRect()))
        << "nothing is cut";
    EXPECT_TRUE(two.hasIconPicture());

    const QImage picture = rendered(two);
    EXPECT_TRUE(picture.save(controlGrabPath(QStringLiteral("pinyin_speaker_view"))));
    EXPECT_GT(pixelsNear(picture, two.syllableRect(0).toRect(), QColor::fromRgba(kRed)), 10);
    EXPECT_EQ(pixelsNear(picture, two.syllableRect(1).toRect(), QColor::fromRgba(kRed)), 0);
    EXPECT_GT(pixelsNear(picture, two.syllableRect(1).toRect(), QColor::fromRgba(kInk)), 10);

    // A tap on the text, one on the icon: each reports once.
    two.show();
    QTest::mouseClick(&two, Qt::LeftButton, {}, two.syllableRect(0).center().toPoint());
    QTest::mouseClick(&two, Qt::LeftButton, {}, two.iconRect().center().toPoint());
    EXPECT_EQ(taps, 2);
}

// Gives each sheet test a fresh database, a loaded word store and a window for dialogs to open in.
// The window is a member, so it exists before SetUp runs and outlives TearDown, which still needs
// it to settle the closing sheets.
class TrainingWordSheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        installProviderContainer();
        setupServiceLocator(getIt());
        initializeEntityRegistry();
        // A fatal failure here skips the rest of SetUp and the test body, but TearDown still runs,
        // so it has to cope with a half-finished setup.
        ASSERT_TRUE(AppDatabase::instance().startFresh());
        // The metrics source is global, so the fixed 1000 by 800 window would otherwise carry over
        // into later tests; TearDown replaces it with default metrics.
        SizeConfig::instance().setMetricsSource([] {
            return WindowMetrics{QSizeF(1000, 800), 1.0};
        });
        // The word store classifies on the worker.
        QCoro::waitFor(TestAppContext::current().context().compute().initialize());
        // waitFor keeps the event loop running until the refresh is done. Finishing it here means
        // the initial load is over before a test starts counting refreshes.
        QCoro::waitFor(globalProvider().readNotifier(frequentWordProvider).refreshTrainWords());
    }
    void TearDown() override {
        // Both tags are dismissed whichever sheet was used, because a failed ASSERT can leave a
        // test with its sheet still open.
        dismissDialog(QStringLiteral("basic_train_word_sheet"));
        dismissDialog(QStringLiteral("instensive_train_word_sheet"));
        window.settle();
        // Objects released with deleteLater are destroyed only when their deferred-delete event is
        // delivered. Sending it now destroys the cards while the services they refer to are still
        // in place.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Zero means no listener was registered. The listener captures this fixture, so it has to
        // be gone before the fixture is destroyed, and it is removed after the sheets close
        // because closing can trigger one more refresh.
        if (refreshes_) {
            globalProvider().readNotifier(frequentWordProvider).removeListener(refreshes_);
        }
        SizeConfig::instance().setMetricsSource([] { return WindowMetrics{}; });
    }

    // Returns null if the tag does not open within the wait, so callers check the result before
    // using it. The card is looked up by type alone, which relies on one card being open at a
    // time; asking for TrainWordCard finds either kind.
    template <class Card>
    Card* shownCard(const QString& tag) {
        if (!QTest::qWaitFor([&] { return window.openTags().contains(tag); })) {
            return nullptr;
        }
        window.settle();
        return window.window.findChild<Card*>();
    }
    // Flushing the deferred deletes destroys the old card, so that a following shownCard cannot
    // find it instead of the new one. The ASSERT ends only this helper; the calling test carries
    // on after a failure.
    void close(const QString& tag) {
        dismissDialog(tag);
        window.settle();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window.openTags().contains(tag); }));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Counts the word store's re-readings from now on.
    void countRefreshes() {
        refreshes_ = globalProvider().listen(
            frequentWordProvider,
            [this](const FrequentWordModel&, const FrequentWordModel&) { ++refreshed; });
    }

    OverlayWindow window{QSize(1000, 800)};
    ControlsTapper tapper;
    int refreshed = 0;

private:
    int64_t refreshes_ = 0;
};

// Opens the sheet through the hook in the term services, not by calling the sheet function
// directly, so it also covers the wiring that the article view depends on. The dye "2" should
// colour both the pinyin and the character red.
TEST_F(TrainingWordSheetTest, TheArticleViewOpensTheBasicCardWithTheMarksAndOtherReadings) {
    const TermServices& terms = appContext().controls().terms;
    ASSERT_TRUE(terms.showBasicTrainWordSheet);
    int dismissed = 0;
    auto pin = cardPin("行", "xíng", "2");
    terms.showBasicTrainWordSheet(pin, {QStringLiteral("háng"), QStringLiteral("xìng")},
                                  [&dismissed] { ++dismissed; });
    auto* card = shownCard<BasicWordCardWidget>(QStringLiteral("basic_train_word_sheet"));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->mainPinyin()->textColorAt(0), QColor::fromRgba(kRed));
    EXPECT_EQ(card->characters()->textColorAt(0), QColor::fromRgba(kRed));
    ASSERT_NE(card->otherReadingsBlock(), nullptr);
    ASSERT_EQ(card->otherReadingViews().size(), 2);
    EXPECT_EQ(card->otherReadingViews()[1]->pinyin(), QStringLiteral("xìng"));
    EXPECT_EQ(card->otherReadingViews()[0]->textColorAt(0), QColor::fromRgba(kInk))
        << "the other readings have no marks";
    const QStringList texts = cardTexts(*card);
    EXPECT_TRUE(texts.contains(QStringLiteral("其他发音")));
    EXPECT_TRUE(texts.contains(QStringLiteral("注：训练中朗读本系统标注的主要拼音来判断对错。")));
    EXPECT_TRUE(texts.contains(QStringLiteral("收藏")));
    // bottom() is the last row inside the block, so the extra 1 turns the difference into the
    // number of free pixels below it: height 300 and bottom 253 leave 46. The tolerance of 2
    // absorbs rounding of scaled sizes.
    const int gap = card->height() - card->otherReadingsBlock()->geometry().bottom() - 1;
    EXPECT_NEAR(gap, sw(46), 2);
    EXPECT_TRUE(saveControlGrab(window.window, QStringLiteral("basic_train_word_card")));

    tapper.tap(card->closeButton());
    window.settle();
    EXPECT_TRUE(QTest::qWaitFor([&] { return dismissed == 1; }));
    EXPECT_FALSE(window.openTags().contains(QStringLiteral("basic_train_word_sheet")));
}

// A missing configuration and a configuration without a note both fall back to the standard text.
// The note is read from the provider's current state on each call, so no card has to be open.
TEST_F(TrainingWordSheetTest, TheNoteUnderTheOtherReadingsComesFromTheTrainingConfiguration) {
    const QString standard = QStringLiteral("注：训练中朗读本系统标注的主要拼音来判断对错。");
    const struct {
        const char* name;
        std::optional<TrainConfigParamEntity> config;
        QString note;
    } cases[] = {
        {"no parameter", std::nullopt, standard},
        {"no note in it", TrainConfigParamEntity{}, standard},
        {"its note",
         TrainConfigParamEntity{.trainMultiPinyinDialogTips = QStringLiteral("读主拼音")},
         QStringLiteral("读主拼音")},
    };
    OnlineParamProvider& remote = globalProvider().readNotifier(onlineParamProvider);
    for (const auto& c : cases) {
        // Works on a copy of the current state and changes one field, so the other online
        // parameters keep their values when the model is set back.
        OnlineParamModel model = remote.state();
        model.train_config_param = c.config;
        remote.setState(model);
        EXPECT_EQ(TrainWordCard::getBottomTips(), c.note) << c.name;
    }
}

// With no other readings the block is not built at all, and the space under the characters grows
// from sw(46) to sw(86). Without colours the two parts use different defaults: ink for the pinyin,
// black at 87 % for the characters.
TEST_F(TrainingWordSheetTest, AWordWithoutOtherReadingsOrDyeShowsDefaultsAndTheLargerGap) {
    showInstensiveTrainWordSheet(
        appContext().controls(), {}, [] {}, cardWord("你好", "nǐ,hǎo"), std::nullopt);
    auto* card = shownCard<InstensiveWordCardWidget>(QStringLiteral("instensive_train_word_sheet"));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->otherReadingsBlock(), nullptr);
    EXPECT_FALSE(cardTexts(*card).contains(QStringLiteral("其他发音")));
    const int gap = card->height() - card->characters()->geometry().bottom() - 1;
    EXPECT_NEAR(gap, sw(86), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(card->mainPinyin()->textColorAt(i), QColor::fromRgba(kInk));
        EXPECT_EQ(card->characters()->textColorAt(i), QColor::fromRgba(0xDE000000));
    }
    EXPECT_NEAR(card->mainPinyin()->syllableRect(0).width(), sw(64), 1e-6)
        << "the intensive card's main cells";
    EXPECT_TRUE(saveControlGrab(window.window, QStringLiteral("instensive_train_word_card_plain")));
    close(QStringLiteral("instensive_train_word_sheet"));
}

// The word has no row in the database. Collecting it still marks the card and its word and records
// a pending change, but must not insert a row. Because a change is pending, closing the sheet
// makes the word store read again.
TEST_F(TrainingWordSheetTest, CollectingAWordThatIsNotStoredChangesOnlyTheCardAndItsWord) {
    countRefreshes();
    int dismissed = 0;
    showInstensiveTrainWordSheet(
        appContext().controls(), {QStringLiteral("chóng")}, [&dismissed] { ++dismissed; },
        cardWord("重", "zhòng"), std::vector<QColor>{QColor::fromRgba(kOrange)});
    auto* card = shownCard<InstensiveWordCardWidget>(QStringLiteral("instensive_train_word_sheet"));
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(saveControlGrab(window.window, QStringLiteral("instensive_train_word_card")));
    tapper.tap(card->collectChip());
    ASSERT_TRUE(QTest::qWaitFor([&] { return card->collected(); }));
    EXPECT_EQ(card->word().collect, 1);
    EXPECT_TRUE(cardTexts(*card).contains(QStringLiteral("已收藏")));
    EXPECT_TRUE(TestWordDao(appContext().database())
                    .getTestWords(QStringLiteral("zhòng"), QStringLiteral("重"))
                    .empty())
        << "no row was made for it";
    EXPECT_TRUE(globalProvider().readNotifier(frequentWordProvider).localTrainWordsChanged());
    // Fatal because front() on an empty vector is undefined behaviour.
    ASSERT_EQ(appContext().controls().state.instensiveCollectChanges.size(), 1u);
    EXPECT_EQ(appContext().controls().state.instensiveCollectChanges.front().word,
              QStringLiteral("重"));

    close(QStringLiteral("instensive_train_word_sheet"));
    EXPECT_EQ(dismissed, 1);
    // The re-read finishes some time after the sheet has closed, so it is waited for, whereas the
    // dismiss callback has already run by then.
    EXPECT_TRUE(QTest::qWaitFor([&] { return refreshed > 0; }))
        << "a toggled word re-reads the word store on closing";
}

// Runs both cards against the same stored row. The first has to put collect back to 0, otherwise
// the second would start out collected and its first tap would do the opposite.
TEST_F(TrainingWordSheetTest, TogglingTwiceLeavesNothingToUploadOnClosing) {
    std::vector<TestWord> stored{cardWord("花儿", "huār")};
    DBHelper::insertAll(appContext().database(), stored);
    countRefreshes();
    const struct {
        const char* name;
        bool basic;
    } cases[] = {{"basic", true}, {"intensive", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The pin spells the reading "huā,r" while the row holds "huār", so the basic card has to
        // match the two spellings to find it. The test keeps its own pointer to the pin and can
        // therefore see the card write collect into it.
        auto pin = cardPin("花儿", "huā,r");
        const QString tag = c.basic ? QStringLiteral("basic_train_word_sheet")
                                    : QStringLiteral("instensive_train_word_sheet");
        if (c.basic) {
            showBasicTrainWordSheet(appContext().controls(), pin, {});
        } else {
            showInstensiveTrainWordSheet(
                appContext().controls(), {}, [] {}, cardWord("花儿", "huār"), std::nullopt);
        }
        TrainWordCard* card = shownCard<TrainWordCard>(tag);
        ASSERT_NE(card, nullptr);
        // Each kind of card keeps its own list of pending changes. The first tap adds an entry and
        // the second removes it, so the list holds net changes and not a log of taps.
        const auto changes = [&] {
            return c.basic ? appContext().controls().state.basicCollectChanges.size()
                           : appContext().controls().state.instensiveCollectChanges.size();
        };
        tapper.tap(card->collectChip());
        ASSERT_TRUE(QTest::qWaitFor([&] { return card->collected(); }));
        EXPECT_EQ(changes(), 1u);
        EXPECT_EQ(TestWordDao(appContext().database())
                      .getTestWords(QStringLiteral("huār"), QStringLiteral("花儿"))
                      .at(0)
                      .collect,
                  1)
            << "the erhua form finds the stored row";
        if (c.basic) {
            EXPECT_EQ(pin->collect, 1);
        }
        tapper.tap(card->collectChip());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !card->collected(); }));
        EXPECT_EQ(changes(), 0u);
        EXPECT_EQ(TestWordDao(appContext().database())
                      .getTestWords(QStringLiteral("huār"), QStringLiteral("花儿"))
                      .at(0)
                      .collect,
                  0);
        // Reset right before closing, so that only refreshes caused by the close are counted.
        refreshed = 0;
        close(tag);
        // Lets a refresh already queued by the close run first; without this the zero below could
        // be read too early.
        QCoreApplication::processEvents();
        EXPECT_EQ(refreshed, 0) << "nothing was left toggled";
    }
}

// Builds the card without a sheet and gives it an audio service on fake engines, so the requested
// address can be read back. The card holds on to the audio service, which is declared earlier and
// so is destroyed later.
TEST_F(TrainingWordSheetTest, ATapOnAPinyinLoadsItsStandardReadingAndClosingDisposesThePlayer) {
    FakeMediaEngines engines;
    AudioService audio(engines.factory());
    const QString folder = serviceSettings().contentBase + QStringLiteral("zeltest/v5/new/");
    auto card = std::make_unique<BasicWordCardWidget>(
        cardPin("你好", "nǐ,hǎo"), QStringList{QStringLiteral("nǐ,hào"), QStringLiteral("ma")},
        appContext().controls(), audio);
    card->show();
    // File names join the syllables without the comma and write each tone as a digit after its
    // syllable: "nǐ,hǎo" becomes ni3hao3, "nǐ,hào" becomes ni3hao4, and an unmarked "ma" takes 0.
    const struct {
        const char* name;
        PinyinSpeakerView* view;
        const char* file;
    } cases[] = {{"the main pinyin", card->mainPinyin(), "ni3hao3.mp3"},
                 {"an other reading", card->otherReadingViews()[0], "ni3hao4.mp3"},
                 {"a neutral tone", card->otherReadingViews()[1], "ma0.mp3"}};
    for (const auto& c : cases) {
        QTest::mouseClick(c.view, Qt::LeftButton, {}, c.view->rect().center());
        ASSERT_TRUE(QTest::qWaitFor([&] {
            // The null test comes first because there may be no engine yet when the first tap is
            // handled.
            return engines.last() && !engines.last()->loads.empty();
        })) << c.name;
        EXPECT_EQ(engines.last()->loads.back(),
                  (MediaSource{MediaSource::Kind::url, folder + QString::fromUtf8(c.file)}))
            << c.name;
    }
    EXPECT_EQ(engines.created.size(), 1u) << "each reading replaces the one before";

    engines.last()->loadMode = FakeMediaEngine::LoadMode::fail;
    // waitFor rethrows an exception that leaves the task, so getting past this line already shows
    // that the load failure was handled inside the card.
    QCoro::waitFor(card->playCorrectAudio(QStringLiteral("hǎo")));
    EXPECT_TRUE(audio.isInitialized()) << "a failed reading is only logged";
    const std::size_t loads = engines.last()->loads.size();
    // The pinyin ends up in a file name, so one containing a slash is rejected before any load
    // starts; an unchanged load count shows that nothing was requested.
    QCoro::waitFor(card->playCorrectAudio(QStringLiteral("hǎo/../x")));
    EXPECT_EQ(engines.last()->loads.size(), loads) << "no address outside one plain file name";

    // Destroying the card is what disposes the player. The audio object itself lives on in this
    // scope, so its state can still be checked.
    card.reset();
    EXPECT_TRUE(audio.isDisposed());
}

// The bytes at the address; none when the download fails.
QCoro::Task<QByteArray> downloadedOrEmpty(QString url) {
    try {
        co_return co_await API::loadOnlineBytes(std::move(url));
    } catch (const std::exception&) {
        co_return QByteArray();
    }
}

TEST(TrainingWordReadingTest, TheCardsReadingsAreOnTheContentHost) {
    StandinServer server;
    ASSERT_TRUE(server.isRunning());
    ServiceSettings settings = TestAppContext::loopbackSettings();
    // Has to be in effect before the loop, because the reading addresses are expected to lie under
    // this content base.
    settings.contentBase = server.url(QStringLiteral("/content/")).toString();
    TestAppContext::current().useSettings(settings);
    for (const char* pinyin :
         {"nǐ,hǎo", "háng", "xíng", "hǎo", "hào", "zhòng", "chóng", "yín,háng", "yín,xíng"}) {
        const QString url = TrainWordCard::correctAudioUrl(QString::fromUtf8(pinyin));
        // An empty address means the pinyin could not be turned into a file name; stopping here
        // keeps that apart from a failed download, which shows up below as empty bytes.
        ASSERT_FALSE(url.isEmpty()) << pinyin;
        EXPECT_FALSE(QCoro::waitFor(downloadedOrEmpty(url)).isEmpty()) << pinyin;
    }
}

}  // namespace
