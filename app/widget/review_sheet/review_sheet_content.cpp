/*
 * Builds the body of a review sheet and the frame that carries it. Taps reach the derived class
 * through levelTapped, chipTapped and submit, and showLevels and showChips rebuild the controls
 * from the state it passes in. The comment field is handled here alone: each edit is first cut to
 * the limit, then the counter and hint follow. The frame puts the content in a scroll area and has
 * its overlay place it again when the content's layout changes.
 */
#include "widget/review_sheet/review_sheet_content.h"
#include "framework/task_set.h"
#include "theme/scroll_area_look.h"

#include <algorithm>
#include <utility>

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTextCursor>
#include <QVBoxLayout>

#include "config/size_extension.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/route/navigator.h"
#include "lib_base/route/popup_route.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/text_view.h"
#include "lib_base/widgets/wrap_layout.h"
#include "theme/kx_theme.h"

namespace {

using SizeExtension::setWidth;

constexpr QRgb kCommentBackground = 0xFFF5F7F7;
const QString kCloseIcon =
    QStringLiteral("assets/image/normal_exam/test/actionbar_ic_close_black.png");
const QString kSuggestIcon = QStringLiteral("assets/image/video/train_ic_suggest@3x.png");

// Scales the font size itself, so callers pass design units.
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

// Uses radius, border width and padding as they come, unlike reviewText, so callers scale them
// first. The child goes into the box's layout and is owned by the box.
DecoratedBox* reviewBox(QWidget* child, QColor fill, QColor border, qreal borderWidth, qreal radius,
                        QMargins padding) {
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

// For example, number 3 and selected gives common_ic_review3_p.png, not selected
// common_ic_review3_n.png.
QString reviewIcon(int number, bool selected) {
    return QStringLiteral("assets/image/compare_course/review/common_ic_review%1_%2.png")
        .arg(number)
        .arg(selected ? QStringLiteral("p") : QStringLiteral("n"));
}

// Takes the controls out of their layout at once; they go once the tap that rebuilt them ends.
void discard(QList<QWidget*>& controls) {
    for (QWidget* control : std::as_const(controls)) {
        // Deletion waits for the event loop, so without hiding, the old controls could still be
        // drawn beside their replacements.
        control->hide();
        if (QWidget* parent = control->parentWidget(); parent && parent->layout()) {
            parent->layout()->removeWidget(control);
        }
        control->deleteLater();
    }
    // The pointers soon dangle. With the list emptied, neither the accessors nor a second discard
    // can reach them.
    controls.clear();
}

}  // namespace

namespace review_sheet {

std::vector<ReviewLevel> satisfactionLevels() {
    const struct {
        const char* label;
        QStringList remarks;
    } rows[] = {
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
    for (const auto& row : rows) {
        // Both icon paths are stored in the level, so changing the choice only means changing
        // isSelected and showing the levels again.
        levels.push_back({reviewIcon(number, false), reviewIcon(number, true),
                          QString::fromUtf8(row.label), row.remarks, false});
        ++number;
    }
    return levels;
}

// Leaves the level row and the chip area empty and calls none of the pure virtual methods, which
// the derived class cannot answer yet. The derived class fills both areas afterwards with
// showLevels and showChips.
ReviewSheetContent::ReviewSheetContent(TaskSet& tasks, ReviewSheetLook look, QWidget* parent)
    : QWidget(parent), tasks_(tasks), look_(std::move(look)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(setWidth(20), setWidth(16), setWidth(20), setWidth(24));
    column->setSpacing(setWidth(20));

    auto* header = new QWidget;
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    const int closeSize = static_cast<int>(setWidth(24));
    // An empty space as wide as the close icon balances it, so the title is centred on the sheet
    // and not on what the icon leaves over.
    headerRow->addSpacing(closeSize);
    headerRow->addWidget(reviewText(look_.title, 17, QColor::fromRgba(KXTheme::kBaseTextColor), 600,
                                    Qt::AlignHCenter),
                         1);
    closeControl_ = onCustomClick(new ImageItem(kCloseIcon, closeSize, closeSize),
                                  [this] { Route::popIfCurrent(this); });
    headerRow->addWidget(closeControl_, 0, Qt::AlignTop);
    column->addWidget(header);

    levelRow_ = new QWidget;
    new QHBoxLayout(levelRow_);
    levelRow_->layout()->setContentsMargins(0, 0, 0, 0);
    column->addWidget(levelRow_);

    chipArea_ = new QWidget;
    auto* chipLines =
        new WrapLayout(static_cast<int>(setWidth(12)), static_cast<int>(setWidth(12)), chipArea_);
    chipLines->setCentreRuns(look_.centresChips);
    column->addWidget(chipArea_);

    auto* commentBox = new QWidget;
    auto* commentColumn = new QVBoxLayout(commentBox);
    commentColumn->setContentsMargins(setWidth(12), setWidth(12), setWidth(12), setWidth(8));
    hintRow_ = new QWidget;
    auto* hint = new QHBoxLayout(hintRow_);
    hint->setContentsMargins(0, 0, 0, 0);
    const int hintIcon = static_cast<int>(setWidth(16));
    hint->addWidget(new ImageItem(kSuggestIcon, hintIcon, hintIcon));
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
    // The height is measured with a copy of the font at the same pixel size as the style sheet
    // sets. If the two sizes differ, the box no longer shows three lines.
    QFont commentFont = comment_->font();
    commentFont.setPixelSize(commentFontSize);
    // Three lines are shown; a longer comment scrolls inside the box.
    comment_->setFixedHeight(QFontMetrics(commentFont).lineSpacing() * 3 +
                             2 * static_cast<int>(comment_->document()->documentMargin()) + 4);
    // The hint depends on focus as well as on text. Focus changes arrive through this filter, text
    // changes through the signal below.
    comment_->installEventFilter(this);
    // The order matters: the text is cut first, so the counter shows the accepted length. Pasting
    // 120 characters into an empty field gives 100/100, never 120/100.
    connect(comment_, &QPlainTextEdit::textChanged, this, [this] {
        limitComment();
        updateHint();
    });
    commentColumn->addWidget(comment_);
    counter_ = reviewText(QStringLiteral("0/%1").arg(kCommentLimit), 12, KXTheme::ff203d40With50(),
                          400, Qt::AlignRight);
    commentColumn->addWidget(counter_);
    column->addWidget(reviewBox(commentBox, QColor::fromRgba(kCommentBackground), Qt::transparent,
                                0, setWidth(8), QMargins()));

    // The options hold the address of a member of this object. It starts as true, so with the
    // dimmed look the button is disabled until showLevels reports a chosen level.
    CustomClickOptions submitClick;
    if (look_.dimsSubmitWithoutLevel) {
        // Dimmed, it is disabled too.
        submitClick.disabledNotifier = &submitDisabled_;
    }
    submit_ = onCustomClick(
        reviewBox(reviewText(QStringLiteral("提交"), 16, Qt::white, 600, Qt::AlignHCenter),
                  QColor::fromRgba(KXTheme::kAccentColor), Qt::transparent, 0, setWidth(22),
                  QMargins(0, static_cast<int>(setWidth(12)), 0, static_cast<int>(setWidth(12)))),
        [this] { tasks_.start(submit()); }, submitClick);
    if (look_.dimsSubmitWithoutLevel) {
        // A new opacity effect starts at 0.7, and showLevels sets the real value. It also takes
        // the presence of this effect as the sign that dimming is in use.
        submit_->setGraphicsEffect(new QGraphicsOpacityEffect(submit_));
    }
    column->addWidget(submit_);
    // When the scroll area is higher than the content, the extra height gathers here instead of
    // spreading between the parts.
    column->addStretch(1);
}

// Replaces all the cells instead of updating them. It may be called from levelTapped, because
// discard leaves the tapped control alive until the event loop runs again.
void ReviewSheetContent::showLevels(const std::vector<ReviewLevel>& levels) {
    discard(levelControls_);
    // The cast is unchecked and relies on the constructor having given levelRow_ a QHBoxLayout.
    auto* row = static_cast<QHBoxLayout*>(levelRow_->layout());
    const int iconSize = static_cast<int>(setWidth(40));
    bool anySelected = false;
    for (int i = 0; i < static_cast<int>(levels.size()); ++i) {
        const ReviewLevel& level = levels[static_cast<size_t>(i)];
        anySelected = anySelected || level.isSelected;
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
        // Captures the position and not the level, so the handler does not depend on the caller's
        // vector after this call.
        QWidget* control = onCustomClick(cell, [this, i] { levelTapped(i); });
        // Equal stretch shares out the row's width evenly, whatever the length of the labels.
        row->addWidget(control, 1);
        levelControls_.push_back(control);
    }
    // Without the dimmed look there is no effect, the cast gives null and the button stays enabled
    // with no level chosen. With it, opacity and the disabled flag change together: 1.0 and
    // enabled once a level is chosen, else 0.5 and disabled.
    if (auto* dim = qobject_cast<QGraphicsOpacityEffect*>(submit_->graphicsEffect())) {
        dim->setOpacity(anySelected ? 1.0 : 0.5);
        submitDisabled_.set(!anySelected);
    }
}

// `chosen` is a position in `chips`. A value outside the list, such as -1, leaves every chip in
// the plain look.
void ReviewSheetContent::showChips(const QStringList& chips, int chosen) {
    discard(chipControls_);
    // A hidden area takes neither height nor spacing in the column, so the sheet closes up when
    // there are no chips.
    chipArea_->setVisible(!chips.isEmpty());
    const QColor accent = QColor::fromRgba(KXTheme::kAccentColor);
    for (int i = 0; i < chips.size(); ++i) {
        const bool selected = i == chosen;
        auto* chip = reviewBox(
            reviewText(chips[i], 13,
                       selected ? QColor(Qt::white) : QColor::fromRgba(KXTheme::kBaseTextColor)),
            selected ? accent : QColor(Qt::white), selected ? accent : look_.chipBorder,
            selected ? look_.chosenChipBorderWidth : 1.0, setWidth(16),
            QMargins(static_cast<int>(setWidth(14)), static_cast<int>(setWidth(7)),
                     static_cast<int>(setWidth(14)), static_cast<int>(setWidth(7))));
        QWidget* control = onCustomClick(chip, [this, i] { chipTapped(i); });
        chipArea_->layout()->addWidget(control);
        chipControls_.push_back(control);
    }
}

bool ReviewSheetContent::eventFilter(QObject* watched, QEvent* event) {
    // The event type decides, not hasFocus(): gaining focus hides the hint even over an empty
    // field, and losing it brings the hint back only if nothing was typed.
    if (watched == comment_ &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        // The focus has changed by the time the event is filtered only for FocusOut.
        setHintShown(event->type() == QEvent::FocusOut && comment_->toPlainText().isEmpty());
    }
    // The event is only observed. Returning true would keep the text field from handling its own
    // focus change.
    return QWidget::eventFilter(watched, event);
}

// Reports on every call, even when the visibility stays the same. As each edit comes through here,
// hintShownChanged has to cope with repeated equal values.
void ReviewSheetContent::setHintShown(bool shown) {
    hintRow_->setVisible(shown);
    hintShownChanged(shown);
}

void ReviewSheetContent::updateHint() {
    setHintShown(!comment_->hasFocus() && comment_->toPlainText().isEmpty());
    // Changes a copy of the current span, so the counter keeps its style and only the text
    // differs, as in 37/100. The size counts UTF-16 units, so an emoji outside the basic plane
    // counts as two.
    TextSpan span = counter_->span();
    span.text = QStringLiteral("%1/%2").arg(comment_->toPlainText().size()).arg(kCommentLimit);
    counter_->setSpan(std::move(span));
}

// Runs after each edit, when the field already holds the new text, and so has to undo the excess.
// Typing a character at position 40 of a full comment gives 101 characters with the cursor at 41:
// the old text returns and the cursor goes to 41 - 1 = 40. Pasting 20 characters into a comment of
// 90 gives 110, of which the first 100 stay, with the cursor at the end.
void ReviewSheetContent::limitComment() {
    const QString text = comment_->toPlainText();
    if (text.size() <= kCommentLimit) {
        acceptedComment_ = text;
        return;
    }
    // A full comment takes nothing more, wherever the typing happens; a paste into a shorter one
    // keeps what fits.
    const bool wasFull = acceptedComment_.size() == kCommentLimit;
    const int cursorAt = wasFull
                             ? comment_->textCursor().position() - int(text.size() - kCommentLimit)
                             : kCommentLimit;
    // setPlainText emits textChanged, which would enter this method again from within. The handler
    // that called it still runs updateHint afterwards, so the counter misses nothing.
    const QSignalBlocker quiet(comment_);
    comment_->setPlainText(wasFull ? acceptedComment_ : text.left(kCommentLimit));
    // Read back from the field, so the length tested by wasFull next time is that of the text
    // really held.
    acceptedComment_ = comment_->toPlainText();
    // setPlainText moves the cursor to the start, so the position worked out above is restored,
    // clamped because a position outside the document is refused.
    QTextCursor cursor = comment_->textCursor();
    cursor.setPosition(std::clamp(cursorAt, 0, int(acceptedComment_.size())));
    comment_->setTextCursor(cursor);
}

ReviewSheetFrame::ReviewSheetFrame(ReviewSheetContent* content, bool enableDrag, qreal cornerRadius,
                                   QWidget* parent)
    : SheetFrame(enableDrag, parent), content_(content), cornerRadius_(cornerRadius) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    // The content takes the viewport's width, so its text and chips wrap to the sheet and need no
    // sideways scrolling.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The white shape with round corners is painted by the frame itself. An opaque scroll area
    // would cover those corners.
    makeScrollAreaSeeThrough(*scroll);
    // The scroll area takes ownership of the content, so content_ is a plain pointer that must not
    // be deleted separately.
    scroll->setWidget(content_);
    layout->addWidget(scroll);
    content_->installEventFilter(this);
}

// The width is the parent's and the height follows from it: under a parent 390 wide this is 390 by
// the content's height at 390. Without a parent the content's own preferred width is used.
QSize ReviewSheetFrame::sizeHint() const {
    const int width = parentWidget() ? parentWidget()->width() : content_->sizeHint().width();
    return {width, content_->heightForWidth(width)};
}

bool ReviewSheetFrame::eventFilter(QObject* watched, QEvent* event) {
    // The chips and the hint change the content's height: the sheet grows or shrinks with it.
    if (watched == content_ && event->type() == QEvent::LayoutRequest) {
        // With a parent of another type, or none, the cast gives null and nothing is placed again.
        if (auto* overlay = qobject_cast<RouteOverlay*>(parentWidget())) {
            overlay->place();
        }
    }
    return SheetFrame::eventFilter(watched, event);
}

void ReviewSheetFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The radius is kept in design units and scaled here. Only the path is filled, so the area
    // outside the round corners stays unpainted.
    painter.fillPath(sheetTopRoundedPath(rect(), setWidth(cornerRadius_)), Qt::white);
}

}  // namespace review_sheet
