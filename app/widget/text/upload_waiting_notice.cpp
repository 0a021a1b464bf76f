/*
 * Builds the notice as a new size 12 text, passing no parent.
 */
#include "widget/text/upload_waiting_notice.h"

#include "config/font_config.h"
#include "widget/text/custom_text.h"

QWidget* uploadWaitingNotice(QRgb color) {
    return CustomText::styled(QStringLiteral("已保存，待上传"), font_config::kNormalWeight, 12,
                              color);
}
