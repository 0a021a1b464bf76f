#include "page/exam/machine_exam/machine_result/widget/exam_bottom_review_sheet.h"

#include <memory>
#include <stdexcept>
#include <utility>

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include "common/provider/global_providers.h"
#include "config/size_extension.h"
#include "framework/app_context.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/text_view.h"
#include "lib_base/widgets/wrap_layout.h"
#include "new/route/navigator.h"
#include "new/route/popup_route.h"
#include "new/utils/user_util.h"
#include "page/exam/machine_exam/machine_result/machine_result_provider.h"
#include "theme/kx_theme.h"
#include "utils/clog.h"
#include "utils/toast_utils.h"

namespace {

using SizeExtension::setWidth;

constexpr qreal kReviewCornerRadius = 16;
constexpr QRgb kReviewChipBorder = 0xFFE3E8E8;
constexpr QRgb kReviewCommentBackground = 0xFFF5F7F7;
const QString kReviewCloseIcon =
    QStringLiteral("assets/image/normal_exam/test/actionbar_ic_close_black.png");
const QString kReviewSuggestIcon = QStringLiteral("assets/image/video/train_ic_suggest@3x.png");

TextView* reviewText(const QString& text, qreal size, QColor color, int weight = 400,
                     Qt::Alignment alignment = Qt::AlignLeft) {
    TextStyle style;
    style.fontSize = setWidth(size);
    style.color = color;
    style.fontWeight = weight;
    TextViewOptions options;
    options.alignment = alignment;
    return new TextView(TextSpan{text, style, {}, {}}, options);
}

QString reviewIcon(int level, bool selected) {
    return QStringLiteral("assets/image/compare_course/review/common_ic_review%1_%2.png")
        .arg(level)
        .arg(selected ? QStringLiteral("p") : QStringLiteral("n"));
}

// A rounded box of one colour, with an optional border, behind its child.
class ReviewBox : public QWidget {
public:
    ReviewBox(QWidget* child, QColor fill, std::optional<QColor> border, qreal radius,
              QMargins padding)
        : fill_(fill), border_(border), radius_(radius) {
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(padding);
        layout->addWidget(child);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(border_ ? QPen(*border_, 1) : Qt::NoPen);
        painter.setBrush(fill_);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius_, radius_);
    }

private:
    QColor fill_;
    std::optional<QColor> border_;
    qreal radius_;
};

// Takes the controls out of their layout at once; they go once the tap that rebuilt them ends.
void reviewDiscard(QList<QWidget*>& controls) {
    for (QWidget* control : std::as_const(controls)) {
        control->hide();
        if (QWidget* parent = control->parentWidget(); parent && parent->layout()) {
            parent->layout()->removeWidget(control);
        }
        control->deleteLater();
    }
    controls.clear();
}

}  // namespace

namespace exam_review {

std::vector<ReviewLevel> reviewLevels() {
    const struct {
        const char* label;
        QStringList remarks;
    } table[] = {
        {"差",
         {"老师发音很差", "资料很多错误", "测评很不准", "功能交互体验很差", "练习发音毫无帮助"}},
        {"一般",
         {"老师发音有错误", "资料较多错误", "测评不太准", "功能交互体验不好", "练习发音帮助较小"}},
        {"还不错",
         {"⽼师发⾳⼀般", "存在部分资料错误", "测评⼀般", "功能交互体验一般", "练习发音提升一般"}},
        {"很满意",
         {"⽼师发⾳很专业", "资料正确⽆差错", "测评分数较准", "分析建议很到位", "练习发⾳有效"}},
        {"强烈推荐",
         {"⽼师发⾳⼗分专业", "资料准确完整", "测评⾮常精准", "功能交互体验超级棒",
          "发⾳提升有很⼤帮助"}},
    };
    std::vector<ReviewLevel> levels;
    int number = 1;
    for (const auto& row : table) {
        levels.push_back({reviewIcon(number, false), reviewIcon(number, true),
                          QString::fromUtf8(row.label), row.remarks, false});
        ++number;
    }
    return levels;
}

ReviewReply reviewReplyOf(const QString& answer) {
    const nlohmann::ordered_json body =
        nlohmann::ordered_json::parse(answer.toStdString(), nullptr, false);
    if (!body.is_object()) {
        return {QStringLiteral("评价失败"), false};
    }
    const auto code = body.find("code");
    const int value = code != body.end() && code->is_number_integer() ? code->get<int>() : 0;
    switch (value) {
        case 200:
            return {QStringLiteral("评价成功"), true};
        case 501:
            return {QStringLiteral("参数不完整"), false};
        case 502:
            return {QStringLiteral("参数错误"), false};
        case 503:
            return {QStringLiteral("重复评价"), false};
        default:
            break;
    }
    const auto message = body.find("msg");
    if (message != body.end() && !message->is_null()) {
        return {message->is_string() ? QString::fromStdString(message->get<std::string>())
                                     : QString::fromStdString(message->dump()),
                false};
    }
    return {QStringLiteral("评价失败"), false};
}

bool CustomTextFieldState::levelSelected() const {
    for (const ReviewLevel& level : levels) {
        if (level.isSelected) {
            return true;
        }
    }
    return false;
}

void CustomTextFieldState::selectLevel(int index) {
    selectedLevelIndex = index;
    selectedRemarkIndex = -1;
    for (ReviewLevel& level : levels) {
        level.isSelected = false;
    }
    levels[static_cast<size_t>(index)].isSelected = true;
    labelList = levels[static_cast<size_t>(index)].labelList;
}

void CustomTextFieldState::selectRemark(int index) {
    selectedRemarkIndex = index;
}

CustomBottomSheetContent::CustomBottomSheetContent(QString scoreId, QWidget* parent)
    : QWidget(parent),
      scoreId_(std::move(scoreId)),
      provider_(globalProvider().readNotifier(machineResultProvider)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(setWidth(20), setWidth(16), setWidth(20), setWidth(24));
    column->setSpacing(setWidth(20));

    auto* header = new QWidget;
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    const int closeSize = static_cast<int>(setWidth(24));
    headerRow->addSpacing(closeSize);
    headerRow->addWidget(
        reviewText(QStringLiteral("你对本次测试结果满意吗？"), 17,
                   QColor::fromRgba(KXTheme::kBaseTextColor), 600, Qt::AlignHCenter),
        1);
    closeControl_ = onCustomClick(new ImageItem(kReviewCloseIcon, closeSize, closeSize),
                                  [this] { Route::popIfCurrent(this); });
    headerRow->addWidget(closeControl_, 0, Qt::AlignTop);
    column->addWidget(header);

    levelRow_ = new QWidget;
    new QHBoxLayout(levelRow_);
    levelRow_->layout()->setContentsMargins(0, 0, 0, 0);
    column->addWidget(levelRow_);

    remarkArea_ = new QWidget;
    new WrapLayout(static_cast<int>(setWidth(12)), static_cast<int>(setWidth(12)), remarkArea_);
    column->addWidget(remarkArea_);

    auto* commentBox = new QWidget;
    auto* commentColumn = new QVBoxLayout(commentBox);
    commentColumn->setContentsMargins(setWidth(12), setWidth(12), setWidth(12), setWidth(8));
    hintRow_ = new QWidget;
    auto* hint = new QHBoxLayout(hintRow_);
    hint->setContentsMargins(0, 0, 0, 0);
    const int hintIcon = static_cast<int>(setWidth(16));
    hint->addWidget(new ImageItem(kReviewSuggestIcon, hintIcon, hintIcon));
    hint->addWidget(reviewText(QStringLiteral("你的建议是我们前进的动力（选填）"), 14,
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
    // Three lines are shown; a longer comment scrolls inside the box.
    comment_->setFixedHeight(QFontMetrics(commentFont).lineSpacing() * 3 +
                             2 * static_cast<int>(comment_->document()->documentMargin()) + 4);
    comment_->installEventFilter(this);
    connect(comment_, &QPlainTextEdit::textChanged, this, [this] {
        limitComment();
        updateHint();
    });
    commentColumn->addWidget(comment_);
    counter_ = reviewText(QStringLiteral("0/%1").arg(kReviewCommentLimit), 12,
                          KXTheme::ff203d40With50(), 400, Qt::AlignRight);
    commentColumn->addWidget(counter_);
    column->addWidget(new ReviewBox(commentBox, QColor::fromRgba(kReviewCommentBackground),
                                    std::nullopt, setWidth(8), QMargins()));

    auto* submitBox = new ReviewBox(
        reviewText(QStringLiteral("提交"), 16, Qt::white, 600, Qt::AlignHCenter),
        QColor::fromRgba(KXTheme::kAccentColor), std::nullopt, setWidth(22),
        QMargins(0, static_cast<int>(setWidth(12)), 0, static_cast<int>(setWidth(12))));
    submit_ = onCustomClick(submitBox, [this] { appContext().tasks().start(submit()); });
    submit_->setGraphicsEffect(new QGraphicsOpacityEffect(submit_));
    column->addWidget(submit_);
    column->addStretch(1);

    rebuild();
    updateHint();
}

void CustomBottomSheetContent::rebuild() {
    rebuildLevels();
    rebuildRemarks();
    static_cast<QGraphicsOpacityEffect*>(submit_->graphicsEffect())
        ->setOpacity(state_.levelSelected() ? 1.0 : 0.5);
}

void CustomBottomSheetContent::rebuildLevels() {
    reviewDiscard(levelControls_);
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
        cellColumn->addWidget(reviewText(
            level.label, 13,
            level.isSelected ? QColor::fromRgba(KXTheme::kAccentColor) : KXTheme::ff203d40With75(),
            400, Qt::AlignHCenter));
        QWidget* control = onCustomClick(cell, [this, i] {
            state_.selectLevel(i);
            rebuild();
        });
        row->addWidget(control, 1);
        levelControls_.push_back(control);
    }
}

void CustomBottomSheetContent::rebuildRemarks() {
    reviewDiscard(remarkControls_);
    remarkArea_->setVisible(!state_.labelList.isEmpty());
    for (int i = 0; i < state_.labelList.size(); ++i) {
        const bool selected = i == state_.selectedRemarkIndex;
        auto* chip = new ReviewBox(
            reviewText(state_.labelList[i], 13,
                       selected ? QColor(Qt::white) : QColor::fromRgba(KXTheme::kBaseTextColor)),
            selected ? QColor::fromRgba(KXTheme::kAccentColor) : QColor(Qt::white),
            selected ? std::nullopt : std::optional<QColor>(QColor::fromRgba(kReviewChipBorder)),
            setWidth(16),
            QMargins(static_cast<int>(setWidth(14)), static_cast<int>(setWidth(7)),
                     static_cast<int>(setWidth(14)), static_cast<int>(setWidth(7))));
        QWidget* control = onCustomClick(chip, [this, i] {
            state_.selectRemark(i);
            rebuildRemarks();
        });
        remarkArea_->layout()->addWidget(control);
        remarkControls_.push_back(control);
    }
}

bool CustomBottomSheetContent::eventFilter(QObject* watched, QEvent* event) {
    if (watched == comment_ &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        // The focus has changed by the time the event is filtered only for FocusOut.
        state_.hintShown = event->type() == QEvent::FocusOut && comment_->toPlainText().isEmpty();
        hintRow_->setVisible(state_.hintShown);
    }
    return QWidget::eventFilter(watched, event);
}

void CustomBottomSheetContent::updateHint() {
    state_.hintShown = !comment_->hasFocus() && comment_->toPlainText().isEmpty();
    hintRow_->setVisible(state_.hintShown);
    TextSpan span = counter_->span();
    span.text =
        QStringLiteral("%1/%2").arg(comment_->toPlainText().size()).arg(kReviewCommentLimit);
    counter_->setSpan(std::move(span));
}

void CustomBottomSheetContent::limitComment() {
    const QString text = comment_->toPlainText();
    if (text.size() <= kReviewCommentLimit) {
        return;
    }
    const QSignalBlocker quiet(comment_);
    comment_->setPlainText(text.left(kReviewCommentLimit));
    comment_->moveCursor(QTextCursor::End);
}

QCoro::Task<void> CustomBottomSheetContent::submit() {
    if (!state_.levelSelected()) {
        toastUtils().show(QStringLiteral("请选择满意度"));
        co_return;
    }
    if (submitting_) {
        co_return;
    }
    const QString userId = UserUtil::user().userId;
    const int levelIndex = state_.selectedLevelIndex;
    const QStringList remarks = state_.levels[static_cast<size_t>(levelIndex)].labelList;
    const int remarkIndex = state_.selectedRemarkIndex;
    const QString remark =
        remarkIndex >= 0 && remarkIndex < remarks.size() ? remarks[remarkIndex] : QString();
    const QString tag = comment_->toPlainText().trimmed();
    if (scoreId_.isEmpty() || userId.isEmpty() || levelIndex == -1) {
        toastUtils().show(QStringLiteral("参数错误"));
        co_return;
    }
    submitting_ = true;
    QPointer<CustomBottomSheetContent> self(this);
    ReviewReply reply{QStringLiteral("评价失败"), false};
    try {
        auto pending = provider_.postAiPaperEvaluate(remark, levelIndex + 1, tag, scoreId_, userId);
        reply = reviewReplyOf(co_await std::move(pending));
    } catch (const std::exception& error) {
        clog(QStringLiteral("postAiPaperEvaluate error: ") + QString::fromUtf8(error.what()));
    }
    toastUtils().show(reply.toast);
    if (!self) {
        co_return;
    }
    submitting_ = false;
    if (reply.closes) {
        Route::popIfCurrent(this, QVariant(true));
    }
}

}  // namespace exam_review

ExamReviewSheet::ExamReviewSheet(QString scoreId, QWidget* parent)
    : SheetFrame(false, parent),
      content_(new exam_review::CustomBottomSheetContent(std::move(scoreId))) {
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

QSize ExamReviewSheet::sizeHint() const {
    const int width = parentWidget() ? parentWidget()->width() : content_->sizeHint().width();
    return {width, content_->heightForWidth(width)};
}

bool ExamReviewSheet::eventFilter(QObject* watched, QEvent* event) {
    // The remarks and the hint change the content's height: the sheet grows or shrinks with it.
    if (watched == content_ && event->type() == QEvent::LayoutRequest) {
        if (auto* overlay = qobject_cast<RouteOverlay*>(parentWidget())) {
            overlay->place();
        }
    }
    return SheetFrame::eventFilter(watched, event);
}

void ExamReviewSheet::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(sheetTopRoundedPath(rect(), setWidth(kReviewCornerRadius)), Qt::white);
}

QFuture<QVariant> ExamReviewSheet::show(QWidget* context, QString scoreId) {
    Navigator* navigator = sheetEnclosingNavigator(context);
    if (!navigator) {
        clog(QStringLiteral("ExamReviewSheet: no navigator holds the context"));
        return QtFuture::makeReadyFuture(QVariant());
    }
    return navigator->push(std::make_unique<PopupRoute>(
        RouteSettings{QStringLiteral("ExamReviewSheet"), {}},
        new ExamReviewSheet(std::move(scoreId)), bottomSheetRouteOptions(true)));
}
