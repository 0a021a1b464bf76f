/*
 * Builds the widgets of the mock exam page from one input value: a header with average, count and
 * switch, an optional row of error tabs, and the four exam parts. The column function assembles
 * them from top to bottom, and the other functions supply single pieces that can also be used
 * alone. Nothing is stored here: data is read from the input while building, and taps and toggles
 * go back through the callbacks it carries. The word and term grids are the exception in timing,
 * as their content is created later from a copy of the lines.
 */
#include "page/exam/machine_exam/machine_exam_sections.h"

#include <algorithm>
#include <cmath>

#include <QCheckBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/extension/frame_separate_widget.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "new/model/machine_exam_model.h"
#include "page/exam/machine_exam/machine_exam_provider.h"
#include "utils/ai_paper_utils.h"
#include "widget/text/article_widget.h"
#include "widget/text/custom_text.h"
#include "widget/text/long_text_with_ellipsis.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

constexpr QRgb kSectionsAccent = 0xFF00A1B3;
constexpr QRgb kSectionsText = 0xFF203D40;
// The leading byte is the alpha, so this is the normal text colour at about half opacity. It takes
// effect only through QColor::fromRgba, since building a QColor directly from a QRgb drops the
// alpha.
constexpr QRgb kSectionsFaint = 0x80203D40;
constexpr QRgb kSectionsBorder = 0xFFE5EBEC;
constexpr QRgb kSectionsPageGround = 0xFFF5F7F8;

// Wrapping and the ellipsis exclude each other: by default the text stays on one line and is cut
// with an ellipsis, and with wrap it runs over as many lines as it needs.
CustomText* sectionsText(const QString& text, int weight, qreal size, QRgb color,
                         bool wrap = false) {
    CustomText::Options options;
    options.color = QColor::fromRgba(color);
    options.softWrap = wrap;
    options.ellipsis = !wrap;
    return new CustomText(text, font_config::textStyle(weight, size), options);
}

// The layout makes the child a child of the box, so the box owns it from here on and deletes it
// with itself.
QWidget* sectionsBordered(QWidget* child) {
    BoxDecoration look;
    look.color = Qt::white;
    look.borderColor = QColor::fromRgba(kSectionsBorder);
    look.borderWidth = 1;
    look.borderRadius = BorderRadius::circular(setWidth(8));
    auto* box = new DecoratedBox(look);
    auto* inside = new QVBoxLayout(box);
    inside->setContentsMargins(setWidthPx(12), setWidthPx(12), setWidthPx(12), setWidthPx(12));
    inside->addWidget(child);
    return box;
}

// A grid of characters or words, built a turn after the page shows.
QWidget* sectionsGrid(const std::vector<LineContentEntity>& lines, std::optional<int> perRow,
                      bool showFrequentErrors, WrongTabIndex tab, const QString& name) {
    // Null tells addSection to leave the body out, so a part without lines still shows its
    // heading.
    if (lines.empty()) {
        return nullptr;
    }
    ArticleWidget::Options grid;
    grid.lineContentEntity = lines;
    grid.isWordWord = true;
    grid.isShowBorder = true;
    // Without a value the widget's own column count stays in force; column passes 8 for the single
    // characters and nothing for the terms.
    if (perRow) {
        grid.crossAxisCount = *perRow;
    }
    grid.isShowPy = false;
    grid.follow = false;
    // At most one kind of mark is on. With the switch on, the tab chooses between other users'
    // errors and the learner's own; with it off, both flags are false and even rows are tinted
    // with the accent colour instead.
    grid.showUserWrong = showFrequentErrors && tab == WrongTabIndex::others;
    grid.showMineWrong = showFrequentErrors && tab == WrongTabIndex::mine;
    if (!showFrequentErrors) {
        grid.evenRowTextColor = QColor::fromRgba(kSectionsAccent);
    }
    // The options hold their own copy of the lines and move into the builder, so the grid can
    // still be made after the caller's input is gone.
    FrameSeparateWidget* holder = FrameSeparateExtension::frameSeparate(
        [grid = std::move(grid)]() -> QWidget* { return new ArticleWidget(grid); });
    // The name is set on the holder, which exists at once, so it can be found before the grid
    // inside has been built.
    holder->setObjectName(name);
    return holder;
}

// The tab hanging under a part that tests that part alone.
QWidget* singleTestControl(const MachineExamSectionsInput& input, int partIndex) {
    auto* tab = new QWidget();
    tab->setObjectName(QStringLiteral("singleTestTab"));
    // Makes the plain widget paint the background and border given in its style sheet.
    tab->setAttribute(Qt::WA_StyledBackground);
    // The id selector keeps the border off the text and the arrow inside. The top border is left
    // out so that the tab seems to hang from the part above, and the single argument fills both
    // corner radii.
    tab->setStyleSheet(
        QStringLiteral("#singleTestTab{background:white;border:1px solid #E5EBEC;border-top:none;"
                       "border-bottom-left-radius:%1px;border-bottom-right-radius:%1px;}")
            .arg(setWidthPx(8)));
    auto* row = new QHBoxLayout(tab);
    row->setContentsMargins(setWidthPx(12), setWidthPx(6), setWidthPx(10), setWidthPx(6));
    row->setSpacing(setWidthPx(2));
    row->addWidget(
        sectionsText(QStringLiteral("单题测试"), font_config::kNormalWeight, 13, kSectionsAccent));
    row->addWidget(
        new ImageItem(QStringLiteral("assets/image/machine_exam/score_ic_feedbackarrow.png"),
                      setWidth(12), setWidth(12)));
    // The callback is copied because input is only a reference and the tap comes long after this
    // function has returned.
    std::function<void(int)> onSingleTest = input.onSingleTest;
    QWidget* control = onCustomClick(tab, [onSingleTest, partIndex] {
        if (onSingleTest) {
            onSingleTest(partIndex);
        }
    });
    // The part number makes the name unique: the four parts of column give singleTest0 to
    // singleTest3.
    control->setObjectName(QStringLiteral("singleTest%1").arg(partIndex));
    auto* holder = new QWidget();
    auto* line = new QHBoxLayout(holder);
    line->setContentsMargins(0, 0, setWidthPx(16), 0);
    // The stretch takes the free width and pushes the tab to the right edge.
    line->addStretch(1);
    line->addWidget(control);
    return holder;
}

// Works out the selection from the exam's current tab, so of two tabs with different indexes at
// most one is drawn as selected.
QWidget* wrongTab(const MachineExamSectionsInput& input, const QString& label,
                  WrongTabIndex index) {
    return MachineExamSections::frequentErrorTab(
        label, index, input.exam.currentWrongTabIndex == index, input.onTab);
}

}  // namespace

namespace MachineExamSections {

// Either widget may be null and is then skipped. Only the body gets the side margins here, because
// a heading made by examTitle already has its own.
void addSection(QVBoxLayout* column, QWidget* heading, QWidget* body) {
    if (heading) {
        column->addWidget(heading);
    }
    if (body) {
        auto* margins = new QWidget();
        auto* inside = new QVBoxLayout(margins);
        inside->setContentsMargins(setWidthPx(16), 0, setWidthPx(16), 0);
        inside->addWidget(body);
        column->addWidget(margins);
    }
}

// The starting state is set before the signal is connected, so building the switch does not report
// a toggle. Later changes reach onToggle, including a setChecked from code that alters the state.
QCheckBox* frequentErrorSwitch(bool on, std::function<void(bool)> onToggle) {
    auto* toggle = new QCheckBox();
    toggle->setChecked(on);
    toggle->setStyleSheet(
        QStringLiteral("QCheckBox::indicator{width:%1px;height:%2px;"
                       "image:url(:/assets/image/machine_exam/exam_switch_off.svg);}"
                       "QCheckBox::indicator:checked{"
                       "image:url(:/assets/image/machine_exam/exam_switch_on.svg);}")
            .arg(setWidthPx(36))
            .arg(setWidthPx(20)));
    // The checkbox is also the context object, so the connection and the callback it holds end
    // with it.
    QObject::connect(toggle, &QCheckBox::toggled, toggle,
                     [onToggle = std::move(onToggle)](bool now) {
                         if (onToggle) {
                             onToggle(now);
                         }
                     });
    return toggle;
}

// Puts the caption above the value and takes ownership of the value widget, which may be a text
// or, as in topInfo, the switch.
QWidget* headerCell(const QString& label, QWidget* value) {
    auto* cell = new QWidget();
    auto* column = new QVBoxLayout(cell);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(setWidthPx(4));
    CustomText* caption = sectionsText(label, font_config::kNormalWeight, 12, kSectionsFaint);
    column->addWidget(caption, 0, Qt::AlignHCenter);
    column->addWidget(value, 0, Qt::AlignHCenter);
    return cell;
}

// Draws a tab in the state it is given and only reports the tap. The selection does not move by
// itself: the owner has to store the new index and build the tab again.
QWidget* frequentErrorTab(const QString& label, WrongTabIndex index, bool selected,
                          std::function<void(WrongTabIndex)> onTab) {
    auto* cell = new QWidget();
    auto* column = new QVBoxLayout(cell);
    column->setContentsMargins(0, setWidthPx(8), 0, 0);
    column->setSpacing(setWidthPx(4));
    column->addWidget(
        sectionsText(label, selected ? font_config::kBoldWeight : font_config::kNormalWeight, 14,
                     selected ? kSectionsText : kSectionsFaint),
        0, Qt::AlignHCenter);
    BoxDecoration bar;
    // An unselected tab keeps a transparent bar of the same size, so the label does not shift when
    // the selection changes.
    bar.color = selected ? QColor::fromRgba(kSectionsAccent) : QColor(Qt::transparent);
    bar.borderRadius = BorderRadius::circular(setWidth(1.5));
    auto* underline = new DecoratedBox(bar);
    underline->setFixedSize(setWidthPx(16), setWidthPx(3));
    column->addWidget(underline, 0, Qt::AlignHCenter);
    QWidget* control = onCustomClick(cell, [onTab = std::move(onTab), index] {
        if (onTab) {
            onTab(index);
        }
    });
    control->setObjectName(index == WrongTabIndex::others ? QStringLiteral("othersWrongTab")
                                                          : QStringLiteral("mineWrongTab"));
    // Exposes the selection as a property, so it can be read without looking at colours or font
    // weight.
    control->setProperty("selected", selected);
    return control;
}

// Rounds to two decimals and removes at most one trailing zero, so at least one decimal remains:
// 85.254 gives 85.25, 85.5 gives 85.5 and 80 gives 80.0.
QString averageText(double average) {
    const double rounded = std::round(average * 100.0) / 100.0;
    QString text = QString::number(rounded, 'f', 2);
    if (text.endsWith(QLatin1Char('0'))) {
        text.chop(1);
    }
    return text;
}

// Finds the average and the number of tests for the paper on show. A non-empty regionTestIndex
// takes precedence and chapterIndex is then ignored; otherwise the records are matched by chapter.
MachineExamHeaderValues headerValues(const std::vector<AiPaper>& records, int chapterIndex,
                                     const QString& regionTestIndex) {
    const bool regional = !regionTestIndex.isEmpty();
    const auto ofPaper = [&](const AiPaper& paper) {
        return regional ? paper.regionTestIndex.value_or(QString()) == regionTestIndex
                        : paper.testIndex.value_or(0) == chapterIndex;
    };
    const int count = static_cast<int>(std::count_if(records.begin(), records.end(), ofPaper));
    // The averages are keyed by text, so chapter 12 is looked up as "12". If no key matches, the
    // average stays 0.
    const QString key = regional ? regionTestIndex : QString::number(chapterIndex);
    double average = 0;
    for (const auto& [chapter, value] : AiPaperUtils::calculateAverageScores(records)) {
        if (chapter == key) {
            average = value;
        }
    }
    const double rounded = std::round(average * 100.0) / 100.0;
    // The question marks stand for no test at all. Two tests that average 0 show 0.0 with a count
    // of 2, so a real zero stays distinct from an untested paper.
    return {rounded == 0 && count == 0 ? QStringLiteral("??") : averageText(average), count};
}

// The figures are computed from the records on every build. The object names sit on the value
// widgets themselves, so the average, the count and the switch can each be found inside the
// header.
QWidget* topInfo(const MachineExamSectionsInput& input) {
    const MachineExamHeaderValues values =
        headerValues(input.records, input.exam.currentChapterIndex, input.exam.regionTestIndex);
    auto* header = new QWidget();
    header->setObjectName(QStringLiteral("examHeader"));
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(setWidthPx(16), setWidthPx(14), setWidthPx(16), setWidthPx(14));
    row->setSpacing(0);
    CustomText* average = sectionsText(values.average, font_config::kBoldWeight, 22, kSectionsText);
    average->setObjectName(QStringLiteral("averageValue"));
    CustomText* count =
        sectionsText(QString::number(values.count), font_config::kBoldWeight, 22, kSectionsText);
    count->setObjectName(QStringLiteral("countValue"));
    QWidget* toggle = frequentErrorSwitch(input.showFrequentErrors, input.onShowFrequentErrors);
    toggle->setObjectName(QStringLiteral("frequentErrorSwitch"));
    // The equal stretch factors share the row evenly among the three cells, whatever the length of
    // their values.
    row->addWidget(headerCell(QStringLiteral("平均分(自己)"), average), 1);
    row->addWidget(headerCell(QStringLiteral("测试次数"), count), 1);
    row->addWidget(headerCell(QStringLiteral("常错字词"), toggle), 1);
    return header;
}

// Column adds this only while the error switch is on. The content depends on testCount: after a
// first test there are two tabs and a legend of two colours, before that just one red entry for
// the errors of other users.
QWidget* topInfo2(const MachineExamSectionsInput& input) {
    auto* box = new QWidget();
    box->setObjectName(QStringLiteral("frequentErrorTabs"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(setWidthPx(16), 0, setWidthPx(16), setWidthPx(8));
    column->setSpacing(setWidthPx(8));
    auto* legend = new QHBoxLayout();
    legend->setSpacing(setWidthPx(16));
    if (input.exam.testCount > 0) {
        auto* tabs = new QHBoxLayout();
        tabs->setSpacing(0);
        tabs->addWidget(wrongTab(input, QStringLiteral("普友常错"), WrongTabIndex::others), 1);
        tabs->addWidget(wrongTab(input, QStringLiteral("我的常错"), WrongTabIndex::mine), 1);
        column->addLayout(tabs);
        BoxDecoration line;
        line.color = QColor::fromRgba(kSectionsBorder);
        auto* divider = new DecoratedBox(line);
        divider->setFixedHeight(1);
        column->addWidget(divider);
        legend->addWidget(legendDot(0xFFFFA501, QStringLiteral("黄色不准")));
        legend->addWidget(legendDot(0xFFFF5259, QStringLiteral("红色读错")));
    } else {
        column->addSpacing(setWidthPx(4));
        legend->addWidget(legendDot(0xFFFF5259, QStringLiteral("普友常错的")));
    }
    // Keeps the legend entries together on the left in both cases.
    legend->addStretch(1);
    column->addLayout(legend);
    return box;
}

// The note comes first in the arguments although it is drawn after the heading. Both are strings,
// so swapping them compiles and merely shows them the wrong way round. Bottom alignment lines up
// the two font sizes.
QWidget* examTitle(const QString& note, const QString& heading) {
    auto* title = new QWidget();
    auto* row = new QHBoxLayout(title);
    row->setContentsMargins(setWidthPx(16), setWidthPx(16), setWidthPx(16), setWidthPx(10));
    row->setSpacing(setWidthPx(6));
    row->addWidget(sectionsText(heading, font_config::kBoldWeight, 16, kSectionsText), 0,
                   Qt::AlignBottom);
    row->addWidget(sectionsText(note, font_config::kNormalWeight, 12, kSectionsFaint), 0,
                   Qt::AlignBottom);
    row->addStretch(1);
    return title;
}

QWidget* topic(const QStringList& titles) {
    auto* list = new QWidget();
    auto* lines = new QVBoxLayout(list);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(setWidthPx(15));
    for (const QString& title : titles) {
        // Topics may be long, so these texts wrap instead of being cut. An empty list gives a
        // bordered box with nothing in it.
        lines->addWidget(
            sectionsText(title, font_config::kNormalWeight, 15, kSectionsText, /*wrap=*/true));
    }
    QWidget* box = sectionsBordered(list);
    box->setObjectName(QStringLiteral("topicBox"));
    return box;
}

// Makes the file's private frame available to callers of this namespace; the child passes to the
// returned box.
QWidget* bordered(QWidget* child) {
    return sectionsBordered(child);
}

// Opens the private grid helper to other callers, who must expect null when there are no lines.
QWidget* partGrid(const std::vector<LineContentEntity>& lines, std::optional<int> perRow,
                  bool showFrequentErrors, WrongTabIndex tab, const QString& name) {
    return sectionsGrid(lines, perRow, showFrequentErrors, tab, name);
}

// Adds everything in display order, as the layout has no other notion of position. Each singleTest
// call must directly follow its own part, because the tab is meant to hang from the box above it.
QWidget* column(const MachineExamSectionsInput& input) {
    const MachineExamModel& exam = input.exam;
    auto* content = new QWidget();
    content->setObjectName(QStringLiteral("examColumn"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(topInfo(input));
    BoxDecoration ground;
    ground.color = QColor::fromRgba(kSectionsPageGround);
    auto* separator = new DecoratedBox(ground);
    separator->setFixedHeight(setWidthPx(4));
    column->addWidget(separator);
    if (input.showFrequentErrors) {
        column->addWidget(topInfo2(input));
    }
    // Does nothing unless single tests are enabled, so the calls below need no condition. It
    // captures by reference, which holds because it is used only before this function returns. The
    // numbers 0 to 3 follow the order of the parts and are what onSingleTest receives.
    const auto singleTest = [&](int part) {
        if (input.showSingleTest) {
            column->addWidget(singleTestControl(input, part));
        }
    };

    // An empty wordLine leaves the heading, and the single-test tab if enabled, without a grid
    // between them.
    addSection(
        column,
        examTitle(QStringLiteral("100个音节，限时3.5分钟"), QStringLiteral("一.读单音节字词")),
        sectionsGrid(exam.wordLine, 8, input.showFrequentErrors, exam.currentWrongTabIndex,
                     QStringLiteral("wordGrid")));
    singleTest(0);
    addSection(
        column,
        examTitle(QStringLiteral("100个音节，限时2.5分钟"), QStringLiteral("二.读多音节词语")),
        sectionsGrid(exam.termLine, std::nullopt, input.showFrequentErrors,
                     exam.currentWrongTabIndex, QStringLiteral("termGrid")));
    singleTest(1);

    // This heading is added directly rather than through addSection, because the note strip has to
    // come between it and the passage and run the full width.
    column->addWidget(
        examTitle(QStringLiteral("400个音节，限时4分钟"), QStringLiteral("三.朗读短文")));
    BoxDecoration strip;
    strip.color = QColor::fromRgba(kSectionsPageGround);
    auto* noteStrip = new DecoratedBox(strip);
    auto* noteRow = new QHBoxLayout(noteStrip);
    noteRow->setContentsMargins(setWidthPx(16), setWidthPx(6), setWidthPx(16), setWidthPx(6));
    noteRow->addWidget(
        sectionsText(QStringLiteral("评分以朗读作品的前400个音节为限，超出部分不参与测试。"),
                     font_config::kNormalWeight, 11, kSectionsFaint));
    column->addWidget(noteStrip);
    column->addSpacing(setWidthPx(10));
    LongTextWithEllipsis::Options passage;
    // The limit applies to the passage after cleanText, so whatever the cleaning removes does not
    // use up any of the 150.
    passage.maxLength = 150;
    auto* article =
        new LongTextWithEllipsis(MachineExamProvider::cleanText(exam.showedArticle), passage);
    article->setObjectName(QStringLiteral("examPassage"));
    // The heading is already in place above the strip, hence the null; the call is made for the
    // side margins.
    addSection(column, nullptr, sectionsBordered(article));
    singleTest(2);

    addSection(column,
               examTitle(QStringLiteral("请在下列话题中任选一个，限时3分钟"),
                         QStringLiteral("四.命题说话")),
               topic(exam.topic));
    singleTest(3);
    column->addSpacing(setWidthPx(32));
    // Takes up spare height at the bottom, so a short page stays at the top instead of spreading
    // its parts apart.
    column->addStretch(1);
    return content;
}

// Filled means white text on the accent colour; otherwise the accent colours the text on a fixed
// pale ground. The sidePadding is scaled here, while corners are used as given, so the caller has
// to pass radii that are already scaled.
QWidget* testButton(const QString& label, QColor accent, bool filled, BorderRadius corners,
                    const QString& name, std::function<void()> onTap, qreal sidePadding) {
    BoxDecoration look;
    look.color = filled ? accent : QColor::fromRgba(0xFFE8F6F8);
    look.borderRadius = corners;
    auto* box = new DecoratedBox(look);
    box->setFixedHeight(setWidthPx(42));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(setWidthPx(sidePadding), 0, setWidthPx(sidePadding), 0);
    row->addWidget(new CustomText(label, font_config::textStyle(font_config::kBoldWeight, 16),
                                  filled ? QColor(Qt::white) : accent),
                   0, Qt::AlignCenter);
    QWidget* control = onCustomClick(box, std::move(onTap));
    // The name goes on the clickable widget that is returned, not on the box inside it, so a
    // lookup by name finds the part that reacts to the tap.
    control->setObjectName(name);
    return control;
}

}  // namespace MachineExamSections
