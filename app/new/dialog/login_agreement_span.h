#pragma once

#include <QString>

#include "lib_base/widgets/text_span.h"

// "已阅读并同意", the terms of the one-tap service when they have a name, "《隐私政策》", "和",
// "《用户注册协议》" and "。": the links in `link`, each opening its page; the terms only when
// their address is a web address.
TextSpan loginAgreementSpan(const TextStyle& text, const TextStyle& link,
                            const QString& privacyName, const QString& privacyUrl);
