/*
 * Builds the result card of a finished training: the time, the figures and the score badge on top,
 * the evaluation with its suggestion below. The paper is fixed at construction, while the last
 * score and the evaluation come from the result provider, which the card listens to. Figures and
 * evaluation each sit in a slot of their own that is emptied and refilled when their values
 * change, so the member pointers into a slot are reset with it. The desktop flag chooses sizes and
 * pictures, and in places also the source of a figure or the page that opens.
 */
#include "page/exam/basic_train/widget/basic_train_result_card.h"

#include <algorithm>
#include <utility>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QTextLayout>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "framework/global_providers.h"
#include "framework/vodu_vodez.h"
#include "generated/json/base/dart_number.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/dialog/base_dialog.h"
#include "lib_base/dialog_builder/base_dialog_desktop_builder.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/text_span_layout.h"
#include "new/base/page_builders/frequent_word_page_builder.h"
#include "new/base/page_builders/frequent_word_windows_page_builder.h"
#include "new/base/page_builders/machine_exam_result_record_page_builder.h"
#include "page/exam/basic_train/widget/basic_train_result_triangle_painter.h"
#include "service/online_args/online_param_provider.h"
#include "theme/kx_theme.h"
#include "utils/fix_number.h"
#include "widget/dashed_line.h"
#include "widget/dialog/bottom_message_sheet.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;

namespace {

constexpr QRgb kTrainResultTeal = KXTheme::kAccentColor;
constexpr QRgb kTrainResultDurationTeal = 0xFF26AEBD;
constexpr QRgb kTrainResultLinkOrange = 0xFFE66D17;
constexpr QRgb kTrainResultHighBubble = 0xFFE8F7FA;
constexpr QRgb kTrainResultLowBubble = 0xFFFFF3E5;
// Searched for in the suggestion and also drawn as the link, so a suggestion gets its link just
// when it holds exactly these characters.
const QString kTrainResultLinkText = QStringLiteral("立即训练");
// Stands in the text for the arrow after the link, drawn transparent: the line breaks and the
// tap area then treat the arrow as one more character of the link.
const QString kTrainResultArrowPlaceholder = QStringLiteral("口");

// This text and the next are fallbacks for when the online parameters bring none;
// basicTrainResultInfoText() chooses.
const QString kTrainResultDurationDefault = QStringLiteral(
    "训练时长为字词训练/强化训练从开始训练到训练结束的时长。（暂时退出训练时，暂停中途的时间不纳入"
    "时长统计）");
const QString kTrainResultScoreDefault = QStringLiteral(
    "上方“本次得分”为本次测试题的综合得分，是本次训练所有字词的得分； "
    "“训练知识点”内得分是指本次练习含有对应的声/韵/调 所计算出来的均分。例如 练习声母j 时，"
    "j专项得分仅计算声母 j的平均分，不包含 韵母及声调计算。");

// Gives the base text colour with its alpha replaced by `opacity`, which runs from 0 to 1.
QColor trainResultInk(qreal opacity = 1) {
    QColor color = QColor::fromRgba(KXTheme::kBaseTextColor);
    color.setAlphaF(opacity);
    return color;
}

// `wrap` is passed as true for the advice and the explanation texts, which can run over several
// lines; the short labels keep the default.
CustomText* trainResultText(const QString& text, int weight, qreal size, const QColor& color,
                            bool wrap = false, const QString& family = {}) {
    CustomText::Options options;
    options.color = color;
    options.softWrap = wrap;
    options.fontFamily = family;
    return new CustomText(text, font_config::textStyle(weight, size), options);
}

TextStyle trainResultSpanStyle(int weight, qreal size, const QColor& color) {
    return CustomText::styleOf(font_config::textStyle(weight, size), color);
}

// A value and its unit on one baseline, the caption under them.
QWidget* trainResultFigure(const QString& value, const QString& unit, const QString& caption,
                           bool desktop) {
    auto* figure = new QWidget;
    auto* column = new QVBoxLayout(figure);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(qRound(setWidth(2)));
    const QColor teal = QColor::fromRgba(kTrainResultTeal);
    TextSpan line;
    line.children = {
        {value, trainResultSpanStyle(font_config::kBoldWeight, desktop ? 18 : 22, teal), {}, {}},
        {unit, trainResultSpanStyle(font_config::kNormalWeight, 12, teal), {}, {}}};
    column->addWidget(new TextView(std::move(line)));
    column->addWidget(
        trainResultText(caption, font_config::kNormalWeight, 12, trainResultInk(0.5)));
    return figure;
}

QWidget* trainResultIcon(const QString& asset, qreal size) {
    return new ImageItem(asset, setWidth(size), setWidth(size));
}

// Hides and later deletes what a slot shows, since a tap inside it may be what rebuilds it.
void emptyTrainResultSlot(QLayout* slot) {
    // takeAt() hands the layout item over to the caller, so it is deleted here, while its widget
    // is a separate object and needs its own deletion. Hiding comes first because the old widget
    // lives on until the event loop runs and would show together with its replacement. The loop
    // ends when takeAt() returns null, so an empty slot is fine.
    while (QLayoutItem* item = slot->takeAt(0)) {
        if (QWidget* old = item->widget()) {
            old->hide();
            old->deleteLater();
        }
        delete item;
    }
}

}  // namespace

QString basicTrainResultScoreText(double score) {
    // The badge and the last score both go through here, so the two scores a learner compares are
    // written in the same way.
    return dart::doubleToString(FixNumber::fixNumber(score));
}

QString basicTrainResultInfoTitle(BasicTrainResultInfo info) {
    return info == BasicTrainResultInfo::duration ? QStringLiteral("时长说明")
                                                  : QStringLiteral("得分说明");
}

QString basicTrainResultInfoText(BasicTrainResultInfo info, bool desktop) {
    // The online text wins whenever it is set, even if it is empty; a missing config and a missing
    // text both lead to the built-in one.
    const std::optional<TrainConfigParamEntity>& config =
        globalProvider().read(onlineParamProvider).train_config_param;
    if (info == BasicTrainResultInfo::duration) {
        return config && config->trainDurationExplainTips ? *config->trainDurationExplainTips
                                                          : kTrainResultDurationDefault;
    }
    if (config && config->trainScoreExplainTips) {
        return *config->trainScoreExplainTips;
    }
    QString text = kTrainResultScoreDefault;
    // Applies to the built-in score text alone, which was returned past by an online one: the
    // desktop shows its curly quotes as straight ones, the phone keeps them.
    if (desktop) {
        text.replace(QChar(0x201C), QLatin1Char('"')).replace(QChar(0x201D), QLatin1Char('"'));
    }
    return text;
}

void showBasicTrainResultInfo(BasicTrainResultInfo info, bool desktop) {
    const QString title = basicTrainResultInfoTitle(info);
    const QString text = basicTrainResultInfoText(info, desktop);
    // The phone shows a bottom sheet and returns before a widget is made, so nothing is left
    // without an owner.
    if (!desktop) {
        showMessageBottomSheet(text, title);
        return;
    }
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(
        trainResultText(text, font_config::kNormalWeight, 13, QColor::fromRgba(0xBF203D40), true));
    column->addSpacing(qRound(setWidth(18)));
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    buttonRow->addWidget(
        desktopDialogConfirmButton(QStringLiteral("我知道了"), [] { dismissDialog(); }));
    buttonRow->addStretch(1);
    column->addLayout(buttonRow);
    BaseDialogDesktopOptions options;
    options.title = title;
    options.width = setWidth(307);
    options.backgroundColor = Qt::white;
    showDialogKX(new BaseDialogDesktopBuilder(content, std::move(options)));
}

BasicTrainSuggestionParts BasicTrainSuggestionParts::of(const QString& text, bool isHighEvaluate) {
    // A high evaluation is treated as if the link words were not found, so its text stays whole
    // even when it contains them. Otherwise the first occurrence splits the text and belongs to
    // neither half: "多练习，立即训练吧" has it at 4, which gives "多练习，" before and, from 4 + 4 = 8, "吧"
    // after.
    const qsizetype at = isHighEvaluate ? -1 : text.indexOf(kTrainResultLinkText);
    if (at < 0) {
        return {text, false, QString()};
    }
    return {text.left(at), true, text.mid(at + kTrainResultLinkText.size())};
}

BasicTrainSuggestionText::BasicTrainSuggestionText(const BasicTrainSuggestionParts& parts,
                                                   bool desktop, std::function<void()> onLink,
                                                   QWidget* parent)
    : TextView(TextSpan(), {}, parent),
      parts_(parts),
      desktop_(desktop),
      onLink_(std::move(onLink)) {
    const qreal size = desktop ? 13 : 14;
    TextSpan text;
    text.style = trainResultSpanStyle(font_config::kNormalWeight, size, trainResultInk());
    // Added even when empty, so that the link stays the third run and the placeholder the fourth;
    // placeArrow() finds the placeholder by that index.
    text.children.push_back({parts_.before, {}, {}, {}});
    if (parts_.link) {
        // The link and the placeholder share this action. It may hold `this`, as the span that
        // keeps it belongs to this widget.
        const std::function<void()> tap = [this] { tapLink(); };
        TextStyle link = trainResultSpanStyle(font_config::kBoldWeight, size,
                                              QColor::fromRgba(kTrainResultLinkOrange));
        text.children.push_back({kTrainResultLinkText, link, {}, tap});
        TextStyle hidden = link;
        hidden.color = QColor(Qt::transparent);
        text.children.push_back({kTrainResultArrowPlaceholder, hidden, {}, tap});
        // Follows the placeholder, so leaving it out does not shift the runs that placeArrow()
        // counts.
        if (!parts_.after.isEmpty()) {
            text.children.push_back({parts_.after, {}, {}, {}});
        }
        // A child of this widget, deleted with it. Without a link it is not made, and placeArrow()
        // returns at once. Its position is set later, when the widget gets its width.
        arrow_ = new ImageItem(
            desktop ? QStringLiteral("assets/image/windows/score_ic_feedbackarrow.png")
                    : QStringLiteral("assets/image/train/result/score_ic_feedbackarrow_brown.png"),
            setWidth(12), setWidth(12), this);
        // The placeholder under it takes the taps.
        arrow_->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // The base class was constructed with an empty span, because the real one needs members that
    // are initialised after the base.
    setSpan(std::move(text));
}

void BasicTrainSuggestionText::mouseMoveEvent(QMouseEvent* event) {
    // The base goes first, so that the reset below undoes whatever cursor it has set for the link.
    TextView::mouseMoveEvent(event);
    // The phone has no pointer to hover with.
    if (!desktop_) {
        unsetCursor();
    }
}

void BasicTrainSuggestionText::tapLink() const {
    if (onLink_) {
        onLink_();
    }
}

void BasicTrainSuggestionText::resizeEvent(QResizeEvent* event) {
    TextView::resizeEvent(event);
    // The line breaks depend on the width, so the arrow may belong on another line after a resize.
    placeArrow();
}

void BasicTrainSuggestionText::placeArrow() {
    if (!arrow_) {
        return;
    }
    // Lays the same span out again with the same options and width as the view, so that the breaks
    // measured here match the text on screen.
    TextSpanLayout layout(span(), options());
    const TextSpanLayout::Lines lines = layout.layOut(width());
    // The runs: the root, the text before, the link, then the arrow's placeholder.
    constexpr std::size_t kPlaceholderRun = 3;
    const int at = layout.runStart(kPlaceholderRun);
    const QTextLine line = lines.layout->lineForTextPosition(at);
    // With no line at that position there is nowhere to put the arrow; hiding it is better than
    // leaving it at its former place.
    if (!line.isValid()) {
        arrow_->hide();
        return;
    }
    // The two edges of the placeholder character, within which the arrow is centred. With edges at
    // 100 and 114 and an arrow 12 wide, its left is 100 + (14 - 12) / 2 = 101; on a line at y 20
    // with height 20, a 12 high arrow gets the top 24.
    const qreal start = line.cursorToX(at);
    const qreal end = line.cursorToX(at + 1);
    const QSize size = arrow_->sizeHint();
    arrow_->setGeometry(qRound(start + (end - start - size.width()) / 2),
                        qRound(line.y() + (line.height() - size.height()) / 2), size.width(),
                        size.height());
    arrow_->show();
}

BasicTrainResultEvaluation::BasicTrainResultEvaluation(Content content, bool desktop,
                                                       QWidget* parent)
    : QWidget(parent), content_(std::move(content)), desktop_(desktop) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(qRound(setWidth(12)));
    // The flag governs the header alone: the items are shown whenever there are some, and the
    // suggestion when it has text. With none of them the widget stays an empty column.
    if (content_.showEvaluate) {
        column->addWidget(buildHeader());
    }
    for (const EvaluateItem& item : content_.items) {
        column->addWidget(buildItem(item));
    }
    if (!content_.suggestion.isEmpty()) {
        column->addWidget(buildSuggestion());
    }
}

QWidget* BasicTrainResultEvaluation::buildHeader() {
    auto* header = new QWidget;
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(qRound(setWidth(8)));
    row->addWidget(trainResultText(QStringLiteral("本次训练知识点"), font_config::kMediumWeight,
                                   desktop_ ? 14 : 16, trainResultInk()));
    const qreal chipHeight = setWidth(desktop_ ? 20 : 22);
    BoxDecoration look;
    look.borderColor = trainResultInk(0.5);
    look.borderWidth = 0.5;
    // Half the height as radius makes the ends round, so a chip 22 high gets 11. The click area
    // below takes the same radius to keep to the chip's shape.
    look.borderRadius = BorderRadius::circular(chipHeight / 2);
    auto* chip = new DecoratedBox(look);
    chip->setFixedHeight(qRound(chipHeight));
    auto* chipRow = new QHBoxLayout(chip);
    chipRow->setContentsMargins(qRound(setWidth(8)), 0, qRound(setWidth(4)), 0);
    chipRow->setSpacing(qRound(setWidth(2)));
    chipRow->addWidget(trainResultText(QStringLiteral("得分说明"), font_config::kNormalWeight,
                                       desktop_ ? 11 : 12, trainResultInk(0.5)));
    chipRow->addWidget(trainResultIcon(QStringLiteral("assets/image/mine/common_ic_arrow2@3x.png"),
                                       desktop_ ? 10 : 12));
    // Copied so that the click action holds a plain value and does not depend on this widget,
    // which is replaced when the evaluation is rebuilt.
    const bool desktop = desktop_;
    CustomClickOptions options;
    options.borderRadius = chipHeight / 2;
    scoreInfoChip_ = onCustomClick(
        chip, [desktop] { showBasicTrainResultInfo(BasicTrainResultInfo::score, desktop); },
        options);
    row->addWidget(scoreInfoChip_);
    row->addStretch(1);
    return header;
}

QWidget* BasicTrainResultEvaluation::buildItem(const EvaluateItem& item) {
    // Row 0 holds the dot, the name and the score. The advice in row 1 starts at the name's column
    // and spans to the score's, so it lines up with the name and not with the dot.
    auto* box = new QWidget;
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(qRound(setWidth(6)));
    grid->setVerticalSpacing(qRound(setWidth(4)));
    BoxDecoration dotLook;
    dotLook.color = QColor::fromRgba(kTrainResultTeal);
    dotLook.borderRadius = BorderRadius::circular(setWidth(3));
    auto* dot = new DecoratedBox(dotLook);
    dot->setFixedSize(qRound(setWidth(6)), qRound(setWidth(6)));
    grid->addWidget(dot, 0, 0, Qt::AlignVCenter);
    grid->addWidget(trainResultText(item.name, font_config::kMediumWeight, desktop_ ? 13 : 14,
                                    trainResultInk()),
                    0, 1);
    // Written with one decimal, so 85 reads "85.0分", unlike the badge, which uses
    // basicTrainResultScoreText(). The text is also kept, in the order of the items.
    const QString score = dart::toStringAsFixed(item.score, 1) + QStringLiteral("分");
    itemScoreTexts_ << score;
    grid->addWidget(
        trainResultText(score, font_config::kBoldWeight, desktop_ ? 14 : 16, item.color), 0, 2,
        Qt::AlignRight | Qt::AlignVCenter);
    if (!item.advice.isEmpty()) {
        grid->addWidget(trainResultText(item.advice, font_config::kNormalWeight, desktop_ ? 12 : 14,
                                        trainResultInk(0.75), true),
                        1, 1, 1, 2);
    }
    // The name's column takes the spare width, which pushes the scores of all items to the right
    // edge.
    grid->setColumnStretch(1, 1);
    return box;
}

QWidget* BasicTrainResultEvaluation::buildSuggestion() {
    // Kept in a member because the phone's pointer further down is drawn in the same colour and
    // has to look like part of the bubble.
    bubbleColor_ =
        QColor::fromRgba(content_.isHighEvaluate ? kTrainResultHighBubble : kTrainResultLowBubble);
    const qreal radius = setWidth(desktop_ ? 8 : 12);
    BoxDecoration look;
    look.color = bubbleColor_;
    look.borderRadius = {0, radius, radius, radius};
    auto* bubble = new DecoratedBox(look);
    auto* inside = new QVBoxLayout(bubble);
    const int side = qRound(setWidth(desktop_ ? 16 : 12));
    inside->setContentsMargins(side, qRound(setWidth(8)), side, qRound(setWidth(8)));
    const bool desktop = desktop_;
    suggestionText_ = new BasicTrainSuggestionText(
        BasicTrainSuggestionParts::of(content_.suggestion, content_.isHighEvaluate), desktop_,
        [desktop] {
            // Desktop and phone each have their own page for this, with different arguments, so
            // the two calls cannot be merged. Just the flag is captured, not this widget.
            if (desktop) {
                ones().to(FrequentWordWindowsPageBuilder::pageOf(
                    {BasicTrainType::flatTongue, 0}, QStringLiteral("FrequentWordWindowsPage")));
            } else {
                ones().to(FrequentWordPageBuilder::pageOf({0}, QStringLiteral("FrequentWordPage")));
            }
        });
    inside->addWidget(suggestionText_);
    bubble_ = bubble;

    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);
    // Together with the stretch at the end of the row this centres the cat and the bubble on the
    // desktop, where the bubble keeps its natural width. On the phone both stretches are absent or
    // 0 and the bubble has 1, so it fills the rest of the row.
    if (desktop_) {
        line->addStretch(1);
    }
    line->addWidget(
        trainResultIcon(desktop_ ? QStringLiteral("assets/image/windows/score_img_cat.png")
                                 : QStringLiteral("assets/image/train/result/score_img_cat.png"),
                        desktop_ ? 44 : 48),
        0, Qt::AlignTop);
    if (desktop_) {
        line->addSpacing(qRound(setWidth(8)));
    } else {
        // On the phone the pointer joins the cat to the bubble, after a gap of 4; the desktop has
        // no pointer and a plain gap of 8.
        auto* pointer = new BasicTrainResultTrianglePainter(bubbleColor_);
        pointer->setFixedSize(qRound(setWidth(8)), qRound(setWidth(8)));
        line->addSpacing(qRound(setWidth(4)));
        line->addWidget(pointer, 0, Qt::AlignTop);
    }
    line->addWidget(bubble, desktop_ ? 0 : 1, Qt::AlignTop);
    line->addStretch(desktop_ ? 1 : 0);
    return row;
}

BasicTrainResultCard::BasicTrainResultCard(TrainAiPaper paper, bool desktop, QWidget* parent)
    : QWidget(parent), paper_(std::move(paper)), desktop_(desktop) {
    BoxDecoration look;
    look.gradient = LinearGradient{{0, 0}, {0, 1}, {QColor::fromRgba(0xFFF6F9FB), Qt::white}};
    look.borderRadius = BorderRadius::circular(setWidth(desktop_ ? 8 : 12));
    auto* card = new DecoratedBox(look);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(qRound(setWidth(20)), qRound(setWidth(16)), qRound(setWidth(20)),
                               qRound(setWidth(16)));
    column->setSpacing(0);
    // Also creates figuresSlot_, so it has to run before buildFigures().
    column->addWidget(buildFirstRow());
    // Keeps a place in the column for the evaluation, so that a rebuild changes what is inside and
    // leaves the order of the card alone.
    evaluationSlot_ = new QWidget;
    auto* slot = new QVBoxLayout(evaluationSlot_);
    slot->setContentsMargins(0, 0, 0, 0);
    slot->setSpacing(0);
    column->addWidget(evaluationSlot_);

    // Both slots exist by now. They are filled from the current state, so the card is complete
    // before the first change is reported.
    const BasicTrainResultModel& model = globalProvider().read(basicTrainResultProvider);
    buildFigures(model);
    buildEvaluation(model);
    QPointer<BasicTrainResultCard> self(this);
    // The returned id is kept, as the destructor needs it to take the listener off.
    listener_ = globalProvider().listen(
        basicTrainResultProvider,
        [self](const BasicTrainResultModel& previous, const BasicTrainResultModel& next) {
            if (self) {
                self->onResultChanged(previous, next);
            }
        });
}

BasicTrainResultCard::~BasicTrainResultCard() {
    // The provider is global and can outlive the card, so the listener has to be removed here.
    globalProvider().readNotifier(basicTrainResultProvider).removeListener(listener_);
}

QWidget* BasicTrainResultCard::buildFirstRow() {
    auto* first = new QWidget;
    auto* row = new QHBoxLayout(first);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* left = new QVBoxLayout;
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(qRound(setWidth(desktop_ ? 8 : 10)));
    left->addWidget(trainResultText(QStringLiteral("恭喜完成训练"), font_config::kBoldWeight,
                                    desktop_ ? 18 : 22, trainResultInk()));

    // The time comes from the paper, which does not change during the card's life, so this row is
    // built once and no listener touches it.
    durationText_ = BasicTrainResultProvider::formatDurationHMS(paper_.duration);
    auto* duration = new QHBoxLayout;
    duration->setContentsMargins(0, 0, 0, 0);
    duration->setSpacing(qRound(setWidth(4)));
    TextSpan durationLine;
    durationLine.children = {{QStringLiteral("本次学习时长 "),
                              trainResultSpanStyle(font_config::kNormalWeight, desktop_ ? 12 : 14,
                                                   trainResultInk(desktop_ ? 0.75 : 1)),
                              {},
                              {}},
                             {durationText_,
                              trainResultSpanStyle(font_config::kMediumWeight, desktop_ ? 12 : 14,
                                                   QColor::fromRgba(kTrainResultDurationTeal)),
                              {},
                              {}}};
    duration->addWidget(new TextView(std::move(durationLine)));
    const bool desktop = desktop_;
    durationInfoIcon_ = onCustomClick(
        trainResultIcon(QStringLiteral("assets/image/machine_exam/result/test_ic_target.png"),
                        desktop_ ? 13 : 16),
        [desktop] { showBasicTrainResultInfo(BasicTrainResultInfo::duration, desktop); });
    duration->addWidget(durationInfoIcon_);
    duration->addStretch(1);
    left->addLayout(duration);

    // The figures get a holder of their own, so that a new last score replaces them and leaves the
    // title, the time and the badge untouched.
    auto* figures = new QWidget;
    figuresSlot_ = new QVBoxLayout(figures);
    figuresSlot_->setContentsMargins(0, 0, 0, 0);
    left->addWidget(figures);
    row->addLayout(left, 1);
    row->addWidget(buildBadge(), 0, Qt::AlignTop);
    return first;
}

QWidget* BasicTrainResultCard::buildBadge() {
    const qreal width = setWidth(desktop_ ? 74 : 104);
    const qreal height = setWidth(desktop_ ? 90 : 126);
    auto* badge = new QWidget;
    badge->setFixedSize(qRound(width), qRound(height));
    // Placed by hand and not by the layout, so that it fills the whole badge. As it is the first
    // child, the labels added later are drawn on top of it.
    auto* picture =
        new ImageItem(QStringLiteral("assets/image/compare_course/result/score_img_badge.png"),
                      {.width = width, .height = height, .fit = BoxFit::fill}, badge);
    picture->setGeometry(0, 0, qRound(width), qRound(height));
    auto* column = new QVBoxLayout(badge);
    // The two equal stretches centre the labels in what this margin leaves. At a height of 126 it
    // is about 15, which lifts them by some 7 pixels above the middle of the picture.
    column->setContentsMargins(0, 0, 0, qRound(height * 0.12));
    column->setSpacing(0);
    column->addStretch(1);
    scoreText_ = basicTrainResultScoreText(paper_.score);
    column->addWidget(
        trainResultText(scoreText_, font_config::kBoldWeight, desktop_ ? 17 : 30, Qt::white, false,
                        desktop_ ? QString() : QStringLiteral("Din")),
        0, Qt::AlignHCenter);
    QColor caption(Qt::white);
    caption.setAlphaF(0.9);
    column->addWidget(trainResultText(QStringLiteral("本次得分"), font_config::kNormalWeight,
                                      desktop_ ? 10 : 12, caption),
                      0, Qt::AlignHCenter);
    column->addStretch(1);
    return badge;
}

void BasicTrainResultCard::buildFigures(const BasicTrainResultModel& model) {
    emptyTrainResultSlot(figuresSlot_);
    auto* figures = new QWidget;
    auto* row = new QHBoxLayout(figures);
    row->setContentsMargins(0, qRound(setWidth(desktop_ ? 4 : 8)), 0, 0);
    row->setSpacing(qRound(setWidth(desktop_ ? 22 : 30)));
    // The desktop counts the words in the provider's state, so its figure can change later; the
    // phone takes the number from the paper, which is fixed. onResultChanged() compares the word
    // count for the desktop alone for this reason.
    const int64_t eliminated =
        desktop_ ? static_cast<int64_t>(model.wrongOutWords.size()) : paper_.correctCount;
    wrongOutText_ = QString::number(eliminated);
    row->addWidget(trainResultFigure(wrongOutText_, QStringLiteral("个"),
                                     QStringLiteral("消灭错字"), desktop_));
    // The widgets these members described have just been taken out, and the branches below may
    // leave the last score out, so old values must not stay.
    lastScoreText_.reset();
    lastScoreArrow_ = nullptr;
    const std::optional<double> last = model.lastTestScore;
    if (desktop_) {
        // The desktop keeps this figure even without a score: a missing one and -1 both read "--",
        // while 0 is written as a score.
        lastScoreText_ =
            !last || *last == -1 ? QStringLiteral("--") : basicTrainResultScoreText(*last);
        row->addWidget(trainResultFigure(*lastScoreText_, QStringLiteral("分"),
                                         QStringLiteral("上次得分"), true));
    } else if (last && *last > 0) {
        // The phone shows the figure just for a score above 0. For a missing one, 0 or -1 the
        // figure and its arrow are left out and lastScoreText_ stays empty.
        lastScoreText_ = basicTrainResultScoreText(*last);
        auto* figure = new QWidget;
        auto* figureRow = new QHBoxLayout(figure);
        figureRow->setContentsMargins(0, 0, 0, 0);
        figureRow->setSpacing(qRound(setWidth(2)));
        figureRow->addWidget(trainResultFigure(*lastScoreText_, QStringLiteral("分"),
                                               QStringLiteral("上次得分"), false));
        QPointer<BasicTrainResultCard> self(this);
        // The arrow alone opens the records; the figure beside it takes no taps. The action calls
        // a method of the card, so it holds the card by QPointer.
        lastScoreArrow_ = onCustomClick(
            trainResultIcon(QStringLiteral("assets/image/mine/common_ic_arrow2@3x.png"), 12),
            [self] {
                if (self) {
                    self->openRecords();
                }
            });
        figureRow->addWidget(lastScoreArrow_, 0, Qt::AlignBottom);
        row->addWidget(figure);
    }
    row->addStretch(1);
    figuresSlot_->addWidget(figures);
}

void BasicTrainResultCard::buildEvaluation(const BasicTrainResultModel& model) {
    QLayout* slot = evaluationSlot_->layout();
    emptyTrainResultSlot(slot);
    // The old widgets are waiting for deletion, and the conditions below may create no new ones,
    // so the pointers are cleared first.
    divider_ = nullptr;
    evaluation_ = nullptr;
    // A basic run gets the divider even when showEvaluate is false, because its evaluation widget
    // follows in either case.
    if (model.showEvaluate || isBasic()) {
        auto* divider = new TrainResultDashedLine;
        auto* box = new QWidget;
        auto* boxColumn = new QVBoxLayout(box);
        const int gap = qRound(setWidth(desktop_ ? 16 : 20));
        boxColumn->setContentsMargins(0, gap, 0, gap);
        boxColumn->addWidget(divider);
        slot->addWidget(box);
        divider_ = divider;
    }
    if (isBasic()) {
        evaluation_ =
            new BasicTrainResultEvaluation({model.bottomSuggestContent, model.evaluateItems,
                                            model.isHighEvaluate, model.showEvaluate},
                                           desktop_);
        slot->addWidget(evaluation_);
    }
}

void BasicTrainResultCard::onResultChanged(const BasicTrainResultModel& previous,
                                           const BasicTrainResultModel& next) {
    // The figures show how many words there are and not which, so comparing the sizes is enough.
    if (previous.lastTestScore != next.lastTestScore ||
        (desktop_ && previous.wrongOutWords.size() != next.wrongOutWords.size())) {
        buildFigures(next);
    }
    const auto sameItems = [](const std::vector<EvaluateItem>& a,
                              const std::vector<EvaluateItem>& b) {
        // The form with both end iterators gives false for lists of different length and so does
        // not read past the shorter one. The fields compared are the four that buildItem() draws.
        return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                          [](const EvaluateItem& x, const EvaluateItem& y) {
                              return x.name == y.name && x.score == y.score &&
                                     x.advice == y.advice && x.color == y.color;
                          });
    };
    // These are the values buildEvaluation() reads from the model. One newly read there has to be
    // compared here too, or a change in it would not reach the screen.
    if (previous.showEvaluate != next.showEvaluate ||
        previous.isHighEvaluate != next.isHighEvaluate ||
        previous.bottomSuggestContent != next.bottomSuggestContent ||
        !sameItems(previous.evaluateItems, next.evaluateItems)) {
        buildEvaluation(next);
    }
}

void BasicTrainResultCard::openRecords() const {
    // When a records page is already among the open pages, the tap goes back and does not put a
    // second one on top.
    if (ones().pageNames().contains(QStringLiteral("MachineExamResultRecordPage"))) {
        ones().back();
        return;
    }
    // The new page is opened for the train type of this card's paper.
    ones().to(MachineExamResultRecordPageBuilder::pageOf(
        {static_cast<int>(paper_.trainType)}, QStringLiteral("MachineExamResultRecordPage")));
}
