/*
 * Paints the white rounded panel of the desktop chapter practice and builds the widgets stacked in
 * its column. The panel holds a column that fills it and at most one bar laid over that column;
 * both setBar and a resize end in placeBar, which keeps the bar at its distance from the edges.
 * The section functions hold no state: they turn plain values into new widgets and report taps
 * through the callbacks they were given. A tap therefore changes nothing in a built section by
 * itself, and a new tab or switch state needs the section built again with new arguments.
 */
#include "page/windows/exam/widget/chapter_practice_desk_sections.h"

#include <utility>

#include <QHBoxLayout>
#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/extension/frame_separate_widget.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "page/exam/machine_exam/machine_exam_sections.h"
#include "widget/text/article_widget.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

constexpr QRgb kDeskPracticeText = 0xFF203D40;
// The text colour at alpha 0x80, 128 of 255, so about half strength. QColor::fromRgba keeps such
// an alpha, while the QColor(QRgb) constructor ignores it.
constexpr QRgb kDeskPracticeFaint = 0x80203D40;
constexpr QRgb kDeskPracticeAccent = 0xFF2BC5D6;
constexpr QRgb kDeskPracticeBorder = 0xFFE5EBEC;
constexpr QRgb kDeskPracticeStrip = 0xFFF5F7F8;
constexpr QRgb kDeskPracticeOrange = 0xFFFFA501;
constexpr QRgb kDeskPracticeRed = 0xFFFF5259;
// The bar's distance from the panel's sides and bottom, in design units.
constexpr qreal kDeskPracticeBarSide = 67;
constexpr qreal kDeskPracticeBarBottom = 70;

// Stacks the label over a short underline and makes the whole cell clickable. The selected state
// is fixed when the tab is built.
QWidget* deskPracticeTab(const QString& label, WrongTabIndex index, bool selected,
                         const std::function<void(WrongTabIndex)>& onTab) {
    auto* cell = new QWidget();
    auto* column = new QVBoxLayout(cell);
    column->setContentsMargins(0, setWidthPx(10), 0, 0);
    column->setSpacing(setWidthPx(6));
    column->addWidget(CustomText::styled(label, font_config::kMediumWeight, 14,
                                         selected ? kDeskPracticeText : kDeskPracticeFaint),
                      0, Qt::AlignHCenter);
    BoxDecoration bar;
    // An unselected tab keeps an underline of the same size, only transparent, so both labels stay
    // at the same height.
    bar.color = selected ? QColor::fromRgba(kDeskPracticeAccent) : QColor(Qt::transparent);
    bar.borderRadius = BorderRadius::circular(1);
    auto* underline = new DecoratedBox(bar);
    underline->setFixedSize(setWidthPx(24), setWidthPx(2));
    column->addWidget(underline, 0, Qt::AlignHCenter);
    // The callback is captured by copy, because the reference ends with this call while the click
    // comes later. An empty function makes the tap do nothing.
    QWidget* control = onCustomClick(cell, [onTab, index] {
        if (onTab) {
            onTab(index);
        }
    });
    control->setObjectName(index == WrongTabIndex::others ? QStringLiteral("othersWrongTab")
                                                          : QStringLiteral("mineWrongTab"));
    return control;
}

}  // namespace

// Needs a non-null column, which is used at once. The panel becomes its Qt parent and so deletes
// it; no layout manages it, and its geometry comes from resizeEvent.
ChapterPracticeDeskPanel::ChapterPracticeDeskPanel(QWidget* column, QWidget* parent)
    : QWidget(parent), column_(column) {
    setObjectName(QStringLiteral("chapterPracticeDeskPanel"));
    column_->setParent(this);
}

// Needs a non-null bar and takes ownership of it through the parent link. The stored pointer is a
// QPointer, so it turns null by itself if the bar is destroyed elsewhere, and placeBar then does
// nothing.
void ChapterPracticeDeskPanel::setBar(QWidget* bar) {
    if (bar_) {
        // Hidden at once because deleteLater waits for the event loop; without this the old and
        // new bars would be drawn over each other until then. The delay also lets a click handler
        // inside the old bar finish before its widget is destroyed.
        bar_->hide();
        bar_->deleteLater();
    }
    bar_ = bar;
    bar_->setParent(this);
    // A child added to a parent that is already on screen stays hidden until it is shown
    // explicitly.
    bar_->show();
    placeBar();
}

void ChapterPracticeDeskPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The column takes the full area, including the part under the bar, so content that must stay
    // readable at its end needs its own room there.
    column_->setGeometry(rect());
    placeBar();
}

void ChapterPracticeDeskPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Without a pen the fill gets no outline. The area outside the rounded corners is left
    // unpainted, so whatever lies behind the panel shows there.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    const qreal radius = setWidth(8);
    painter.drawRoundedRect(QRectF(rect()), radius, radius);
}

// Places the bar from the bottom up, using its size hint for the height. At a scale of 1, a panel
// of 1000 by 800 and a hint height of 60 give x 67, y 800 - 70 - 60 = 670 and width 1000 - 134 =
// 866. A hint that changes later takes effect at the next resize or setBar.
void ChapterPracticeDeskPanel::placeBar() {
    if (!bar_) {
        return;
    }
    const int side = setWidthPx(kDeskPracticeBarSide);
    const int height = bar_->sizeHint().height();
    // The lower limit of 0 keeps the width from going negative when the panel is narrower than
    // both side gaps together.
    bar_->setGeometry(side, this->height() - setWidthPx(kDeskPracticeBarBottom) - height,
                      qMax(0, width() - 2 * side), height);
    // The column is a sibling covering the same area, so the bar has to be on top to be seen and
    // clicked.
    bar_->raise();
}

namespace ChapterPracticeDeskSections {

QWidget* examTitle(const QString& heading) {
    auto* title = new QWidget();
    auto* row = new QHBoxLayout(title);
    row->setContentsMargins(0, setWidthPx(12), 0, setWidthPx(12));
    row->addWidget(CustomText::styled(heading, font_config::kMediumWeight, 14, kDeskPracticeText));
    row->addStretch(1);
    return title;
}

QWidget* topInfo(int testCount, WrongTabIndex selected, std::function<void(WrongTabIndex)> onTab) {
    auto* box = new QWidget();
    box->setObjectName(QStringLiteral("frequentErrorTabs"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(setWidthPx(10));
    auto* legend = new QHBoxLayout();
    legend->setSpacing(setWidthPx(51));
    legend->addStretch(1);
    // A count of 3 gives two tabs, a divider and both legend dots. A count of 0 gives the red dot
    // alone, and then the selected tab and the callback are not used.
    if (testCount > 0) {
        auto* tabs = new QHBoxLayout();
        tabs->setSpacing(0);
        tabs->addWidget(deskPracticeTab(QStringLiteral("普友常错"), WrongTabIndex::others,
                                        selected == WrongTabIndex::others, onTab),
                        1);
        tabs->addWidget(deskPracticeTab(QStringLiteral("我的常错"), WrongTabIndex::mine,
                                        selected == WrongTabIndex::mine, onTab),
                        1);
        column->addLayout(tabs);
        BoxDecoration line;
        line.color = QColor::fromRgba(kDeskPracticeBorder);
        auto* divider = new DecoratedBox(line);
        divider->setFixedHeight(1);
        column->addWidget(divider);
        legend->addWidget(legendDot(kDeskPracticeOrange, QStringLiteral("橘色字为不准")));
        legend->addWidget(legendDot(kDeskPracticeRed, QStringLiteral("红色字为读错")));
    } else {
        legend->addWidget(legendDot(kDeskPracticeRed, QStringLiteral("普友常错的")));
    }
    legend->addStretch(1);
    column->addLayout(legend);
    return box;
}

QWidget* partGrid(const std::vector<LineContentEntity>& lines, int crossAxisCount,
                  const QString& sheetTitle, bool showFrequentWrong, WrongTabIndex tab,
                  const QString& name) {
    // This check must come before front(), which is undefined on an empty vector. Callers have to
    // expect a null result and skip the part.
    if (lines.empty()) {
        return nullptr;
    }
    ArticleWidget::Options grid;
    grid.lineContentEntity = lines;
    // The pins come from the first line only, while all lines go in as content.
    grid.wordPins = lines.front().wordList;
    grid.bottomSheetTitle = sheetTitle;
    grid.isWordWord = true;
    grid.isShowBorder = true;
    grid.crossAxisCount = crossAxisCount;
    grid.follow = false;
    // At most one of these two flags is true: with the switch on and the tab on mine, only
    // showMineWrong is set; with the switch off, neither is, whatever the tab.
    grid.showUserWrong = showFrequentWrong && tab == WrongTabIndex::others;
    grid.showMineWrong = showFrequentWrong && tab == WrongTabIndex::mine;
    // The options move into the lambda because it may run after this function has returned, when
    // its parameters are gone.
    FrameSeparateWidget* holder = FrameSeparateExtension::frameSeparate(
        [grid = std::move(grid)]() -> QWidget* { return new ArticleWidget(grid); });
    // The name sits on the holder, so the grid can be found by name even before its ArticleWidget
    // exists.
    holder->setObjectName(name);
    return holder;
}

QWidget* passageNote() {
    BoxDecoration strip;
    strip.color = QColor::fromRgba(kDeskPracticeStrip);
    auto* note = new DecoratedBox(strip);
    note->setObjectName(QStringLiteral("passageNote"));
    auto* row = new QHBoxLayout(note);
    row->setContentsMargins(setWidthPx(16), setWidthPx(6), setWidthPx(16), setWidthPx(6));
    // Shrunk to the strip's line rather than wrapped.
    row->addWidget(CustomText::styled(
        QStringLiteral("文字按考纲仅显示前400个音节，示范音频会播放结尾完整句子。"),
        font_config::kNormalWeight, 11, 0xFF8E9A9C));
    return note;
}

QWidget* passage(const ArticleParagraphs& paragraphs) {
    auto* column = new QWidget();
    column->setObjectName(QStringLiteral("practicePassage"));
    auto* lines = new QVBoxLayout(column);
    lines->setContentsMargins(0, 0, 0, 0);
    for (const ArticleParagraph& paragraph : paragraphs) {
        // A fresh set of options for each paragraph, since the last one was moved into its own
        // deferred builder.
        ArticleWidget::Options text;
        text.lineContentEntity = paragraph;
        text.isShowPy = true;
        text.follow = false;
        text.isOnlyShowSentence = true;
        text.isWordWord = false;
        lines->addWidget(FrameSeparateExtension::frameSeparate(
            [text = std::move(text)]() -> QWidget* { return new ArticleWidget(text); }));
    }
    return MachineExamSections::bordered(column);
}

QWidget* speechExam(const QStringList& topics) {
    auto* column = new QWidget();
    column->setObjectName(QStringLiteral("topicBox"));
    auto* lines = new QVBoxLayout(column);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(setWidthPx(15));
    for (const QString& topic : topics) {
        lines->addWidget(
            CustomText::styled(topic, font_config::kNormalWeight, 14, kDeskPracticeText));
    }
    return MachineExamSections::bordered(column);
}

QWidget* frequentWrongSwitch(bool on, std::function<void()> onTap) {
    auto* holder = new QWidget();
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(setWidthPx(6));
    auto* icon =
        new ImageItem(on ? QStringLiteral("assets/image/windows/common_ic_switchon@2x.png")
                         : QStringLiteral("assets/image/windows/common_ic_switchoff@2x.png"),
                      setWidth(23), setWidth(23));
    // Only the icon is wrapped for clicks; the label beside it has no handler.
    QWidget* control = onCustomClick(icon, std::move(onTap));
    control->setObjectName(QStringLiteral("frequentWrongSwitch"));
    row->addWidget(control, 0, Qt::AlignVCenter);
    row->addWidget(CustomText::styled(QStringLiteral("常错字词"), font_config::kNormalWeight, 14,
                                      kDeskPracticeText),
                   0, Qt::AlignVCenter);
    return holder;
}

}  // namespace ChapterPracticeDeskSections
