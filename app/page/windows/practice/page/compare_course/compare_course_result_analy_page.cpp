#include "page/windows/practice/page/compare_course/compare_course_result_analy_page.h"

#include <utility>

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "base/unified_audio_desktop_player.h"
#include "config/size_extension.h"
#include "framework/global_providers.h"
#include "framework/service_settings.h"
#include "lib_base/extension/frame_separate_widget.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/retire_view.h"
#include "page/exam/compare_course/compare_course_result_provider.h"
#include "page/exam/compare_course/compare_course_video_provider.h"
#include "utils/clog.h"
#include "utils/file_utils.h"
#include "widget/text/article_widget.h"
#include "widget/text/machine_result_text.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

constexpr int kReviewColumns = 11;
const QString kReviewMineBackground =
    QStringLiteral("assets/image/compare_course/result/zcjy_ic_myrecord_bg.png");

QString reviewBoolText(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

bool reviewRecordingExists(const QString& path) {
    return !path.isEmpty() && FileUtils::isFileExist(path);
}

}  // namespace

QString compareCourseRecordingPath(const AiPaper& paper) {
    return FileUtils::recordingPath(paper.id).value_or(QString());
}

CompareCourseResultAnalyPage::CompareCourseResultAnalyPage(std::shared_ptr<AiPaper> aiPaper,
                                                           std::shared_ptr<TestSubject> testSubject,
                                                           DyeWordPinList dyeWordPins, QString key,
                                                           const CoursesServices& services,
                                                           QWidget* parent)
    : QWidget(parent),
      aiPaper_(aiPaper ? std::move(aiPaper) : std::make_shared<AiPaper>()),
      testSubject_(testSubject ? std::move(testSubject) : std::make_shared<TestSubject>()),
      words_(std::move(dyeWordPins)),
      key_(std::move(key)),
      services_(services),
      provider_(globalProvider().readNotifier(compareCourseResultProvider)) {
    setObjectName(QStringLiteral("CompareCourseResultAnalyPage"));
    QPointer<CompareCourseResultAnalyPage> self(this);
    listener_ = provider_.addListener(
        [self](const CompareCourseResultModel& previous, const CompareCourseResultModel& next) {
            if (self) {
                self->watch(previous, next);
            }
        });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(setWidthPx(16), 0, setWidthPx(16), setWidthPx(40));
    layout->addWidget(resultItem());
}

CompareCourseResultAnalyPage::~CompareCourseResultAnalyPage() {
    provider_.removeListener(listener_);
}

bool CompareCourseResultAnalyPage::isValidCourseName(const std::optional<QString>& name) {
    return name && !name->trimmed().isEmpty() && !name->contains(QLatin1String("null")) &&
           !name->contains(QLatin1String("undefined"));
}

QString CompareCourseResultAnalyPage::standardAudioUrl(const QString& courseName) {
    return serviceSettings().contentBase + QStringLiteral("zelexam/audio/compare_1/") + courseName +
           QStringLiteral(".mp3");
}

ArticleWidget* CompareCourseResultAnalyPage::wordWidget() const {
    return wordHolder_ ? qobject_cast<ArticleWidget*>(wordHolder_->child()) : nullptr;
}

UnifiedAudioDesktopPlayer* CompareCourseResultAnalyPage::standardPlayer() const {
    return standardPlayer_;
}

UnifiedAudioDesktopPlayer* CompareCourseResultAnalyPage::minePlayer() const {
    return minePlayer_;
}

void CompareCourseResultAnalyPage::watch(const CompareCourseResultModel& previous,
                                         const CompareCourseResultModel& next) {
    if (previous.courseInfo.title != next.courseInfo.title) {
        rebuildAudioRow();
    }
}

QWidget* CompareCourseResultAnalyPage::resultItem() {
    clog(QStringLiteral("compare testest result word aipaper id ") + aiPaper_->id);
    BoxDecoration look;
    look.borderColor = QColor(0x20, 0x3D, 0x40, 10);
    look.borderWidth = setWidth(0.5);
    auto* box = new DecoratedBox(look);
    box->setObjectName(QStringLiteral("compareCourseReviewBox"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (!words_.empty()) {
        // The grid of every tested word is heavy: the page around it shows first.
        wordHolder_ = FrameSeparateExtension::frameSeparate([this] { return _buildWordWidget(); });
        column->addWidget(wordHolder_);
    }
    column->addSpacing(setWidthPx(16));
    audioSlot_ = new QVBoxLayout;
    audioSlot_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(audioSlot_);
    rebuildAudioRow();
    column->addSpacing(setWidthPx(17));
    return box;
}

QWidget* CompareCourseResultAnalyPage::_buildWordWidget() {
    const QString path = compareCourseRecordingPath(*aiPaper_);
    const bool exists = reviewRecordingExists(path);
    clog(QStringLiteral("_buildWordWidget myAudioUrl ") + path + QStringLiteral(" ,myAudioExist ") +
         reviewBoolText(exists));
    ArticleWidget::Options options;
    options.wordPins = words_;
    options.bottomSheetTitle =
        globalProvider().read(compareCourseVideoProvider).currentCourseInfo.title;
    options.myAudioUrl = exists ? path : QString();
    options.isWordWord = true;
    options.isShowBorder = true;
    options.crossAxisCount = kReviewColumns;
    options.follow = false;
    options.enableDyePin = true;
    options.enableClickShowWordSheet = true;
    options.terms = &services_.terms;
    return new ArticleWidget(std::move(options));
}

void CompareCourseResultAnalyPage::rebuildAudioRow() {
    retireView(audioRow_);
    audioRow_ = buildCompareAudioRow();
    audioSlot_->addWidget(audioRow_);
    audioRow_->show();
}

QWidget* CompareCourseResultAnalyPage::buildCompareAudioRow() {
    QString name = testSubject_->courseName.value_or(provider_.state().courseInfo.title);
    name.replace(QStringLiteral("ü"), QStringLiteral("v"))
        .replace(QStringLiteral("u\u0308"), QStringLiteral("v"));
    clog(QStringLiteral("buildCompareAudioRow courseName ") + name);
    standardUrl_ = isValidCourseName(name) ? std::optional(standardAudioUrl(name)) : std::nullopt;
    myAudioPath_ = compareCourseRecordingPath(*aiPaper_);
    const bool exists = reviewRecordingExists(myAudioPath_);
    clog(QStringLiteral("buildCompareAudioRow standardUrl ") +
         standardUrl_.value_or(QStringLiteral("null")) + QStringLiteral(" ,myAudioPath ") +
         myAudioPath_ + QStringLiteral(" ,myAudioExist ") + reviewBoolText(exists));

    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("compareCourseReviewAudioRow"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);
    line->addStretch(1);
    auto* left = new QWidget;
    auto* leftColumn = new QVBoxLayout(left);
    leftColumn->setContentsMargins(0, 0, setWidthPx(56), 0);
    standardPlayer_ = nullptr;
    if (standardUrl_) {
        UnifiedAudioDesktopPlayer::Fields standard;
        standard.tag = QStringLiteral("correct_") + key_;
        standard.url = standardUrl_;
        standard.label = QStringLiteral("标准读音");
        standard.sourceType = AudioSourceType::correctAll;
        standardPlayer_ = new UnifiedAudioDesktopPlayer(std::move(standard), services_.tasks);
        leftColumn->addWidget(standardPlayer_);
    }
    line->addWidget(left);
    minePlayer_ = nullptr;
    if (exists) {
        UnifiedAudioDesktopPlayer::Fields mine;
        mine.tag = QStringLiteral("mine_") + key_;
        mine.url = myAudioPath_;
        mine.isFromDevice = true;
        mine.backgroundImage = kReviewMineBackground;
        mine.color = QColor::fromRgba(0xFF22D77D);
        mine.label = QStringLiteral("我的读音");
        mine.sourceType = AudioSourceType::mineAll;
        minePlayer_ = new UnifiedAudioDesktopPlayer(std::move(mine), services_.tasks);
        line->addWidget(minePlayer_);
    }
    line->addStretch(1);
    return row;
}
