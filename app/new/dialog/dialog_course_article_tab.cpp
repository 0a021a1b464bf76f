/*
 * Lists a topic's essays under a header with an order button. Toggling the order rebuilds both the
 * button and the rows from the stored essays, while positions keep referring to the given list,
 * whichever way it is shown. A tap stores the position, closes the dialog and then calls the
 * callback. The list's minimum height follows the viewport, so a short reversed list can rest at
 * the bottom.
 */
#include "new/dialog/dialog_course_article_tab.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/dialog/dialog_util.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "theme/kx_theme.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;

namespace {

QWidget* articleTabRow(const CourseListDataChaptersContentsEssays& essay, bool selected) {
    BoxDecoration look;
    QColor tint = QColor::fromRgba(KXTheme::kAccentColor);
    // The selected row gets the accent colour at 8 percent opacity, so its text in the full accent
    // colour stays readable.
    tint.setAlphaF(0.08);
    look.color = selected ? tint : QColor(Qt::transparent);
    auto* row = new DecoratedBox(look);
    row->setFixedHeight(qRound(setWidth(DialogCourseArticleTab::kRowHeight)));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(qRound(setWidth(16)), 0, qRound(setWidth(16)), 0);
    CustomText::Options titleLook;
    titleLook.color = QColor::fromRgba(selected ? KXTheme::kAccentColor : KXTheme::kBaseTextColor);
    layout->addWidget(new CustomText(essay.title, font_config::bold14(), titleLook), 1,
                      Qt::AlignVCenter);
    CustomText::Options tagLook;
    tagLook.color = QColor::fromRgba(0x80203D40);
    layout->addWidget(new CustomText(essay.tag, font_config::normal11(), tagLook), 0,
                      Qt::AlignVCenter);
    return row;
}

}  // namespace

// currentIndex is only compared with row positions, so a value outside the list, such as -1, marks
// no row.
DialogCourseArticleTab::DialogCourseArticleTab(
    std::vector<CourseListDataChaptersContentsEssays> essays, int currentIndex,
    std::function<void(int)> onSelected, QWidget* parent)
    : QWidget(parent),
      essays_(std::move(essays)),
      onSelected_(std::move(onSelected)),
      selectedIndex_(currentIndex) {
    setObjectName(QStringLiteral("DialogCourseArticleTab"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, qRound(setWidth(12)), 0, 0);
    column->setSpacing(qRound(setWidth(8)));

    auto* header = new QHBoxLayout;
    header->setContentsMargins(qRound(setWidth(16)), 0, qRound(setWidth(16)), 0);
    CustomText::Options titleLook;
    titleLook.color = QColor::fromRgba(KXTheme::kBaseTextColor);
    header->addWidget(new CustomText(QStringLiteral("全部"), font_config::bold16(), titleLook), 1);
    headerRow_ = new QVBoxLayout;
    header->addLayout(headerRow_);
    column->addLayout(header);
    buildOrderButton();

    auto* list = new QWidget;
    list_ = new QVBoxLayout(list);
    list_->setContentsMargins(0, 0, 0, 0);
    list_->setSpacing(0);
    scroll_ = new KXScrollView(list);
    column->addWidget(scroll_, 1);
    // Comes last because buildRows fills list_ and, through fitList, reads scroll_; both must
    // exist by then.
    buildRows();
}

// The icon depends on reversed_, so the button is replaced as a whole on each toggle. On the first
// call there is no old one to remove.
void DialogCourseArticleTab::buildOrderButton() {
    if (order_) {
        headerRow_->removeWidget(order_);
        order_->hide();
        // The toggle runs inside this button's own click, so deletion has to wait until control is
        // back in the event loop; hiding it avoids showing two buttons meanwhile.
        order_->deleteLater();
    }
    auto* face = new QWidget;
    auto* row = new QHBoxLayout(face);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(qRound(setWidth(4)));
    CustomText::Options look;
    look.color = QColor::fromRgba(0xFF5A6E70);
    row->addWidget(new CustomText(QStringLiteral("正序"), font_config::normal13(), look));
    row->addWidget(new ImageItem(reversed_ ? QStringLiteral("assets/image/exam/train_ic_fla.png")
                                           : QStringLiteral("assets/image/exam/train_ic_seq.png"),
                                 setWidth(16), setWidth(16)));
    order_ = onCustomClick(face, [this] { toggleOrder(); });
    order_->setObjectName(QStringLiteral("article_tab_order"));
    headerRow_->addWidget(order_);
}

void DialogCourseArticleTab::toggleOrder() {
    reversed_ = !reversed_;
    buildOrderButton();
    buildRows();
}

// The viewport's height changes with the dialog, so the minimum taken from it is computed again.
void DialogCourseArticleTab::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitList();
}

void DialogCourseArticleTab::fitList() {
    QWidget* list = list_->parentWidget();
    // With a 600 high viewport and three rows of 56, the rows need 168 and the stretch above them
    // takes the other 432. In normal order 0 lifts the minimum, as the rows start at the top
    // anyway.
    list->setMinimumHeight(reversed_ ? scroll_->viewport()->height() : 0);
}

void DialogCourseArticleTab::buildRows() {
    // takeAt hands the layout item to the caller, so it is deleted here. Its widget is a separate
    // object and is deleted later, as a row may still be handling an event.
    while (QLayoutItem* item = list_->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    // Dropped at once, so that rowOf can't return a row that is waiting for deletion.
    rows_.clear();
    const int count = static_cast<int>(essays_.size());
    for (int i = 0; i < count; ++i) {
        QWidget* row = onCustomClick(articleTabRow(essays_[i], i == selectedIndex_), [this, i] {
            // The tapped row isn't repainted here; the new selection shows at the next buildRows.
            selectedIndex_ = i;
            // The close may end this dialog and its rows; keep what runs after it.
            const int position = i;
            const std::function<void(int)> selected = onSelected_;
            DialogUtil::close();
            if (selected) {
                selected(position);
            }
        });
        // Kept in the order of the given list even when reversed, so rowOf(0) is the first essay
        // in both orders.
        rows_.append(row);
    }
    // Reversed, the list runs from the bottom up: the first essay stands at the bottom.
    if (reversed_) {
        // The stretch goes in first and pushes the rows down. Three essays are then added as 2, 1,
        // 0.
        list_->addStretch();
        for (int i = count - 1; i >= 0; --i) {
            list_->addWidget(rows_[i]);
        }
    } else {
        for (QWidget* row : rows_) {
            list_->addWidget(row);
        }
        list_->addStretch();
    }
    fitList();
}
