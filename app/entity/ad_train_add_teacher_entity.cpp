/*
 * Derives the offer's visibility, texts and button request from optional fields, where an unset
 * field compares as unequal to any number.
 */
#include "entity/ad_train_add_teacher_entity.h"

#include <algorithm>

#include <QUrlQuery>

namespace {

// The empty check is needed because all_of is true for an empty range. The comparison admits only
// ASCII digits, which is narrower than QChar::isDigit.
bool isConsultChatAccount(const QString& account) {
    return !account.isEmpty() && std::all_of(account.begin(), account.end(),
                                             [](QChar c) { return c >= u'0' && c <= u'9'; });
}

}  // namespace

bool AdTrainAddTeacherEntity::offersConsultation(int64_t wrongExtent) const {
    // The link starts at the fourth miss: 3 gives false, 4 gives true.
    return show == 1 && wrongExtent > 3;
}

QString AdTrainAddTeacherEntity::sheetTitle() const {
    // Only an absent title gets the default; an empty one is shown as it is.
    return title.value_or(QStringLiteral("扫码添加咨询"));
}

bool AdTrainAddTeacherEntity::showsAccountLine() const {
    return type1 != 3 && txt1 && !txt1->isEmpty();
}

QString AdTrainAddTeacherEntity::buttonLabel() const {
    // An unset or unknown type also gets the WeChat label, though schemeRequest returns nothing
    // for it.
    return type1 == 1 ? QStringLiteral("跳转去QQ") : QStringLiteral("跳转去微信");
}

std::optional<AdTrainAddTeacherEntity::SchemeRequest> AdTrainAddTeacherEntity::schemeRequest()
    const {
    if (!type1 || !txt1) {
        return std::nullopt;
    }
    // The account only has to be present here; its text is not checked, and the address stays
    // empty.
    if (*type1 == 2 || *type1 == 3) {
        return SchemeRequest{QStringLiteral("openWeChat"), {}};
    }
    if (*type1 != 1 || !isConsultChatAccount(*txt1)) {
        return std::nullopt;
    }
    QUrl url(QStringLiteral("mqqapi://im/chat"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("chat_type"), QStringLiteral("wpa"));
    query.addQueryItem(QStringLiteral("uin"), *txt1);
    url.setQuery(query);
    return SchemeRequest{QStringLiteral("openScheme"), url};
}
