/*
 * Shows a bottom dialog in which the learner ticks error types, may describe the problem and sends
 * the report for one word. The constructor lays everything out and fills tiles_, the state shared
 * by the tile taps, restyle and selectedTypes. Submitting runs submitReport in the caller's
 * TaskSet, so the request can outlast the widget, and the coroutine reaches the widget again only
 * through a QPointer. Opening and closing are tied together by one dialog tag instead of a pointer
 * to the sheet.
 */
#include "widget/bottom_sheet/bottom_train_feedback_sheet.h"

#include <optional>
#include <utility>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "framework/task_set.h"
#include "generated/json/base/bounded_json.h"
#include "http/api.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/dialog/base_dialog.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/text_view.h"
#include "new/dialog/dialog_card_look.h"
#include "theme/kx_theme.h"
#include "utils/clog.h"
#include "utils/toast_utils.h"
#include "widget/text/custom_text.h"

using SizeExtension::sw;

namespace {

// Must be the same for showing and dismissing, since the dialog is found by it alone.
const QString kTrainFeedbackSheetTag = QStringLiteral("train_feedback_bottom_sheet");
constexpr QRgb kTrainFeedbackAlarm = 0xFFFF5259;
constexpr QRgb kTrainFeedbackFieldGrey = 0xFFF6F9FB;
constexpr QRgb kTrainFeedbackTileBorder = 0xFFE1E4E6;
constexpr qreal kTrainFeedbackMargin = 16;

// Scales a design size to the screen and rounds it, as Qt's layouts and fixed sizes take whole
// pixels.
int feedbackPx(qreal designSize) {
    return qRound(sw(designSize));
}

TextView* feedbackText(const QString& text, qreal size, const QColor& color,
                       int weight = font_config::kNormalWeight,
                       Qt::Alignment alignment = Qt::AlignLeft) {
    TextSpan span;
    span.text = text;
    span.style = CustomText::styleOf(font_config::textStyle(weight, size), color);
    TextViewOptions options;
    options.alignment = alignment;
    return new TextView(std::move(span), options);
}

// The reply's body decoded; none when it is absent or not JSON.
std::optional<nlohmann::json> feedbackDecodedAnswer(const std::optional<QString>& body) {
    if (!body) {
        return std::nullopt;
    }
    // Malformed text comes back as a discarded value instead of an exception. A body holding the
    // literal null is valid JSON, so it is returned as a value and turned down later by
    // isFeedbackThankedAnswer.
    nlohmann::json answer = BoundedJson::tryParse<nlohmann::json>(body->toStdString());
    if (answer.is_discarded()) {
        return std::nullopt;
    }
    return answer;
}

// Success needs an object whose "code" is numerically 200: both 200 and 200.0 pass, while the
// string "200", a missing code or an array do not.
bool isFeedbackThankedAnswer(const nlohmann::json& answer) {
    if (!answer.is_object()) {
        return false;
    }
    const auto code = answer.find("code");
    return code != answer.end() && code->is_number() && code->get<double>() == 200;
}

}  // namespace

// The position in this array is the tile's identity: it indexes tiles_, places the tile in the
// grid and ends its object name. The texts themselves are what the report sends, so rewording one
// changes the submitted data as well as the label.
const std::array<QString, 6>& TrainFeedbackWidget::feedbackTypes() {
    static const std::array<QString, 6> kTypes = {
        QStringLiteral("拼音错误"),   QStringLiteral("范音错误"),     QStringLiteral("声调变调"),
        QStringLiteral("儿化音问题"), QStringLiteral("测评结果不准"), QStringLiteral("其他")};
    return kTypes;
}

// Keeps a reference to the task set, which must outlive the widget. An empty feedWord is allowed
// and only drops the colon and the word from the title.
TrainFeedbackWidget::TrainFeedbackWidget(TaskSet& tasks, QString feedWord, QWidget* parent)
    : DecoratedBox(bottomSheetLook(), parent), tasks_(tasks), feedWord_(std::move(feedWord)) {
    setFixedWidth(feedbackPx(SizeExtension::kDesignWidth));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(feedbackPx(kTrainFeedbackMargin), feedbackPx(12),
                               feedbackPx(kTrainFeedbackMargin), feedbackPx(24));
    column->setSpacing(feedbackPx(12));

    auto* header = new QHBoxLayout;
    TextSpan title;
    title.style = CustomText::styleOf(font_config::textStyle(font_config::kMediumWeight, 17),
                                      QColor::fromRgba(KXTheme::kBaseTextColor));
    title.text = feedWord_.isEmpty() ? QStringLiteral("报错反馈") : QStringLiteral("报错反馈：");
    if (!feedWord_.isEmpty()) {
        TextStyle word;
        word.color = QColor::fromRgba(kTrainFeedbackAlarm);
        // The word is a child span so that it can have its own colour inside the same line of
        // text.
        title.children.push_back({feedWord_, word, {}, {}});
    }
    header->addWidget(new TextView(std::move(title)), 1);
    const int iconSize = feedbackPx(24);
    auto* close = new ImageItem(
        QStringLiteral("assets/image/machine_exam/common_ic_popupclose1.png"), iconSize, iconSize);
    // Needs no guard, since it captures nothing and closes the sheet by its tag.
    QWidget* closeTap = onCustomClick(close, [] { dismissTrainFeedbackBottomSheet(); });
    closeTap->setObjectName(QStringLiteral("train_feedback_close"));
    header->addWidget(closeTap);
    column->addLayout(header);

    column->addWidget(feedbackText(QStringLiteral("测试会根据您的薄弱项进行训练，可能会有点难度"),
                                   12, KXTheme::ff203d40With50(), font_config::kNormalWeight,
                                   Qt::AlignHCenter));
    column->addWidget(buildFeedbackTypeGrid());

    BoxDecoration fieldLook;
    fieldLook.color = QColor::fromRgba(kTrainFeedbackFieldGrey);
    fieldLook.borderRadius = BorderRadius::circular(sw(8));
    auto* field = new DecoratedBox(fieldLook);
    auto* fieldColumn = new QVBoxLayout(field);
    fieldColumn->setContentsMargins(feedbackPx(8), feedbackPx(6), feedbackPx(8), feedbackPx(6));
    description_ = new QPlainTextEdit;
    description_->setObjectName(QStringLiteral("train_feedback_description"));
    description_->setFrameShape(QFrame::NoFrame);
    description_->setPlaceholderText(QStringLiteral("可告诉我们错误的字词或简短描述一下错误哦"));
    description_->setFont(
        font_config::font({}, sw(14 * SizeExtension::kFontScale), font_config::kNormalWeight));
    description_->setStyleSheet(QStringLiteral("background: transparent;"));
    description_->setMinimumHeight(feedbackPx(120));
    fieldColumn->addWidget(description_);
    column->addWidget(field);

    // The button's callback holds a guarded pointer, and even the task set is reached through it,
    // so a call after the widget is gone does nothing.
    QPointer<TrainFeedbackWidget> self(this);
    // The width is given in design units, the full design width less both side margins, not in the
    // scaled pixels used for the layouts.
    submit_ = dialogWideButton(QStringLiteral("提交反馈"),
                               SizeExtension::kDesignWidth - 2 * kTrainFeedbackMargin, [self] {
                                   if (self) {
                                       self->tasks_.start(self->submitReport());
                                   }
                               });
    submit_->setObjectName(QStringLiteral("train_feedback_submit"));
    column->addWidget(submit_, 0, Qt::AlignHCenter);
}

QWidget* TrainFeedbackWidget::buildFeedbackTypeGrid() {
    auto* grid = new QWidget;
    auto* layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setHorizontalSpacing(feedbackPx(10));
    layout->setVerticalSpacing(feedbackPx(10));
    for (int i = 0; i < static_cast<int>(feedbackTypes().size()); ++i) {
        // Three tiles to a row: index 4 lands in row 1, column 1. buildTypeItem also fills
        // tiles_[i], so this loop must run before anything reads the tiles' widgets.
        layout->addWidget(buildTypeItem(i), i / 3, i % 3);
    }
    // Equal stretch gives the columns equal shares of spare width despite labels of different
    // lengths.
    for (int column = 0; column < 3; ++column) {
        layout->setColumnStretch(column, 1);
    }
    return grid;
}

// Returns the clickable wrapper for the grid, while the box and tick stay reachable through tiles_
// for later restyling.
QWidget* TrainFeedbackWidget::buildTypeItem(int index) {
    Tile& tile = tiles_[index];
    tile.box = new DecoratedBox;
    tile.box->setFixedHeight(feedbackPx(40));
    auto* layout = new QGridLayout(tile.box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(
        feedbackText(feedbackTypes()[index], 13, QColor::fromRgba(KXTheme::kBaseTextColor),
                     font_config::kNormalWeight, Qt::AlignHCenter),
        0, 0, Qt::AlignCenter);
    tile.tick = new ImageItem(QStringLiteral("assets/image/train/feedback_ic_selected.png"), sw(16),
                              sw(16));
    // Shares cell 0,0 with the label, so the two overlap; added later, the tick is drawn on top,
    // in the bottom right corner.
    layout->addWidget(tile.tick, 0, 0, Qt::AlignRight | Qt::AlignBottom);
    QPointer<TrainFeedbackWidget> self(this);
    // Each tap flips only its own tile, so several types can be chosen at once and a second tap
    // takes a choice back.
    tile.tap = onCustomClick(tile.box, [self, index] {
        if (self) {
            self->tiles_[index].selected = !self->tiles_[index].selected;
            self->restyle(index);
        }
    });
    tile.tap->setObjectName(QStringLiteral("train_feedback_type_%1").arg(index));
    // Comes after the box and tick exist and have been placed in the layout, because restyle
    // dereferences both. It gives the tile its first look and sets whether the tick shows.
    restyle(index);
    return tile.tap;
}

// Derives the whole look from the selected flag, so it has to be called after each change of that
// flag. The border keeps its width in both states; only the colours and the tick differ.
void TrainFeedbackWidget::restyle(int index) {
    Tile& tile = tiles_[index];
    BoxDecoration look;
    look.borderRadius = BorderRadius::circular(sw(8));
    look.borderWidth = 1;
    if (tile.selected) {
        look.borderColor = QColor::fromRgba(KXTheme::kAccentColor);
        look.color = KXTheme::withOpacity(KXTheme::kAccentColor, 0.08);
    } else {
        look.borderColor = QColor::fromRgba(kTrainFeedbackTileBorder);
        look.color = Qt::white;
    }
    tile.box->setDecoration(look);
    tile.tick->setVisible(tile.selected);
}

// Joins the chosen labels in array order, whatever the order of the taps: tiles 0 and 2 give
// "拼音错误,声调变调". Nothing selected gives an empty string, which submitReport uses as its test.
QString TrainFeedbackWidget::selectedTypes() const {
    QStringList selected;
    for (std::size_t i = 0; i < tiles_.size(); ++i) {
        if (tiles_[i].selected) {
            selected << feedbackTypes()[i];
        }
    }
    return selected.join(u',');
}

QCoro::Task<> TrainFeedbackWidget::submitReport() {
    const QString types = selectedTypes();
    // Checked before the flag is set, so a refused attempt does not block the next one.
    if (types.isEmpty()) {
        toastUtils().show(QStringLiteral("请选择反馈类型~"));
        co_return;
    }
    // Further taps while a request is under way are dropped silently, which keeps one report from
    // being sent twice.
    if (submitting_) {
        co_return;
    }
    submitting_ = true;
    // The sheet can be closed while the request is suspended. Everything needed from the widget is
    // therefore copied into locals first, and no member is touched after the await until this
    // pointer has been tested.
    QPointer<TrainFeedbackWidget> self(this);
    // May be empty; only the types are required.
    const QString description = description_->toPlainText().trimmed();
    const QString word = feedWord_;
    try {
        const std::optional<QString> body = co_await api().reportWord(description, types, word);
        const std::optional<nlohmann::json> answer = feedbackDecodedAnswer(body);
        clog(QStringLiteral("_submitReport ") +
             QString::fromStdString(answer ? answer->dump() : std::string("null")));
        // A missing, unreadable or refusing reply takes the other branch, which leaves the sheet
        // open with its input so that the learner can try again.
        if (answer && isFeedbackThankedAnswer(*answer)) {
            toastUtils().show(QStringLiteral("感谢反馈"));
            dismissTrainFeedbackBottomSheet();
        } else {
            toastUtils().show(QStringLiteral("反馈失败，请稍后重试"));
        }
    } catch (const std::exception& error) {
        // A thrown error is logged and closes the sheet, unlike a refusing reply.
        clog(QStringLiteral("_submitReport failed: ") + QString::fromUtf8(error.what()));
        dismissTrainFeedbackBottomSheet();
    }
    // Reached after a reply as well as after a caught exception, so a sheet that is still open
    // accepts another submission.
    if (self) {
        self->submitting_ = false;
    }
}

// The widget is created without a parent and handed to the dialog layer. onDismiss travels with
// the options instead of being called here, so it is not tied to whether a report was sent.
void showTrainFeedbackBottomSheet(TaskSet& tasks, const QString& feedWord,
                                  std::function<void()> onDismiss) {
    DialogOptions options;
    options.tag = kTrainFeedbackSheetTag;
    options.alignment = Qt::AlignBottom | Qt::AlignHCenter;
    options.useAnimation = true;
    options.onDismiss = std::move(onDismiss);
    showDialogKX(new TrainFeedbackWidget(tasks, feedWord), std::move(options));
}

// Shared by the close icon and submitReport; neither needs a live widget to call it.
void dismissTrainFeedbackBottomSheet() {
    dismissDialog(kTrainFeedbackSheetTag);
}
