/*
 * Stacks a loading animation above a caption and centres the pair in whatever space the widget
 * gets.
 */
#include "page/exam/machine_exam/real_mode_exam/widget/real_mode_exam_finish_loading.h"

#include <QVBoxLayout>

#include "config/font_config.h"
#include "lib_base/widgets/base_loading_animation.h"
#include "widget/text/custom_text.h"

const QStringList& RealModeExamFinishLoading::frames() {
    // Built once on the first call and kept for the program's life, so the returned reference
    // stays valid.
    static const QStringList kFrames{QStringLiteral("assets/image/loading/loading1@2x.png"),
                                     QStringLiteral("assets/image/loading/loading2@2x.png"),
                                     QStringLiteral("assets/image/loading/loading3@2x.png")};
    return kFrames;
}

RealModeExamFinishLoading::RealModeExamFinishLoading(QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // This stretch and the equal one at the end share the spare height: with 100 spare pixels, 50
    // go above the pair and 50 below.
    column->addStretch(1);
    BaseLoadingAnimation::Options look;
    look.width = 46;
    look.height = 17;
    animation_ = new BaseLoadingAnimation(frames(), look);
    column->addWidget(animation_, 0, Qt::AlignHCenter);
    column->addWidget(new CustomText(QStringLiteral("判分中…"),
                                     font_config::textStyle(font_config::kNormalWeight, 14),
                                     QColor::fromRgba(0xFF203D40)),
                      0, Qt::AlignHCenter);
    column->addStretch(1);
}
