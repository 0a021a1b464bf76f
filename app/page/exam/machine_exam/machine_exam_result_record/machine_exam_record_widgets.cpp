/*
 * Builds the widgets that the record lists, their dialogs and the tip sheet share: statistics
 * bars, the empty state, the retention note, a button and dialog bodies. Design lengths go through
 * setWidth, so the pieces scale together with the screen. countWidget picks the figures for a
 * record type and hands them to a bar of three cells, where a zero is shown as a dash. The
 * functions return widgets without a parent, so the caller has to put each one into a layout or
 * give it a parent. Taps either open a page through the navigator or go to the record provider.
 */
#include "page/exam/machine_exam/machine_exam_result_record/machine_exam_record_widgets.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWidget>

#include "config/font_config.h"
#include "config/size_config.h"
#include "config/size_extension.h"
#include "framework/global_providers.h"
#include "framework/vodu_vodez.h"
#include "generated/json/base/dart_number.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "new/base/page_builders/frequent_word_page_builder.h"
#include "page/exam/machine_exam/machine_exam_result_record/machine_exam_result_record_provider.h"
#include "utils/clog.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;
namespace mer = machine_exam_record;

namespace {

// Margins, spacings and fixed heights take whole pixels, so the scaled length is rounded here:
// 10.6 becomes 11.
int recordPx(qreal designLength) {
    return qRound(setWidth(designLength));
}

// `wrap` decides two options at once: wrapped text may take several lines and is not cut, while
// other text ends in an ellipsis when space runs out.
QWidget* recordText(const QString& text, int weight, qreal size, const QColor& color,
                    Qt::Alignment alignment = Qt::AlignLeft, bool wrap = false) {
    CustomText::Options options;
    options.color = color;
    options.alignment = alignment;
    options.softWrap = wrap;
    options.ellipsis = !wrap;
    return new CustomText(text, font_config::textStyle(weight, size), options);
}

// The height is scaled with setWidth too, not by the screen's height, so the picture keeps its
// proportions: 120 by 80 at a factor of 1.5 gives 180 by 120.
QWidget* recordImage(const QString& path, qreal width, qreal height) {
    return new ImageItem(path, setWidth(width), setWidth(height));
}

// The picture, a title and a centred text of the record dialogs.
QWidget* recordDialogContent(const QString& title, const QString& text) {
    auto* content = new QWidget();
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, recordPx(12), 0, 0);
    column->setSpacing(0);
    column->addWidget(
        recordImage(QStringLiteral("assets/image/mine/popup_img_nosound.png"), 120, 80), 0,
        Qt::AlignHCenter);
    column->addWidget(
        recordText(title, font_config::kMediumWeight, 16, mer::kTextColor, Qt::AlignHCenter), 0,
        Qt::AlignHCenter);
    column->addSpacing(recordPx(4));
    // Added without a layout alignment, unlike the title, so the label gets the column's full
    // width to wrap in; its own alignment centres the lines.
    column->addWidget(recordText(text, font_config::kNormalWeight, 14, mer::kTextColorHalf,
                                 Qt::AlignHCenter, true));
    column->addStretch(1);
    return content;
}

}  // namespace

// Callers need an int64_t or a double in hand: a plain int converts equally well to both
// overloads, and such a call does not compile.
QString recordCountValue(int64_t value) {
    return value == 0 ? QStringLiteral("-") : QString::number(value);
}

// The comparison is exact, so a small average such as 0.04 still shows as a number; 85 shows as
// "85.0".
QString recordCountValue(double value) {
    return value == 0 ? QStringLiteral("-") : dart::doubleToString(value);
}

// Returns the cell itself or, for frequent words, the tap widget that onClick makes around it.
// Callers must place the returned widget and not look for the inner box. The stretches at the top
// and bottom keep value and label centred in the bar's height.
QWidget* recordCount(const QString& value, const QString& label, RecordCountCell cell) {
    auto* box = new QWidget();
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(recordPx(4));
    column->addStretch(1);
    CustomText::Options figures;
    figures.color = mer::kTextColor;
    figures.alignment = Qt::AlignHCenter;
    figures.fontFamily = QStringLiteral("DIN");
    auto* number =
        new CustomText(value, font_config::textStyle(font_config::kBoldWeight, 22), figures);
    if (cell == RecordCountCell::frequentWords) {
        // Number and arrow are centred as one group by the stretches on both sides, so the number
        // sits a little left of the label's middle.
        auto* row = new QHBoxLayout();
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        row->addStretch(1);
        row->addWidget(number);
        row->addWidget(
            recordImage(QStringLiteral("assets/image/mine/mine_ic_arrow_right.png"), 20, 20));
        row->addStretch(1);
        column->addLayout(row);
    } else {
        column->addWidget(number);
    }
    column->addWidget(
        recordText(label, font_config::kNormalWeight, 14, mer::kTextColorHalf, Qt::AlignHCenter));
    column->addStretch(1);
    if (cell != RecordCountCell::frequentWords) {
        return box;
    }
    // The handler captures nothing, so it does not depend on the cell still being there.
    return onClick(box, [] {
        ones().to(FrequentWordPageBuilder::pageOf({0}, QStringLiteral("FrequentWordPage")));
    });
}

namespace {

// The count, the average and a third value, in three cells of equal width on a white bar.
QWidget* recordCountBar(int64_t count, double avgScore, int64_t third, const QString& thirdLabel,
                        RecordCountCell thirdCell) {
    BoxDecoration white;
    white.color = Qt::white;
    auto* bar = new DecoratedBox(white);
    bar->setFixedHeight(recordPx(66));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(
        recordCount(recordCountValue(count), QStringLiteral("累计次数"), RecordCountCell::plain),
        1);
    row->addWidget(
        recordCount(recordCountValue(avgScore), QStringLiteral("平均分"), RecordCountCell::plain),
        1);
    row->addWidget(recordCount(recordCountValue(third), thirdLabel, thirdCell), 1);
    return bar;
}

}  // namespace

// The words come before the average here, but recordCountBar takes the average second. int64_t and
// double convert to each other silently, so swapped arguments would compile and show the wrong
// figures under the labels.
QWidget* testCountWidget(int64_t count, int64_t wrongWordCount, double avgScore) {
    return recordCountBar(count, avgScore, wrongWordCount, QStringLiteral("常错字词"),
                          RecordCountCell::frequentWords);
}

QWidget* trainCountWidget(int64_t count, int64_t wordCount, double avgScore) {
    return recordCountBar(count, avgScore, wordCount, QStringLiteral("总练习字词"),
                          RecordCountCell::plain);
}

QWidget* countWidget(TestResultType type, const std::optional<TrainData>& trainData,
                     std::optional<int> wrongWordCount) {
    // Before any totals are loaded a default TrainData stands in, and its zeros appear as dashes
    // instead of leaving the bar out.
    const TrainData totals = trainData.value_or(TrainData{});
    if (type == TestResultType::machine) {
        // The wrong-word count matters for mock exams alone; the training branches ignore it and
        // show the practised words.
        const int64_t wrong = wrongWordCount.value_or(0);
        clog(QStringLiteral("countWidget 水平测试 count ") + QString::number(totals.aiPaperCount) +
             QStringLiteral(" ,avgScore ") + dart::doubleToString(totals.avgScore) +
             QStringLiteral(" ,wrongWordNum ") + QString::number(wrong));
        return testCountWidget(totals.aiPaperCount, wrong, totals.avgScore);
    }
    // Fields ending in 1 belong to basic training, those ending in 2 to intensive training, and a
    // type that is neither machine nor basicTrain takes the second set. For basicTrain with
    // trainCount1 12, avgScore1 85.5 and wordCount1 300 the bar reads 12, 85.5, 300.
    const bool basic = type == TestResultType::basicTrain;
    const int64_t count = basic ? totals.trainCount1 : totals.trainCount2;
    const double average = basic ? totals.avgScore1 : totals.avgScore2;
    const int64_t words = basic ? totals.wordCount1 : totals.wordCount2;
    clog(QStringLiteral("countWidget ") +
         (basic ? QStringLiteral("基础训练") : QStringLiteral("强化训练")) +
         QStringLiteral(" count ") + QString::number(count) + QStringLiteral(" ,avgScore ") +
         dart::doubleToString(average) + QStringLiteral(" ,wordCount ") + QString::number(words));
    return trainCountWidget(count, words, average);
}

QWidget* noDataWidget(TestResultType type) {
    auto* box = new QWidget();
    auto* column = new QVBoxLayout(box);
    // The gap above the picture follows the screen's height, not its width: a height of 800 gives
    // 96.
    column->setContentsMargins(0, qRound(SizeConfig::instance().screenHeight() * 0.12), 0, 0);
    column->setSpacing(0);
    column->addWidget(
        recordImage(QStringLiteral("assets/image/machine_exam/record/xcointask_img_notask1.png"),
                    128, 160),
        0, Qt::AlignHCenter);
    column->addWidget(
        recordText(type == TestResultType::machine ? QStringLiteral("空空如也，快去测试吧")
                                                   : QStringLiteral("空空如也，快去训练吧"),
                   font_config::kNormalWeight, 14, mer::kTextColorQuarter, Qt::AlignHCenter),
        0, Qt::AlignHCenter);
    column->addSpacing(recordPx(16));
    // The type is captured by value and the notifier is looked up at the moment of the tap, so the
    // widget holds no pointer to the provider.
    return onClick(box, [type] {
        globalProvider().readNotifier(machineExamResultRecordProvider).onCallActionButton(type);
    });
}

QWidget* recordTip() {
    auto* box = new QWidget();
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(recordPx(32), 0, recordPx(32), 0);
    column->addWidget(recordText(
        QStringLiteral("仅展示近一年记录，超过60天不足1年的测试记录仅保留分数等级信息。"),
        font_config::kNormalWeight, 12, mer::kTextColorHalf, Qt::AlignHCenter, true));
    return box;
}

QWidget* recordMainButton(const QString& title) {
    BoxDecoration main;
    main.color = mer::kMainColor;
    // The radius is half of the height of 44, which makes the button's ends half circles; the two
    // values have to change together.
    main.borderRadius = BorderRadius::circular(setWidth(22));
    auto* button = new DecoratedBox(main);
    button->setFixedHeight(recordPx(44));
    auto* inside = new QHBoxLayout(button);
    inside->setContentsMargins(0, 0, 0, 0);
    inside->addWidget(
        new CustomText(title, font_config::textStyle(font_config::kMediumWeight, 16), Qt::white), 0,
        Qt::AlignCenter);
    // The button has no tap handler of its own; the caller wraps it with onClick, as the tip sheet
    // does.
    return button;
}

QWidget* recordDeleteConfirmContent() {
    return recordDialogContent(QStringLiteral("确定要删除吗？"),
                               QStringLiteral("成绩删除后无法恢复"));
}

QWidget* recordNoDetailsContent(TestResultType type) {
    // Types other than machine share the training wording.
    if (type == TestResultType::machine) {
        return recordDialogContent(
            QStringLiteral("无法查看测试详情"),
            QStringLiteral("本条测试记录已超过60天，仅保留分数等级，无法查看测试详情"));
    }
    return recordDialogContent(
        QStringLiteral("无法查看训练详情"),
        QStringLiteral("本条训练记录已超过60天，仅保留分数等级，无法查看训练详情"));
}
