/*
 * Shows a picture hint at most once per stored preference and closes it when a press on it is
 * released. showOnce() reads and sets the flag; the two mouse handlers share pressed_.
 */
#include "new/dialog/dialog_video_sliding_prompt.h"

#include <utility>

#include <QMouseEvent>
#include <QVBoxLayout>

#include "config/size_extension.h"
#include "lib_base/dialog/dialog_util.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "lib_base/widgets/image_item.h"

DialogVideoSlidingPrompt::DialogVideoSlidingPrompt(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("DialogVideoSlidingPrompt"));
    auto* column = new QVBoxLayout(this);
    column->addWidget(new ImageItem(QStringLiteral("assets/image/rkl/essayerror_intro_slide.png"),
                                    SizeExtension::setWidth(72), SizeExtension::setWidth(120)),
                      0, Qt::AlignCenter);
}

bool DialogVideoSlidingPrompt::showOnce(SpUtil& preferences) {
    if (preferences.getBool(PreferenceKeys::videoSlidingPrompt)) {
        return false;
    }
    // Stored before the dialog opens, so the hint does not return even if the program ends while
    // it is showing.
    preferences.putBool(PreferenceKeys::videoSlidingPrompt, true);
    DialogUtil::showDialogWidget(new DialogVideoSlidingPrompt, false);
    return true;
}

void DialogVideoSlidingPrompt::mousePressEvent(QMouseEvent*) {
    pressed_ = true;
}

// A tap and the end of a drag both finish with the release.
void DialogVideoSlidingPrompt::mouseReleaseEvent(QMouseEvent*) {
    // Reading and clearing the flag in one step lets one press close only one dialog; a release
    // without a press closes nothing.
    if (std::exchange(pressed_, false)) {
        DialogUtil::close();
    }
}
