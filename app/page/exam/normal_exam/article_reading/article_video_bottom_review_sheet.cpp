/*
 * Shows the course review sheet and posts the learner's answer. leaveOfferingReview either leaves
 * the page at once or opens the sheet through show, whose future completes when the route closes.
 * Taps on levels and chips change state_, and the sheet is redrawn from it. submit sends the
 * chosen level, tag and comment; an answer with code 200 sets the preference that
 * leaveOfferingReview reads, so the review is not offered again.
 */
#include "page/exam/normal_exam/article_reading/article_video_bottom_review_sheet.h"

#include <utility>

#include <QPlainTextEdit>
#include <QPointer>

#include <nlohmann/json.hpp>

#include "framework/app_context.h"
#include "framework/service_settings.h"
#include "framework/vodu_vodez.h"
#include "generated/json/base/bounded_json.h"
#include "http/api.h"
#include "lib_base/route/navigator.h"
#include "lib_base/route/popup_route.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "utils/clog.h"
#include "utils/toast_utils.h"

namespace {

constexpr qreal kAvrSheetCornerRadius = 12;
constexpr QRgb kAvrUnselectedChipBorder = 0x40203D40;

// An answer's toast: its "code" 200 thanks the learner and is remembered, so that the video
// page stops asking; anything else shows its "msg".
void avrAnnounceAnswer(SpUtil& preferences, const QString& text) {
    const nlohmann::json body = BoundedJson::tryParse<nlohmann::json>(text.toStdString());
    const bool isObject = body.is_object();
    const auto code = isObject ? body.find("code") : body.end();
    // The type is tested before get<int>, which would throw on a value of another type such as an
    // object. A code sent as the string "200" does not count as success.
    if (code != body.end() && code->is_number_integer() && code->get<int>() == 200) {
        toastUtils().show(QStringLiteral("感谢反馈，我们会更加努力"));
        preferences.putBool(PreferenceKeys::getArticleVideoReadingReviewWhether, true);
        return;
    }
    const auto message = isObject ? body.find("msg") : body.end();
    toastUtils().show(message != body.end() && message->is_string()
                          ? QString::fromStdString(message->get<std::string>())
                          : QString());
}

}  // namespace

namespace article_video_review {

// The replacement goes by position, so the shared list must keep at least three levels and four
// tags in the third; reordering it would overwrite a different remark.
std::vector<ReviewLevel> reviewLevels() {
    std::vector<ReviewLevel> levels = review_sheet::satisfactionLevels();
    // The course review posts its own wording of this remark.
    levels[2].labelList[3] = QStringLiteral("功能交互体验一版");
    return levels;
}

// The index is not checked and must be a position in `levels`. All flags are cleared first, so
// exactly one level ends up selected.
void CustomTextFieldState::selectLevel(int index) {
    for (ReviewLevel& level : levels) {
        level.isSelected = false;
    }
    levels[static_cast<size_t>(index)].isSelected = true;
    selectedLevelIndex = index;
    tagList = levels[static_cast<size_t>(index)].labelList;
}

// The kept index may not exist in the newly chosen level: index 5 with four tags gives none, and
// submit then asks for a tag. The same happens before the first chip tap, when the index is -1.
std::optional<QString> CustomTextFieldState::selectedTag() const {
    const QStringList& tags = levels[static_cast<size_t>(selectedLevelIndex)].labelList;
    if (selectedTagIndex < 0 || selectedTagIndex >= tags.size()) {
        return std::nullopt;
    }
    return tags[selectedTagIndex];
}

QCoro::Task<std::optional<QString>> articleVideoReadingReview(QString courseId,
                                                              int satisfactionLevel,
                                                              QString evaluationContent,
                                                              QString userEvaluation) {
    // ordered_json keeps the keys in the order written here, where plain json would sort them.
    const nlohmann::ordered_json body{{"courseId", courseId.toStdString()},
                                      {"satisfactionLevel", satisfactionLevel},
                                      {"evaluationContent", evaluationContent.toStdString()},
                                      {"userEvaluation", userEvaluation.toStdString()}};
    ApiRequest request;
    request.data = JsonValue(body);
    // The service checks the maker's referer on this post.
    request.headers =
        HttpHeaderList{{QStringLiteral("referer-token"), serviceSettings().makerWebUrl}};
    auto pending = api().postText(
        QStringLiteral("/nuvoPay/zelTestBaseCourse/saveVideoEvaluation.do"), std::move(request));
    co_return co_await std::move(pending);
}

CustomBottomSheetContent::CustomBottomSheetContent(QString courseId, SpUtil& preferences,
                                                   QWidget* parent)
    : ReviewSheetContent(appContext().tasks(),
                         {QStringLiteral("你对本课程满意吗？"),
                          QColor::fromRgba(kAvrUnselectedChipBorder), 0.5, false, true},
                         parent),
      courseId_(std::move(courseId)),
      preferences_(preferences) {
    showChoices();
}

void CustomBottomSheetContent::showChoices() {
    showLevels(state_.levels);
    showChips(state_.tagList, state_.selectedTagIndex);
}

// The chips are redrawn along with the levels, because each level brings its own tags.
void CustomBottomSheetContent::levelTapped(int index) {
    state_.selectLevel(index);
    showChoices();
}

void CustomBottomSheetContent::chipTapped(int index) {
    state_.selectedTagIndex = index;
    showChips(state_.tagList, state_.selectedTagIndex);
}

QCoro::Task<void> CustomBottomSheetContent::submit() {
    const std::optional<QString> tag = state_.selectedTag();
    if (!tag) {
        toastUtils().show(QStringLiteral("请选择标签"));
        co_return;
    }
    // The sheet can be destroyed while the post is under way, so after the co_await no member may
    // be touched unless `self` still holds. The arguments below are read from the members before
    // that point.
    QPointer<CustomBottomSheetContent> self(this);
    // The answer is remembered even when the sheet has gone meanwhile.
    SpUtil& preferences = preferences_;
    auto pending = articleVideoReadingReview(courseId_, state_.selectedLevelIndex, *tag,
                                             commentField()->toPlainText());
    const std::optional<QString> answer = co_await std::move(pending);
    // The sheet stays open with its level, tag and comment, so the learner can submit again.
    if (!answer) {
        co_return;
    }
    // An answer with another code also closes the sheet but leaves the preference unset, so a
    // later visit can offer the review again.
    avrAnnounceAnswer(preferences, *answer);
    // Only this sheet closes, and only while it is still the top route.
    if (self) {
        Route::popIfCurrent(self, QVariant(true));
    }
}

}  // namespace article_video_review

ArticleVideoBottomReviewSheet::ArticleVideoBottomReviewSheet(QString courseId, SpUtil& preferences,
                                                             QWidget* parent)
    : ReviewSheetFrame(
          new article_video_review::CustomBottomSheetContent(std::move(courseId), preferences),
          true, kAvrSheetCornerRadius, parent) {}

QFuture<QVariant> ArticleVideoBottomReviewSheet::show(QWidget* context, SpUtil& preferences,
                                                      QString courseId, bool isBack) {
    Navigator* navigator = sheetEnclosingNavigator(context);
    if (!navigator) {
        clog(QStringLiteral("ArticleVideoBottomReviewSheet: no navigator holds the context"));
        return QtFuture::makeReadyFuture(QVariant());
    }
    QFuture<QVariant> closed = navigator->push(std::make_unique<PopupRoute>(
        RouteSettings{QStringLiteral("ArticleVideoBottomReviewSheet"), {}},
        new ArticleVideoBottomReviewSheet(std::move(courseId), preferences),
        bottomSheetRouteOptions(true)));
    if (!isBack) {
        return closed;
    }
    // With the navigator as context the continuation runs in its thread and is dropped if the
    // navigator is destroyed first. The page is left only after the sheet has closed, and the
    // sheet's result is passed on unchanged.
    return closed.then(navigator, [](const QVariant& result) {
        ones().back();
        return result;
    });
}

// The preference is one flag for all courses: a review accepted for one course ends the offer for
// the others too. With the switch "on" and no such review the sheet opens, and show's default
// isBack leaves the page afterwards; any other switch value, "ON" included, leaves at once.
void ArticleVideoBottomReviewSheet::leaveOfferingReview(QWidget* context, SpUtil& preferences,
                                                        const QString& evaluateSwitch,
                                                        const QString& courseId) {
    const bool reviewed =
        preferences.getBool(PreferenceKeys::getArticleVideoReadingReviewWhether, false);
    if (evaluateSwitch != QLatin1String("on") || reviewed) {
        ones().back();
        return;
    }
    (void)show(context, preferences, courseId);
}
