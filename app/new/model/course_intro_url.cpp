/*
 * Vets the address before touching its query, so a refused one comes back as nullopt with nothing
 * added to it.
 */
#include "new/model/course_intro_url.h"

#include <QUrlQuery>

std::optional<QUrl> courseIntroductionUrl(const QString& detailUrl2, const QString& userId,
                                          const QString& region) {
    QUrl url(detailUrl2.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != u"https" && scheme != u"http") || url.host().isEmpty()) {
        return std::nullopt;
    }
    QUrlQuery query(url);
    // addQueryItem appends, so a userId already present in the address stays and comes before this
    // one.
    query.addQueryItem(QStringLiteral("userId"), userId);
    if (!region.isEmpty()) {
        query.addQueryItem(QStringLiteral("region"), region);
    }
    url.setQuery(query);
    return url;
}
