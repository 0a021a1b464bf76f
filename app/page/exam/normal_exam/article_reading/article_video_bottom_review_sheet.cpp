#include "page/exam/normal_exam/article_reading/article_video_bottom_review_sheet.h"

#include <utility>

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTextCursor>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include "config/size_extension.h"
#include "framework/app_context.h"
#include "http/api.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/text_view.h"
#include "lib_base/widgets/wrap_layout.h"
#include "new/route/navigator.h"
#include "new/route/popup_route.h"
#include "new/route/vodu_vodez.h"
#include "theme/kx_theme.h"
#include "utils/clog.h"
#include "utils/toast_utils.h"

namespace {

using SizeExtension::setWidth;

constexpr qreal kAvrSheetCornerRadius = 12;
constexpr QRgb kAvrUnselectedChipBorder = 0x40203D40;
constexpr QRgb kAvrCommentBackground = 0xFFF5F7F7;
const QString kAvrCloseIcon =
    QStringLiteral("assets/image/normal_exam/test/actionbar_ic_close_black.png");
const QString kAvrSuggestIcon = QStringLiteral("assets/image/video/train_ic_suggest@3x.png");

TextView* avrSheetText(const QString& text, qreal size, QColor color, int weight = 400,
                       Qt::Alignment alignment = Qt::AlignLeft) {
    TextStyle style;
    style.fontSize = setWidth(size);
    style.color = color;
    style.fontWeight = weight;
    TextViewOptions options;
    options.alignment = alignment;
    return new TextView(TextSpan{text, style, {}, {}}, options);
}

DecoratedBox* avrRoundedBox(QWidget* child, QColor fill, QColor border, qreal borderWidth,
                            qreal radius, QMargins padding) {
    BoxDecoration decoration;
    decoration.color = fill;
    decoration.borderColor = border;
    decoration.borderWidth = borderWidth;
    decoration.borderRadius = BorderRadius::circular(radius);
    auto* box = new DecoratedBox(decoration);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(padding);
    layout->addWidget(child);
    return box;
}

QString avrLevelIcon(int number, bool selected) {
    return QStringLiteral("assets/image/compare_course/review/common_ic_review%1_%2.png")
        .arg(number)
        .arg(selected ? QStringLiteral("p") : QStringLiteral("n"));
}

// Out of the layout at once; deleted once the tap that rebuilt them has ended.
void avrDiscard(QList<QWidget*>& controls) {
    for (QWidget* control : std::as_const(controls)) {
        control->hide();
        if (QWidget* parent = control->parentWidget(); parent && parent->layout()) {
            parent->layout()->removeWidget(control);
        }
        control->deleteLater();
    }
    controls.clear();
}

// The toast of an answer: its "code" 200 thanks the learner, anything else shows its "msg".
struct avrReviewAnswer {
    bool accepted = false;
    QString message;
};

avrReviewAnswer avrReviewAnswerOf(const QString& text) {
    const nlohmann::json body = nlohmann::json::parse(text.toStdString(), nullptr, false);
    if (!body.is_object()) {
        return {};
    }
    const auto code = body.find("code");
    if (code != body.end() && code->is_number_integer() && code->get<int>() == 200) {
        return {true, QStringLiteral("感谢反馈，我们会更加努力")};
    }
    const auto message = body.find("msg");
    return {false, message != body.end() && message->is_string()
                       ? QString::fromStdString(message->get<std::string>())
                       : QString()};
}

}  // namespace

namespace article_video_review {

std::vector<ReviewLevel> reviewLevels() {
    const struct {
        const char* label;
        QStringList tags;
    } table[] = {
        {"差",
         {"老师发音很差", "资料很多错误", "测评很不准", "功能交互体验很差", "练习发音毫无帮助"}},
        {"一般",
         {"老师发音有错误", "资料较多错误", "测评不太准", "功能交互体验不好", "练习发音帮助较小"}},
        {"还不错",
         {"⽼师发⾳⼀般", "存在部分资料错误", "测评⼀般", "功能交互体验一版", "练习发音提升一般"}},
        {"很满意",
         {"⽼师发⾳很专业", "资料正确⽆差错", "测评分数较准", "分析建议很到位", "练习发⾳有效"}},
        {"强烈推荐",
         {"⽼师发⾳⼗分专业", "资料准确完整", "测评⾮常精准", "功能交互体验超级棒",
          "发⾳提升有很⼤帮助"}},
    };
    std::vector<ReviewLevel> levels;
    int number = 1;
    for (const auto& row : table) {
        levels.push_back({avrLevelIcon(number, false), avrLevelIcon(number, true),
                          QString::fromUtf8(row.label), row.tags, false});
        ++number;
    }
    return levels;
}

void CustomTextFieldState::selectLevel(int index) {
    for (ReviewLevel& level : levels) {
        level.isSelected = false;
    }
    levels[static_cast<size_t>(index)].isSelected = true;
    selectedLevelIndex = index;
    tagList = levels[static_cast<size_t>(index)].labelList;
}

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
    const nlohmann::ordered_json body{{"courseId", courseId.toStdString()},
                                      {"satisfactionLevel", satisfactionLevel},
                                      {"evaluationContent", evaluationContent.toStdString()},
                                      {"userEvaluation", userEvaluation.toStdString()}};
    ApiRequest request;
    request.data = JsonValue(body);
    auto pending = api().postText(
        QStringLiteral("/nuvoPay/zelTestBaseCourse/saveVideoEvaluation.do"), std::move(request));
    co_return co_await std::move(pending);
}

CustomBottomSheetContent::CustomBottomSheetContent(QString courseId, QWidget* parent)
    : QWidget(parent), courseId_(std::move(courseId)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(setWidth(20), setWidth(16), setWidth(20), setWidth(24));
    column->setSpacing(setWidth(20));

    auto* header = new QWidget;
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    const int closeSize = static_cast<int>(setWidth(24));
    headerRow->addSpacing(closeSize);
    headerRow->addWidget(
        avrSheetText(QStringLiteral("你对本课程满意吗？"), 17,
                     QColor::fromRgba(KXTheme::kBaseTextColor), 600, Qt::AlignHCenter),
        1);
    closeControl_ = onCustomClick(new ImageItem(kAvrCloseIcon, closeSize, closeSize),
                                  [this] { Route::popIfCurrent(this); });
    headerRow->addWidget(closeControl_, 0, Qt::AlignTop);
    column->addWidget(header);

    levelRow_ = new QWidget;
    new QHBoxLayout(levelRow_);
    levelRow_->layout()->setContentsMargins(0, 0, 0, 0);
    column->addWidget(levelRow_);

    tagArea_ = new QWidget;
    new WrapLayout(static_cast<int>(setWidth(12)), static_cast<int>(setWidth(12)), tagArea_);
    column->addWidget(tagArea_);

    auto* commentBox = new QWidget;
    auto* commentColumn = new QVBoxLayout(commentBox);
    commentColumn->setContentsMargins(setWidth(12), setWidth(12), setWidth(12), setWidth(8));
    hintRow_ = new QWidget;
    auto* hint = new QHBoxLayout(hintRow_);
    hint->setContentsMargins(0, 0, 0, 0);
    const int hintIcon = static_cast<int>(setWidth(16));
    hint->addWidget(new ImageItem(kAvrSuggestIcon, hintIcon, hintIcon));
    hint->addWidget(avrSheetText(QStringLiteral("你的建议是我们前进的动力（选填）"), 14,
                                 KXTheme::ff203d40With50()),
                    1);
    commentColumn->addWidget(hintRow_);
    comment_ = new QPlainTextEdit;
    comment_->setFrameShape(QFrame::NoFrame);
    const int commentFontSize = static_cast<int>(setWidth(14));
    comment_->setStyleSheet(
        QStringLiteral("background: transparent; font-size: %1px;").arg(commentFontSize));
    comment_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont commentFont = comment_->font();
    commentFont.setPixelSize(commentFontSize);
    comment_->setFixedHeight(QFontMetrics(commentFont).lineSpacing() * 3 +
                             2 * static_cast<int>(comment_->document()->documentMargin()) + 4);
    comment_->installEventFilter(this);
    connect(comment_, &QPlainTextEdit::textChanged, this, [this] {
        limitComment();
        updateHint();
    });
    commentColumn->addWidget(comment_);
    counter_ = avrSheetText(QStringLiteral("0/%1").arg(kCommentLimit), 12,
                            KXTheme::ff203d40With50(), 400, Qt::AlignRight);
    commentColumn->addWidget(counter_);
    column->addWidget(avrRoundedBox(commentBox, QColor::fromRgba(kAvrCommentBackground),
                                    Qt::transparent, 0, setWidth(8), QMargins()));

    submit_ = onCustomClick(
        avrRoundedBox(
            avrSheetText(QStringLiteral("提交"), 16, Qt::white, 600, Qt::AlignHCenter),
            QColor::fromRgba(KXTheme::kAccentColor), Qt::transparent, 0, setWidth(22),
            QMargins(0, static_cast<int>(setWidth(12)), 0, static_cast<int>(setWidth(12)))),
        [this] { appContext().tasks().start(submit()); });
    column->addWidget(submit_);
    column->addStretch(1);

    rebuildLevels();
    rebuildTags();
    updateHint();
}

void CustomBottomSheetContent::rebuildLevels() {
    avrDiscard(levelControls_);
    auto* row = static_cast<QHBoxLayout*>(levelRow_->layout());
    const int iconSize = static_cast<int>(setWidth(40));
    for (int i = 0; i < static_cast<int>(state_.levels.size()); ++i) {
        const ReviewLevel& level = state_.levels[static_cast<size_t>(i)];
        auto* cell = new QWidget;
        auto* cellColumn = new QVBoxLayout(cell);
        cellColumn->setContentsMargins(0, 0, 0, 0);
        cellColumn->setSpacing(setWidth(6));
        cellColumn->addWidget(
            new ImageItem(level.isSelected ? level.selectedIcon : level.icon, iconSize, iconSize),
            0, Qt::AlignHCenter);
        cellColumn->addWidget(avrSheetText(
            level.label, 13,
            level.isSelected ? QColor::fromRgba(KXTheme::kAccentColor) : KXTheme::ff203d40With75(),
            400, Qt::AlignHCenter));
        QWidget* control = onCustomClick(cell, [this, i] {
            state_.selectLevel(i);
            rebuildLevels();
            rebuildTags();
        });
        row->addWidget(control, 1);
        levelControls_.push_back(control);
    }
}

void CustomBottomSheetContent::rebuildTags() {
    avrDiscard(tagControls_);
    tagArea_->setVisible(!state_.tagList.isEmpty());
    for (int i = 0; i < state_.tagList.size(); ++i) {
        const bool selected = i == state_.selectedTagIndex;
        const QColor accent = QColor::fromRgba(KXTheme::kAccentColor);
        auto* chip = avrRoundedBox(
            avrSheetText(state_.tagList[i], 13,
                         selected ? QColor(Qt::white) : QColor::fromRgba(KXTheme::kBaseTextColor)),
            selected ? accent : QColor(Qt::white),
            selected ? accent : QColor::fromRgba(kAvrUnselectedChipBorder), selected ? 0.5 : 1.0,
            setWidth(16),
            QMargins(static_cast<int>(setWidth(14)), static_cast<int>(setWidth(7)),
                     static_cast<int>(setWidth(14)), static_cast<int>(setWidth(7))));
        QWidget* control = onCustomClick(chip, [this, i] {
            state_.selectedTagIndex = i;
            rebuildTags();
        });
        tagArea_->layout()->addWidget(control);
        tagControls_.push_back(control);
    }
}

bool CustomBottomSheetContent::eventFilter(QObject* watched, QEvent* event) {
    if (watched == comment_ &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        // The focus has moved by the time the event is filtered only for FocusOut.
        state_.hintShown = event->type() == QEvent::FocusOut && comment_->toPlainText().isEmpty();
        hintRow_->setVisible(state_.hintShown);
    }
    return QWidget::eventFilter(watched, event);
}

void CustomBottomSheetContent::updateHint() {
    state_.hintShown = !comment_->hasFocus() && comment_->toPlainText().isEmpty();
    hintRow_->setVisible(state_.hintShown);
    TextSpan span = counter_->span();
    span.text = QStringLiteral("%1/%2").arg(comment_->toPlainText().size()).arg(kCommentLimit);
    counter_->setSpan(std::move(span));
}

void CustomBottomSheetContent::limitComment() {
    const QString text = comment_->toPlainText();
    if (text.size() <= kCommentLimit) {
        return;
    }
    const QSignalBlocker quiet(comment_);
    comment_->setPlainText(text.left(kCommentLimit));
    comment_->moveCursor(QTextCursor::End);
}

QCoro::Task<void> CustomBottomSheetContent::submit() {
    const std::optional<QString> tag = state_.selectedTag();
    if (!tag) {
        toastUtils().show(QStringLiteral("请选择标签"));
        co_return;
    }
    QPointer<CustomBottomSheetContent> self(this);
    auto pending = articleVideoReadingReview(courseId_, state_.selectedLevelIndex, *tag,
                                             comment_->toPlainText());
    const std::optional<QString> answer = co_await std::move(pending);
    if (!answer) {
        co_return;
    }
    const avrReviewAnswer review = avrReviewAnswerOf(*answer);
    toastUtils().show(review.message);
    if (review.accepted) {
        SpUtil::getInstance().putBool(PreferenceKeys::getArticleVideoReadingReviewWhether, true);
    }
    // Only this sheet closes, and only while it is still the top route.
    if (self) {
        Route::popIfCurrent(self, QVariant(true));
    }
}

}  // namespace article_video_review

ArticleVideoBottomReviewSheet::ArticleVideoBottomReviewSheet(QString courseId, QWidget* parent)
    : SheetFrame(true, parent),
      content_(new article_video_review::CustomBottomSheetContent(std::move(courseId))) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("background: transparent;"));
    scroll->setWidget(content_);
    layout->addWidget(scroll);
    content_->installEventFilter(this);
}

QSize ArticleVideoBottomReviewSheet::sizeHint() const {
    const int width = parentWidget() ? parentWidget()->width() : content_->sizeHint().width();
    return {width, content_->heightForWidth(width)};
}

bool ArticleVideoBottomReviewSheet::eventFilter(QObject* watched, QEvent* event) {
    // The tags and the hint change the content's height: the sheet follows it.
    if (watched == content_ && event->type() == QEvent::LayoutRequest) {
        if (auto* overlay = qobject_cast<RouteOverlay*>(parentWidget())) {
            overlay->place();
        }
    }
    return SheetFrame::eventFilter(watched, event);
}

void ArticleVideoBottomReviewSheet::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(sheetTopRoundedPath(rect(), setWidth(kAvrSheetCornerRadius)), Qt::white);
}

QFuture<QVariant> ArticleVideoBottomReviewSheet::show(QWidget* context, QString courseId,
                                                      bool isBack) {
    Navigator* navigator = sheetEnclosingNavigator(context);
    if (!navigator) {
        clog(QStringLiteral("ArticleVideoBottomReviewSheet: no navigator holds the context"));
        return QtFuture::makeReadyFuture(QVariant());
    }
    QFuture<QVariant> closed = navigator->push(std::make_unique<PopupRoute>(
        RouteSettings{QStringLiteral("ArticleVideoBottomReviewSheet"), {}},
        new ArticleVideoBottomReviewSheet(std::move(courseId)), bottomSheetRouteOptions(true)));
    if (!isBack) {
        return closed;
    }
    return closed.then(navigator, [](const QVariant& result) {
        ones().back();
        return result;
    });
}
