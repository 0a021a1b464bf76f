/*
 * Checks how marker characters in a summary become coloured pieces, and what a click on such a
 * piece opens. The markup tests need no window: they compare the split pieces, then the spans made
 * from them. The tap tests put the view under a dialog overlay, compute a click point from font
 * metrics, click there and read the outcome from the open dialogs and from the list the video
 * callback fills. Videos load through a fake media setup whose clock moves when a test advances
 * it.
 */
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QTest>

#include "config/font_config.h"
#include "entity/phoneme_tips_model.h"
#include "support/audio_test_fakes.h"
#include "support/controls_grab.h"
#include "support/dialog_overlay_fixture.h"
#include "support/test_app_context.h"
#include "widget/dialog/phoneme_tips_dialog.h"
#include "widget/text/custom_colored_text.h"
#include "widget/text/pronounce_video_dialog.h"
#include "widget/video_player/desktop_video_players.h"

namespace {

using Piece = CustomColoredText::Piece;
using Click = CustomColoredText::ClickType;

Piece plain(const char* text) {
    return {QString::fromUtf8(text), Click::none, false, false};
}
Piece marked(const char* text, Click click, bool underlined) {
    return {QString::fromUtf8(text), click, true, underlined};
}

TEST(CustomColoredTextMarkup, EachMarkerKindNestingAndStrayMarkers) {
    // The opening marker decides the underline and the closing one decides the click, so
    // mismatched pairs mix both: "[a>" gives a phoneme tip without underline. In the nested case
    // the inner opener ends "a" before anything has closed it, hence no click, and "b" keeps the
    // underline of the outer marker that is still open. A stray closer vanishes without splitting
    // the text, and empty pieces are dropped.
    const struct {
        const char* text;
        std::vector<Piece> pieces;
    } cases[] = {
        {"a<b>c", {plain("a"), marked("b", Click::showPhonemeTips, true), plain("c")}},
        {"a[b]c", {plain("a"), marked("b", Click::none, false), plain("c")}},
        {"x(zh、ch)", {plain("x"), marked("zh、ch", Click::showPronounceVideo, true)}},
        {"a>b", {plain("ab")}},
        {"a<b", {plain("a"), marked("b", Click::none, true)}},
        {"<a[b]>", {marked("a", Click::none, true), marked("b", Click::none, true)}},
        {"(a]b", {marked("a", Click::none, true), plain("b")}},
        {"[a>", {marked("a", Click::showPhonemeTips, false)}},
        {"<>()[]", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CustomColoredText::buildTextSpans(QString::fromUtf8(c.text)), c.pieces);
    }
}

TEST(CustomColoredTextMarkup, PiecesAreDrawnInTheirColourAndUnderline) {
    const CustomColoredText view(QStringLiteral("a<b>c[d]"), testPreferences());
    const std::vector<TextSpan>& spans = view.span().children;
    // The loop below indexes the four-row table by span number, so another count has to stop the
    // test here.
    ASSERT_EQ(spans.size(), 4u);
    const struct {
        QRgb color;
        TextDecoration decoration;
    } expected[] = {
        {0xFF203D40, TextDecoration::none},
        {0xFFFF6652, TextDecoration::underline},
        {0xFF203D40, TextDecoration::none},
        {0xFFFF6652, TextDecoration::none},
    };
    for (size_t i = 0; i < spans.size(); ++i) {
        SCOPED_TRACE(i);
        // The style fields are optionals read without a check, so each span here must carry its
        // own values instead of inheriting them.
        EXPECT_EQ(spans[i].style.color->rgba(), expected[i].color);
        EXPECT_EQ(*spans[i].style.decoration, expected[i].decoration);
        EXPECT_EQ(*spans[i].style.fontWeight, 400);
        EXPECT_DOUBLE_EQ(*spans[i].style.height, 1.5);
        EXPECT_TRUE(spans[i].onTap) << "every piece shows the click cursor";
    }
}

// A summary in a window with a dialog overlay; taps land in the middle of a piece.
class CustomColoredTextTapTest : public ::testing::Test {
protected:
    CustomColoredText* show(const QString& text) {
        CustomColoredText::Options options;
        options.onVideoTap = [this](const QString& tapped) { videoTaps.append(tapped); };
        options.videoEnvironment = media.environment();
        // The window owns the view as its parent, so callers get a borrowed pointer. The width
        // keeps the short test texts on one line, which middleOf relies on.
        auto* view = new CustomColoredText(text, testPreferences(), options, &shown.window);
        view->setGeometry(20, 20, 700, 200);
        view->show();
        return view;
    }
    // Where the piece starting after `before` and spelled `piece` lies on the first line.
    static QPoint middleOf(const QString& before, const QString& piece) {
        // The metrics must use the size and weight of the drawn text, or the computed point drifts
        // off the piece.
        const QFontMetricsF metrics(font_config::font({}, SizeExtension::sw(14), 400));
        const qreal x = metrics.horizontalAdvance(before) + metrics.horizontalAdvance(piece) / 2;
        // The line height is 1.5, so 0.75 of the font height is about the middle of the first
        // line.
        return QPoint(qRound(x), qRound(metrics.height() * 0.75));
    }
    void tap(CustomColoredText* view, QPoint at) {
        QTest::mouseClick(view, Qt::LeftButton, {}, at);
        shown.settle();
    }
    QList<QWidget*> dialogContents() const {
        QList<QWidget*> contents;
        for (const DialogOverlay::DialogInfo& info : shown.overlay->dialogs()) {
            // A dialog that is already closing can still be in the overlay's list; it does not
            // count as open.
            if (!info.closing) {
                contents.append(info.content);
            }
        }
        return contents;
    }

    // Members are destroyed in reverse order: the window with its views goes before the media
    // setup whose environment they were given.
    FakeMediaSetup media;
    OverlayWindow shown;
    QStringList videoTaps;
};

TEST_F(CustomColoredTextTapTest, ATipLinkOpensTheTipOfItsTermAndPlainTextOnlyLogs) {
    CustomColoredText* view = show(QStringLiteral("前<舌位>后"));
    tap(view, middleOf(QString(), QStringLiteral("前")));
    EXPECT_TRUE(dialogContents().isEmpty());
    tap(view, middleOf(QStringLiteral("前"), QStringLiteral("舌位")));
    const QList<QWidget*> contents = dialogContents();
    ASSERT_EQ(contents.size(), 1);
    auto* tip = qobject_cast<PhonemeTipsDialog*>(contents.front());
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->options().title, PhonemeTipsModel::getPhonemeModel("舌位").title);
    EXPECT_TRUE(videoTaps.isEmpty());
}

TEST_F(CustomColoredTextTapTest, AVideoLinkTellsThePageAndOpensOneTabPerSound) {
    CustomColoredText* view = show(QStringLiteral("x(zh、ch)"));
    tap(view, middleOf(QStringLiteral("x"), QStringLiteral("zh、ch")));
    // The callback gets the piece as written, separator included, while the dialog splits it into
    // one item per sound.
    EXPECT_EQ(videoTaps, QStringList{QStringLiteral("zh、ch")});
    const QList<QWidget*> contents = dialogContents();
    ASSERT_EQ(contents.size(), 1);
    auto* dialog = qobject_cast<PronounceVideoDialog*>(contents.front());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->items(), (QStringList{"zh", "ch"}));
    EXPECT_EQ(dialog->selectedIndex(), 0);
    EXPECT_TRUE(dialog->player()->url().endsWith("/zel/voice/compare/zhi1.mp4"))
        << dialog->player()->url().toStdString();
    // A sound missing from the map yields an empty optional and so an empty tip.
    EXPECT_EQ(dialog->tipText(), pronunciationTipMap().value("zh").value_or(QString()));

    dialog->select(1);
    EXPECT_TRUE(dialog->player()->url().endsWith("/zel/voice/compare/chi1.mp4"));
    EXPECT_EQ(dialog->tipText(), pronunciationTipMap().value("ch").value_or(QString()));
    // The url follows the selection at once; the engine's source is checked after the fake clock
    // has run, when the newest engine must hold the selected sound's file.
    media.scheduler.advance(1000);
    EXPECT_TRUE(media.engines.last()->source()->location.endsWith("chi1.mp4"));
}

TEST_F(CustomColoredTextTapTest, ASoundOutsideTheStudyTableStillGetsItsTab) {
    PronounceVideoDialog dialog(testPreferences(), QStringLiteral("zh、q1"), media.environment());
    EXPECT_EQ(dialog.items(), (QStringList{"zh", "q1"}));
    dialog.select(1);
    // zh leads to zhi1.mp4, but q1 contributes no name, so the file name shrinks to 1.mp4.
    EXPECT_TRUE(dialog.player()->url().endsWith("/zel/voice/compare/1.mp4"));
    EXPECT_TRUE(dialog.tipText().isEmpty());
    media.scheduler.advance(1000);
}

TEST_F(CustomColoredTextTapTest, GrabsAProblemSummary) {
    auto* page = new QWidget(&shown.window);
    page->setGeometry(0, 0, 760, 110);
    page->setAutoFillBackground(true);
    page->setPalette(QPalette(Qt::white));
    CustomColoredText::Options options;
    options.videoEnvironment = media.environment();
    auto* view = new CustomColoredText(
        QStringLiteral("问题总结：声母<翘舌音>发音不到位，(zh、ch、sh)与(z、c、s)混读；"
                       "[前鼻]韵母与后鼻韵母区分不清，建议多听示范视频后再练习。"),
        testPreferences(), options, page);
    view->setGeometry(20, 20, 700, 80);
    page->show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(saveControlGrab(*page, QStringLiteral("custom_colored_text_problem_summary")));
}

TEST_F(CustomColoredTextTapTest, GrabsThePronounceVideoDialogWhileItsVideoLoads) {
    // Set before the dialog exists, so that engines it creates hold their load and the grab shows
    // the loading state.
    media.engines.script = [](FakeMediaEngine& e) { e.loadMode = FakeMediaEngine::LoadMode::hold; };
    PronounceVideoDialog dialog(testPreferences(), QStringLiteral("zh、ch、sh"),
                                media.environment());
    dialog.select(2);
    dialog.show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(saveControlGrab(dialog, QStringLiteral("pronounce_video_dialog")));
    // A QPointer turns null when its engine is deleted, so engines already gone are skipped. The
    // held loads are ended and the clock is advanced while the dialog still exists.
    for (const QPointer<FakeMediaEngine>& engine : media.engines.created) {
        if (engine) {
            engine->finishLoad(false);
        }
    }
    media.scheduler.advance(1000);
}

}  // namespace
