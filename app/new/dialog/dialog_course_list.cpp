/*
 * Shows a course's contents as numbered rows and closes with the position of the tapped one. The
 * constructor builds the header, the rows and a scroll area just high enough for them, up to a
 * limit. The first time the dialog is shown, an animation drives the scroll bar towards the
 * current row. That step is put off to the event loop, because the target depends on the scroll
 * range, which is known only after layout.
 */
#include "new/dialog/dialog_course_list.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/dialog/dialog_util.h"
#include "lib_base/lottie/lottie_view.h"
#include "lib_base/widgets/image_item.h"
#include "new/dialog/dialog_card_look.h"
#include "theme/kx_theme.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;

namespace {

// Covers the header too, so at most 500 - 52 = 448 design units are left for the rows.
constexpr qreal kCourseListMaxHeight = 500;
constexpr qreal kCourseListHeaderHeight = 52;
// Not scaled: the current row stands this far below the top after the opening scroll.
constexpr int kCourseListLeadIn = 200;

QWidget* courseListRow(int index, const QString& name, bool current) {
    auto* row = new QWidget;
    row->setFixedHeight(qRound(setWidth(DialogCourseList::kRowHeight)));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(qRound(setWidth(16)), 0, qRound(setWidth(16)), 0);
    layout->setSpacing(qRound(setWidth(6)));
    CustomText::Options look;
    look.color = QColor::fromRgba(current ? KXTheme::kAccentColor : KXTheme::kBaseTextColor);
    // Numbers shown start at 1 while positions start at 0: index 0 reads "1" followed by the name.
    layout->addWidget(
        new CustomText(QString::number(index + 1) + u' ' + name, font_config::bold14(), look), 1);
    if (current) {
        layout->addWidget(new LottieView(QStringLiteral("assets/image/animated/rkl_play_tag.json"),
                                         QSizeF(setWidth(20), setWidth(20))));
    }
    return row;
}

}  // namespace

DialogCourseList::DialogCourseList(
    std::vector<GetCourseDataCourseChapterListCourseContents> contents, int currentIndex,
    QWidget* parent)
    : QWidget(parent),
      contents_(std::move(contents)),
      currentIndex_(currentIndex),
      opening_(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("DialogCourseList"));
    QVBoxLayout* column = bottomDialogCardColumn(this);

    auto* header = new QWidget;
    header->setFixedHeight(qRound(setWidth(kCourseListHeaderHeight)));
    auto* headerRow = new QHBoxLayout(header);
    // The wide left margin makes up for the 28 wide close icon and its 12 margin on the right,
    // which keeps the centred title near the middle of the dialog.
    headerRow->setContentsMargins(qRound(setWidth(52)), 0, qRound(setWidth(12)), 0);
    CustomText::Options titleLook;
    titleLook.alignment = Qt::AlignCenter;
    titleLook.color = QColor::fromRgba(KXTheme::kBaseTextColor);
    headerRow->addWidget(new CustomText(QStringLiteral("选课"), font_config::bold16(), titleLook),
                         1, Qt::AlignVCenter);
    close_ = onCustomClick(
        new ImageItem(QStringLiteral("assets/image/normal_exam/list/common_ic_popupclose.png"),
                      setWidth(28), setWidth(28)),
        [] { DialogUtil::close(); });
    headerRow->addWidget(close_);
    column->addWidget(header);

    auto* list = new QWidget;
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    for (int i = 0; i < static_cast<int>(contents_.size()); ++i) {
        QWidget* row = onCustomClick(courseListRow(i, contents_[i].contentName, i == currentIndex_),
                                     [i] { DialogUtil::close(i); });
        rows->addWidget(row);
        rows_.append(row);
    }
    scroll_ = new KXScrollView(list);
    // At 48 per row, 5 rows need 240 and get exactly that, while 10 rows need 480, are held to 448
    // and scroll.
    const qreal listHeight = contents_.size() * setWidth(kRowHeight);
    const qreal maxList = setWidth(kCourseListMaxHeight) - setWidth(kCourseListHeaderHeight);
    scroll_->setFixedHeight(qRound(std::min(listHeight, maxList)));
    column->addWidget(scroll_);

    opening_->setDuration(300);
    opening_->setEasingCurve(QEasingCurve::InOutCubic);
    // The animation only produces numbers; this moves the scroll bar to each of them. Its start
    // and end values are set in showEvent.
    connect(opening_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        scroll_->verticalScrollBar()->setValue(value.toInt());
    });
}

// Gives null for an index outside the list.
QWidget* DialogCourseList::rowAt(int index) const {
    return rows_.value(index);
}

// Unscaled, row 10 starts at 480, so the target is 280. Row 2 starts at 96, which gives -104 and
// is raised to 0. Rows near the end stop at the furthest scroll position.
int DialogCourseList::openingOffset() const {
    const int furthest = scroll_->verticalScrollBar()->maximum();
    const int target = qRound(currentIndex_ * setWidth(kRowHeight)) - kCourseListLeadIn;
    // std::clamp requires its upper bound not to be below the lower one, hence the max with 0.
    return std::clamp(target, 0, std::max(furthest, 0));
}

void DialogCourseList::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A dialog can be hidden and shown again; only the first showing scrolls, so a position the
    // user has chosen is kept.
    if (scrolled_) {
        return;
    }
    scrolled_ = true;
    // After the first frame, once the list has its length.
    QTimer::singleShot(0, this, [this] {
        // A current index outside the list, such as -1, has no row to move to, so the list stays
        // where it is.
        if (currentIndex_ < 0 || currentIndex_ >= static_cast<int>(contents_.size())) {
            return;
        }
        // Both ends are read now rather than in the constructor, where the scroll bar had no range
        // yet. With equal values the list doesn't move.
        opening_->setStartValue(scroll_->verticalScrollBar()->value());
        opening_->setEndValue(openingOffset());
        opening_->start();
    });
}
