/*
 * Shows one advice text in a box and can fill it from an asynchronous lookup. lookUp puts up an
 * interim text and hands a coroutine to the task set; the answer is shown only if the widget still
 * exists and no newer lookup has begun. setText doesn't take a new generation, so a lookup already
 * running can still replace a text that was set directly.
 */
#include "widget/bottom_sheet/train_tips_area.h"

#include <utility>

#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "framework/task_set.h"
#include "lib_base/widgets/decorated_box.h"
#include "widget/bottom_sheet/train_setup_look.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;
using namespace train_setup_look;

TrainTipsArea::TrainTipsArea(TaskSet& tasks, QWidget* parent)
    : QWidget(parent), tasks_(tasks), layout_(new QVBoxLayout(this)) {
    layout_->setContentsMargins(0, 0, 0, 0);
    hide();
}

void TrainTipsArea::setText(const QString& text) {
    text_ = text;
    // Deleting at once takes the old box out of the layout before a new one goes in, and the
    // QPointer then clears itself. On the first call it is null, and deleting null does nothing.
    delete box_.data();
    setVisible(!text.isEmpty());
    if (text.isEmpty()) {
        return;
    }
    BoxDecoration look;
    look.color = QColor::fromRgba(0xFFF6F9FB);
    look.borderRadius = BorderRadius::circular(setWidth(12));
    auto* box = new DecoratedBox(look);
    auto* line = new QVBoxLayout(box);
    line->setContentsMargins(setWidthPx(12), setWidthPx(10), setWidthPx(12), setWidthPx(10));
    CustomText::Options textLook;
    textLook.color = kSetupInkThreeQuarters;
    textLook.softWrap = true;
    line->addWidget(new CustomText(text, font_config::normal13(), textLook));
    box_ = box;
    layout_->setContentsMargins(setWidthPx(16), setWidthPx(10), setWidthPx(16), setWidthPx(19));
    layout_->addWidget(box);
}

void TrainTipsArea::lookUp(Lookup lookup, const QString& meanwhile, const QString& whenEmpty) {
    const int64_t generation = ++generation_;
    // The interim text goes in before lookup() is called, so it can't cover an answer that is
    // ready at once.
    setText(meanwhile);
    tasks_.start(awaitLookup(QPointer<TrainTipsArea>(this), generation, lookup(), whenEmpty));
}

// Static, with a QPointer and its own copies of the arguments, because the coroutine can outlive
// the widget. After the wait the pointer has to be tested before generation_ is read through it.
QCoro::Task<void> TrainTipsArea::awaitLookup(QPointer<TrainTipsArea> area, int64_t generation,
                                             QCoro::Task<QString> lookup, QString whenEmpty) {
    const QString text = co_await std::move(lookup);
    if (!area || area->generation_ != generation) {
        co_return;
    }
    area->setText(text.isEmpty() ? whenEmpty : text);
}
