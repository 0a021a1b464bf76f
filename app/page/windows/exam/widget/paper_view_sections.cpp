/*
 * Builds the blocks of the desktop paper view from one input: the figures with the switch, the
 * frequent-error tabs with their legend, and the four exam parts. The functions keep no state and
 * leave much of the drawing to MachineExamSections, adding the order, the object names and the
 * choices that depend on the test count. The input refers to the model without copying it, so the
 * model must stay alive while a section is being built. Taps go out through the input's callbacks,
 * and new values show once the section is built again.
 */
#include "page/windows/exam/widget/paper_view_sections.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/fit_box.h"
#include "new/model/machine_exam_model.h"
#include "page/exam/machine_exam/machine_exam_provider.h"
#include "page/exam/machine_exam/machine_exam_sections.h"
#include "widget/text/custom_text.h"
#include "widget/text/long_text_with_ellipsis.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

constexpr QRgb kPaperViewText = 0xFF203D40;
constexpr QRgb kPaperViewFaint = 0x80203D40;
constexpr QRgb kPaperViewDivider = 0xFFE5EBEC;
constexpr QRgb kPaperViewStrip = 0xFFF5F7F8;
constexpr QRgb kPaperViewOrange = 0xFFFFA501;
constexpr QRgb kPaperViewRed = 0xFFFF5259;

// The grey note over the passage on a light strip: one line, drawn smaller when the strip is
// too narrow for it.
QWidget* paperViewPassageNote() {
    BoxDecoration strip;
    strip.color = QColor::fromRgba(kPaperViewStrip);
    auto* box = new DecoratedBox(strip);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(setWidthPx(16), setWidthPx(6), setWidthPx(16), setWidthPx(6));
    CustomText::Options options;
    options.color = QColor::fromRgba(kPaperViewFaint);
    // The ellipsis is off so that the whole sentence is kept and FitBox can scale it, instead of
    // its end being cut.
    options.ellipsis = false;
    auto* note =
        new CustomText(QStringLiteral("评分以朗读作品的前400个音节为限，超出部分不参与测试。"),
                       font_config::textStyle(font_config::kNormalWeight, 12), options);
    note->setObjectName(QStringLiteral("passageNote"));
    row->addWidget(new FitBox(note));
    return box;
}

}  // namespace

namespace PaperViewSections {

// Both values must be zero for the placeholder. An average of 0 after 2 tests is a real result and
// is shown as a number, and so is a non-zero average with a count of 0.
QString averageText(const MachineExamModel& exam) {
    if (exam.avgScore == 0 && exam.testCount == 0) {
        return QStringLiteral("??");
    }
    return MachineExamSections::averageText(exam.avgScore);
}

QWidget* topInfo(const PaperViewSectionsInput& input) {
    auto* info = new QWidget();
    info->setObjectName(QStringLiteral("paperTopInfo"));
    auto* row = new QHBoxLayout(info);
    row->setContentsMargins(setWidthPx(16), setWidthPx(16), setWidthPx(16), setWidthPx(12));
    row->setSpacing(0);
    CustomText* average =
        CustomText::styled(averageText(input.exam), font_config::kBoldWeight, 22, kPaperViewText);
    average->setObjectName(QStringLiteral("averageValue"));
    CustomText* count = CustomText::styled(QString::number(input.exam.testCount),
                                           font_config::kBoldWeight, 22, kPaperViewText);
    count->setObjectName(QStringLiteral("countValue"));
    QCheckBox* toggle = MachineExamSections::frequentErrorSwitch(input.showFrequentWrong,
                                                                 input.onShowFrequentWrong);
    toggle->setObjectName(QStringLiteral("frequentWrongSwitch"));
    toggle->setCursor(Qt::PointingHandCursor);
    // The equal stretch of 1 gives the three cells the same share of the width, whatever their
    // content.
    row->addWidget(MachineExamSections::headerCell(QStringLiteral("平均分(自己)"), average), 1);
    row->addWidget(MachineExamSections::headerCell(QStringLiteral("测试次数"), count), 1);
    row->addWidget(MachineExamSections::headerCell(QStringLiteral("常错字词"), toggle), 1);
    return info;
}

QWidget* topInfo2(const PaperViewSectionsInput& input) {
    const bool hasResults = input.exam.testCount > 0;
    // The model may still say mine while the count is 0. That tab is not built then, so the
    // selection falls back to others and the one visible tab is highlighted.
    const bool mineSelected = hasResults && input.exam.currentWrongTabIndex == WrongTabIndex::mine;
    auto* box = new QWidget();
    box->setObjectName(QStringLiteral("frequentWrongTabs"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(setWidthPx(16), 0, setWidthPx(16), setWidthPx(4));
    column->setSpacing(setWidthPx(10));
    auto* tabs = new QHBoxLayout();
    tabs->setSpacing(0);
    // Built before the branch because both layouts use it; only its place and width differ.
    QWidget* others = MachineExamSections::frequentErrorTab(
        QStringLiteral("普友常错"), WrongTabIndex::others, !mineSelected, input.onTab);
    // With results, mine stands at the left and others at the right, each taking half the width.
    // Without results, others stands alone in the centre at its own width.
    if (hasResults) {
        tabs->addWidget(
            MachineExamSections::frequentErrorTab(QStringLiteral("我的常错"), WrongTabIndex::mine,
                                                  mineSelected, input.onTab),
            1);
        tabs->addWidget(others, 1);
    } else {
        tabs->addWidget(others, 0, Qt::AlignHCenter);
    }
    column->addLayout(tabs);
    BoxDecoration line;
    line.color = QColor::fromRgba(kPaperViewDivider);
    auto* divider = new DecoratedBox(line);
    divider->setFixedHeight(1);
    column->addWidget(divider);
    // The legend is built in both cases; equal stretches at its ends keep the two dots centred.
    auto* legend = new QHBoxLayout();
    legend->setSpacing(setWidthPx(24));
    legend->addStretch(1);
    legend->addWidget(legendDot(kPaperViewOrange, QStringLiteral("橘色字为不准")));
    legend->addWidget(legendDot(kPaperViewRed, QStringLiteral("红色字为读错/漏读")));
    legend->addStretch(1);
    column->addLayout(legend);
    return box;
}

// Adds the parts from top to bottom in call order, so moving a block here changes the order on the
// page. The layout's own spacing is 0, which leaves the gaps to addSection and to explicit
// spacing.
QWidget* parts(const PaperViewSectionsInput& input) {
    const MachineExamModel& exam = input.exam;
    auto* content = new QWidget();
    content->setObjectName(QStringLiteral("paperParts"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The grid has 20 columns, so 100 single characters fill 100 / 20 = 5 rows. Both grids get the
    // same switch and tab values, so the error colouring stays alike in parts one and two.
    MachineExamSections::addSection(
        column,
        MachineExamSections::examTitle(QStringLiteral("100个音节，限时3.5分钟"),
                                       QStringLiteral("一.读单音节字词")),
        MachineExamSections::partGrid(exam.wordLine, 20, input.showFrequentWrong,
                                      exam.currentWrongTabIndex, QStringLiteral("wordGrid")));
    // Words of several syllables need wider cells, hence 14 columns in place of 20.
    MachineExamSections::addSection(
        column,
        MachineExamSections::examTitle(QStringLiteral("100个音节，限时2.5分钟"),
                                       QStringLiteral("二.读多音节词语")),
        MachineExamSections::partGrid(exam.termLine, 14, input.showFrequentWrong,
                                      exam.currentWrongTabIndex, QStringLiteral("termGrid")));

    // The heading goes in directly, not through addSection, because the note strip has to stand
    // between it and the passage. The passage then follows with a null heading.
    column->addWidget(MachineExamSections::examTitle(QStringLiteral("400个音节，限时4分钟"),
                                                     QStringLiteral("三.朗读短文")));
    column->addWidget(paperViewPassageNote());
    column->addSpacing(setWidthPx(10));
    LongTextWithEllipsis::Options passage;
    // The text starts expanded and without a toggle, so the learner sees the passage opened and
    // gets no control to fold it.
    passage.maxLength = 150;
    passage.showToggle = false;
    passage.initiallyExpanded = true;
    // Trimming comes after the cleaning, so blanks that cleaning leaves at either end are removed
    // too.
    auto* article = new LongTextWithEllipsis(
        MachineExamProvider::cleanText(exam.showedArticle).trimmed(), passage);
    article->setObjectName(QStringLiteral("paperPassage"));
    MachineExamSections::addSection(column, nullptr, MachineExamSections::bordered(article));

    MachineExamSections::addSection(
        column,
        MachineExamSections::examTitle(QStringLiteral("请在下列话题中任选一个，限时3分钟"),
                                       QStringLiteral("四.命题说话")),
        MachineExamSections::topic(exam.topic));
    return content;
}

}  // namespace PaperViewSections
