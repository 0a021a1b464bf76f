/*
 * Shows a course's practice words with a player for the reference reading, and leads on to the
 * test or back to the video. initStateAsync() starts the load into the shared practice provider;
 * each change of its state then comes through watch(), which redraws the words but keeps the
 * player while its address is unchanged. The player is registered under the shared article audio
 * key, and pausing goes through that key. Because a test can be requested while the audio is still
 * loading, needPauseAudio_ carries the pause over to the end of the load.
 */
#include "page/windows/practice/page/compare_course/compare_course_practice_desk_top_page.h"

#include <algorithm>
#include <optional>
#include <utility>

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "framework/global_providers.h"
#include "framework/task_set.h"
#include "framework/vodu_vodez.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/retire_view.h"
#include "new/base/article_audio_key.h"
#include "page/exam/compare_course/compare_course_practice_provider.h"
#include "page/exam/compare_course/compare_course_video_provider.h"
#include "theme/kx_theme.h"
#include "utils/clog.h"
#include "widget/audio_player/desktop/compare_course_practice_audio_desktop_player.h"
#include "widget/desktop/reading_page_parts.h"
#include "widget/text/article_widget.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

constexpr QRgb kPracticeLineColor = 0xFFF0F3F5;
constexpr int kPracticeWordsPerRow = 10;
constexpr int kPracticeWordsTextType = 1;
constexpr int kPracticeTestKind = 1;
constexpr qreal kPracticeSide = 24;
constexpr qreal kPracticeButtonHeight = 40;
constexpr qreal kPracticeButtonWidth = 200;
constexpr qreal kPracticeBottomGap = 34;

QWidget* practiceSeparator() {
    BoxDecoration look;
    look.color = QColor::fromRgba(kPracticeLineColor);
    auto* line = new DecoratedBox(look);
    // At least one pixel: where the scaled width is, say, 0.4, rounding alone would give 0 and the
    // line would vanish.
    line->setFixedHeight(std::max(1, qRound(setWidth(0.5))));
    return line;
}

}  // namespace

CompareCoursePracticeDeskTopPage::CompareCoursePracticeDeskTopPage(
    CompareCoursePracticeDeskTopPageArgs args, const CoursesServices& services, QWidget* parent,
    MediaEnvironment media)
    : DeskTopBasePageStateFit(parent),
      args_(std::move(args)),
      services_(services),
      media_(std::move(media)),
      provider_(globalProvider().readNotifier(compareCoursePracticeProvider)) {
    setObjectName(QStringLiteral("CompareCoursePracticeDeskTopPage"));
    // The provider is shared and may notify after the page is gone, so the callback checks a
    // QPointer first.
    QPointer<CompareCoursePracticeDeskTopPage> self(this);
    listener_ = provider_.addListener(
        [self](const CompareCoursePracticeModel& previous, const CompareCoursePracticeModel& next) {
            if (self) {
                self->watch(previous, next);
            }
        });
}

CompareCoursePracticeDeskTopPage::~CompareCoursePracticeDeskTopPage() {
    // Removed before clear(), whose state change would otherwise rebuild the views of a page that
    // is being destroyed.
    provider_.removeListener(listener_);
    provider_.clear();
}

void CompareCoursePracticeDeskTopPage::initStateAsync() {
    // The loaded words and the address of the reading arrive through the listener, not through a
    // return value here.
    services_.tasks.start(provider_.initData(args_.title));
}

QWidget* CompareCoursePracticeDeskTopPage::buildUI() {
    BoxDecoration look;
    look.color = Qt::white;
    look.borderRadius = BorderRadius::circular(setWidth(9));
    auto* page = new DecoratedBox(look);
    auto* column = new QVBoxLayout(page);
    const int side = setWidthPx(kPracticeSide);
    column->setContentsMargins(side, setWidthPx(20), side, setWidthPx(kPracticeBottomGap));
    column->setSpacing(setWidthPx(16));
    column->addWidget(_buildHeader());

    BoxDecoration frameLook;
    frameLook.color = Qt::white;
    frameLook.borderColor = QColor::fromRgba(kPracticeLineColor);
    frameLook.borderWidth = 1;
    auto* frame = new DecoratedBox(frameLook);
    frame->setObjectName(QStringLiteral("practiceWords"));
    linesHolder_ = new QVBoxLayout(frame);
    // Leaves room for the frame's border of one pixel, which the word list would otherwise cover.
    linesHolder_->setContentsMargins(1, 1, 1, 1);
    column->addWidget(frame, 1);

    auto* playerRow = new QWidget;
    playerHolder_ = new QVBoxLayout(playerRow);
    playerHolder_->setContentsMargins(0, 0, 0, 0);
    column->addWidget(playerRow);
    column->addWidget(buildButtons());
    // Both need the holders made above. They draw the state there is now, which may still be
    // without words or an address; watch() fills in the rest.
    rebuildLines();
    rebuildPlayer();
    return page;
}

QWidget* CompareCoursePracticeDeskTopPage::_buildHeader() {
    return CustomText::styled(args_.title, font_config::kBoldWeight, 20, KXTheme::kBaseTextColor);
}

QWidget* CompareCoursePracticeDeskTopPage::buildButtons() {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(setWidthPx(16));
    QPointer<CompareCoursePracticeDeskTopPage> self(this);

    // Half the height as radius gives fully round ends: an unscaled height of 40 gives 20. The
    // click area below takes the same radius, so its shape follows the face.
    const qreal height = setWidth(kPracticeButtonHeight);
    BoxDecoration filled;
    filled.color = QColor::fromRgba(KXTheme::kAccentColor);
    filled.borderRadius = BorderRadius::circular(height / 2);
    auto* face = new DecoratedBox(filled);
    face->setFixedSize(setWidthPx(kPracticeButtonWidth), qRound(height));
    auto* label = new QHBoxLayout(face);
    label->setContentsMargins(0, 0, 0, 0);
    label->addWidget(
        CustomText::styled(QStringLiteral("试题测验"), font_config::kBoldWeight, 15, 0xFFFFFFFF), 0,
        Qt::AlignCenter);
    CustomClickOptions rounded;
    rounded.borderRadius = height / 2;
    testButton_ = onCustomClick(
        face,
        [self] {
            if (self) {
                self->startTest();
            }
        },
        rounded);
    testButton_->setObjectName(QStringLiteral("practiceTestButton"));
    column->addWidget(testButton_, 0, Qt::AlignHCenter);

    // Goes back one page instead of opening the video, so it relies on the course video being the
    // page right below this one.
    videoButton_ =
        article_reading_desk_top::exitLink(QStringLiteral("视频讲解"), [] { ones().back(); });
    videoButton_->setObjectName(QStringLiteral("practiceVideoButton"));
    column->addWidget(videoButton_, 0, Qt::AlignHCenter);
    return box;
}

// Both models are ignored, since the rebuild methods read provider_.state() themselves. The words
// are redrawn on every change, while rebuildPlayer() decides for itself whether anything is
// needed.
void CompareCoursePracticeDeskTopPage::watch(const CompareCoursePracticeModel&,
                                             const CompareCoursePracticeModel&) {
    rebuildLines();
    rebuildPlayer();
}

void CompareCoursePracticeDeskTopPage::rebuildLines() {
    // The provider can notify before buildUI() has made the holder.
    if (!linesHolder_) {
        return;
    }
    retireView(lines_);
    // model.lines must point to a list, even an empty one, as it is read unchecked.
    const CompareCoursePracticeModel& model = provider_.state();
    auto* entries = new QWidget;
    auto* column = new QVBoxLayout(entries);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (size_t i = 0; i < model.lines->size(); ++i) {
        // Separators go between lines only: three lines get two, and a single line gets none.
        if (i > 0) {
            column->addWidget(practiceSeparator());
        }
        ArticleWidget::Options options;
        options.lineContentEntity = (*model.lines)[i];
        options.crossAxisCount = kPracticeWordsPerRow;
        options.isShowPy = model.isShowPyArticle;
        options.isShowMark = true;
        options.isWordWord = true;
        options.enabledHeavyLight = true;
        options.follow = false;
        options.fontStyleType = model.fontStyleType;
        column->addWidget(new ArticleWidget(std::move(options)));
    }
    // Keeps a short list at the top instead of spreading its lines over the frame.
    column->addStretch(1);
    auto* list = new KXScrollView(entries);
    list->setFrameShape(QFrame::NoFrame);
    lines_ = list;
    linesHolder_->addWidget(lines_);
}

// Works by address: an empty one builds nothing and leaves an existing player alone, a first one
// creates the player, the same one again returns early, and a different one replaces the player.
void CompareCoursePracticeDeskTopPage::rebuildPlayer() {
    const QString& url = provider_.state().mp3Url;
    // The bar stays while only the words change, so the reading goes on.
    if (!playerHolder_ || url.isEmpty() || (player_ && url == playerUrl_)) {
        return;
    }
    retireView(player_);
    // Remembered for the comparison above, so the next change of the words does not restart the
    // reading.
    playerUrl_ = url;
    QPointer<CompareCoursePracticeDeskTopPage> self(this);
    ReadingAudioDesktopPlayer::Fields fields;
    fields.url = url;
    fields.textType = kPracticeWordsTextType;
    // Loading can end after the page has closed, hence the QPointer check.
    fields.onInitFinished = [self] {
        if (self) {
            self->onAudioInitFinished();
        }
    };
    auto* player = new CompareCoursePracticeAudioDesktopPlayer(
        std::move(fields), args_.title, static_cast<int>(args_.courseId), nullptr, nullptr, media_);
    player->setObjectName(QStringLiteral("practiceAudio"));
    // Without this, pausePracticeAudio() would not find the player, as it looks under the key and
    // not at player_.
    articleAudioKey().hold(player);
    player_ = player;
    playerHolder_->addWidget(player_);
}

void CompareCoursePracticeDeskTopPage::onAudioInitFinished() {
    clog(QStringLiteral("onInitFinished needPauseAudio ") +
         (needPauseAudio_ ? QStringLiteral("true") : QStringLiteral("false")));
    // Carries out the pause that startTest() asked for during the load, then clears the request so
    // that a later load is not paused by it.
    if (needPauseAudio_) {
        pausePracticeAudio();
        needPauseAudio_ = false;
    }
}

// The key is shared with other article players, so the type is checked before pausing; a player of
// another kind is left alone. Nothing happens when the key holds no state.
void CompareCoursePracticeDeskTopPage::pausePracticeAudio() {
    std::optional<ArticleAudioState> audio = articleAudioKey().currentState();
    if (audio && qobject_cast<CompareCoursePracticeAudioDesktopPlayer*>(audio->desktopPlayer())) {
        services_.tasks.start(audio->pause());
    }
}

// If the button is pressed during loading, the flag becomes true, a pause is tried at once and the
// test opens; when the load ends, onAudioInitFinished() pauses again and clears the flag. Only the
// end of a load clears it.
void CompareCoursePracticeDeskTopPage::startTest() {
    needPauseAudio_ = true;
    pausePracticeAudio();
    CompareCourseVideoProvider& course = globalProvider().readNotifier(compareCourseVideoProvider);
    services_.tasks.start(course.directToTestPage(kPracticeTestKind, args_.courseId, args_.title));
}

QList<ArticleWidget*> CompareCoursePracticeDeskTopPage::articleWidgets() const {
    // findChildren() searches all levels, which is needed because the word widgets sit deep inside
    // the scroll view. The list is empty before the first build.
    return lines_ ? lines_->findChildren<ArticleWidget*>() : QList<ArticleWidget*>();
}

// Null until the provider has supplied an address and rebuildPlayer() has made the player.
CompareCoursePracticeAudioDesktopPlayer* CompareCoursePracticeDeskTopPage::audioPlayer() const {
    return qobject_cast<CompareCoursePracticeAudioDesktopPlayer*>(player_);
}
