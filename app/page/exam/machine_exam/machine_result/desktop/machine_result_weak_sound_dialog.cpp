/*
 * Builds the weak-sound panel and opens it as a dialog. The constructor creates the white card,
 * the title, the videos and the close button, while resizeEvent gives all but the card their
 * places. Opening and closing are tied by one tag: the dialog is shown under it and the button
 * dismisses by it, so both must use the same constant.
 */
#include "page/exam/machine_exam/machine_result/desktop/machine_result_weak_sound_dialog.h"

#include <algorithm>
#include <utility>

#include "config/size_extension.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/dialog/base_dialog.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "page/exam/machine_exam/machine_result/desktop/machine_exam_weakness_word_desktop.h"
#include "widget/text/custom_text.h"
#include "widget/text/machine_result_text.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;
namespace mrt = machine_result_text;

namespace {

constexpr qreal kWeakSoundPanelWidth = 290;
constexpr qreal kWeakSoundPanelHeight = 515;
constexpr qreal kWeakSoundVideosTop = 25;
constexpr qreal kWeakSoundCloseSize = 37;

}  // namespace

WeakSoundDialogPanel::WeakSoundDialogPanel(SpUtil& preferences, QStringList letters,
                                           MediaEnvironment environment, QWidget* parent)
    : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    // The panel is still hidden here, so Qt holds the resize event back until it is shown, by when
    // the children that resizeEvent places exist.
    setFixedSize(setWidthPx(kWeakSoundPanelWidth), setWidthPx(kWeakSoundPanelHeight));
    BoxDecoration look;
    look.color = Qt::white;
    look.borderRadius = BorderRadius::circular(setWidth(3));
    auto* card = new DecoratedBox(look, this);
    card->setGeometry(rect());
    card->lower();

    title_ = mrt::text(QStringLiteral("薄弱发音"), 13, mrt::dark(), {.weight = 500});
    title_->setParent(this);
    videos_ = new MachineExamWeaknessWordDesktop(preferences, std::move(letters),
                                                 std::move(environment), this);
    videos_->setFixedSize(setWidthPx(MachineExamWeaknessWordDesktop::kVideoWidth),
                          setWidthPx(MachineExamWeaknessWordDesktop::kVideoHeight));
    auto* icon = new ImageItem(QStringLiteral("assets/image/dialog/common_ic_popupclose.png"),
                               setWidth(kWeakSoundCloseSize), setWidth(kWeakSoundCloseSize));
    closeButton_ = ActionX::onClick(
        icon, [] { dismissDialog(machine_result_desktop_sections::kWeakSoundDialogTag); });
    closeButton_->setParent(this);
}

void WeakSoundDialogPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const QSize titleSize = title_->sizeHint();
    const int closeSide = setWidthPx(kWeakSoundCloseSize);
    const int band = setWidthPx(kWeakSoundVideosTop);
    // The title is centred in the band above the videos. In a band of 25 a title 17 high starts at
    // 4; one taller than the band starts at 0 instead of above the panel.
    title_->setGeometry((width() - titleSize.width()) / 2,
                        std::max(0, (band - titleSize.height()) / 2), titleSize.width(),
                        titleSize.height());
    closeButton_->setGeometry(width() - closeSide, 0, closeSide, closeSide);
    videos_->move((width() - videos_->width()) / 2, setWidthPx(kWeakSoundVideosTop));
    // The button's side of 37 reaches 12 below the point where the videos start, so it is raised
    // to stay clickable wherever the two overlap.
    closeButton_->raise();
}

namespace machine_result_desktop_sections {

void showWeakSoundDialog(SpUtil& preferences, QStringList letters, MediaEnvironment environment) {
    DialogOptions options;
    options.tag = kWeakSoundDialogTag;
    showDialogKX(new WeakSoundDialogPanel(preferences, std::move(letters), std::move(environment)),
                 std::move(options));
}

}  // namespace machine_result_desktop_sections
