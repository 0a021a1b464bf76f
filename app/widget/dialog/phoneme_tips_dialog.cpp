#include "widget/dialog/phoneme_tips_dialog.h"

#include "config/font_config.h"
#include "entity/phoneme_tips_model.h"
#include "lib_base/dialog/base_dialog.h"
#include "widget/text/custom_text.h"

namespace {

BaseDialogDesktopOptions phonemeTipsOptions(const PhonemeTipsModel& tip) {
    BaseDialogDesktopOptions options;
    options.title = tip.title;
    return options;
}

QWidget* phonemeTipsBody(const PhonemeTipsModel& tip) {
    CustomText::Options text;
    text.softWrap = true;
    text.ellipsis = false;
    return new CustomText(tip.content, font_config::normal14(), text);
}

}  // namespace

PhonemeTipsDialog::PhonemeTipsDialog(const QString& term, QWidget* parent)
    : BaseDialogDesktopBuilder(phonemeTipsBody(PhonemeTipsModel::getPhonemeModel(term)),
                               phonemeTipsOptions(PhonemeTipsModel::getPhonemeModel(term)),
                               parent) {}

void showPhonemeTipsDialog(const QString& term) {
    DialogOptions options;
    options.clickMaskDismiss = true;
    showDialogKX(new PhonemeTipsDialog(term), std::move(options));
}
