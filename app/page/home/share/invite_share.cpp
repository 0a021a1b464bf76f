/*
 * Builds the invitation addresses and sends the landing page to WeChat. inviteLandingContent()
 * merges remote and built-in texts and appends the user id; startInviteShare() takes the finished
 * content and runs the share as a coroutine in the caller's task set. That coroutine draws the
 * thumbnail, awaits the answer and logs it, so nothing returns to the caller.
 */
#include "page/home/share/invite_share.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

#include "entity/online_param_defaults.h"
#include "framework/task_set.h"
#include "generated/json/base/json_value.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/vector_picture.h"
#include "service/online_args/online_param_util.h"
#include "utils/clog.h"
#include "widget/web_view/web_view_utils.h"

namespace {

constexpr int kThumbnailSide = 120;

// A value of the parameter map as text: texts as they are, anything else in its JSON form.
QString paramText(const nlohmann::ordered_json& value) {
    return value.is_string() ? QString::fromStdString(value.get<std::string>())
                             : QString::fromStdString(value.dump());
}

// A remote null counts as missing and takes the default; an empty remote text counts as given and
// is used. A key that the defaults lack too gives an empty text.
QString paramOrDefault(const nlohmann::ordered_json& param, const nlohmann::ordered_json& fallback,
                       const char* key) {
    if (param.is_object()) {
        const auto found = param.find(key);
        if (found != param.end() && !found->is_null()) {
            return paramText(*found);
        }
    }
    return paramText(fallback.value(key, nlohmann::ordered_json("")));
}

// A value percent-encoded in full; an empty one still gives "key=".
QString encodedValue(const QString& value) {
    // Encoding beforehand keeps a value from splitting the query: "a&b" goes in as "a%26b" and
    // stays one value.
    const QString encoded = QString::fromUtf8(QUrl::toPercentEncoding(value));
    // QUrlQuery writes a null value as a bare "key", so null is replaced by an empty, non-null
    // text.
    return encoded.isNull() ? QStringLiteral("") : encoded;
}

// Takes the content by value, so the coroutine frame owns it across the wait. A QCoro task runs at
// once up to its first suspension, so the thumbnail is drawn during the call that starts the
// share.
QCoro::Task<void> shareInvitePage(InviteShareContent content, WxScene scene) {
    try {
        auto pending = WxManager::instance().shareLnWeb(
            std::move(content.description), inviteThumbnailBytes(content.thumbnailAsset),
            std::move(content.title), std::move(content.webPage),
            scene == WxScene::session ? 0 : 1);
        const bool accepted = co_await std::move(pending);
        clog(QStringLiteral("invite share accepted: ") + (accepted ? "true" : "false"));
    } catch (const std::exception& error) {
        clog(QStringLiteral("invite share failed: ") + QString::fromUtf8(error.what()));
    }
}

}  // namespace

QString inviteLandingAddress(const QString& shareUrl, const QString& userId) {
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("userId"), encodedValue(userId));
    return shareUrl + QLatin1Char('?') + query.toString(QUrl::FullyEncoded);
}

QString inviteLetterAddress(const QString& userId, const QString& userName,
                            const QString& avatarUrl) {
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("userId"), encodedValue(userId));
    query.addQueryItem(QStringLiteral("userName"), encodedValue(userName));
    query.addQueryItem(QStringLiteral("avatarUrl"), encodedValue(avatarUrl));
    return WebViewUtils::makerWebPage(QStringLiteral("/h5/zelTestShare/share.html")) +
           QLatin1Char('?') + query.toString(QUrl::FullyEncoded);
}

InviteShareContent inviteLandingContent(const JsonMap& shareInvitationParam,
                                        const QString& userId) {
    // The defaults are built afresh for each call, from the hosts in force at that moment.
    const nlohmann::ordered_json fallback =
        online_param_defaults::shareInvitation(onlineParamHosts());
    const nlohmann::ordered_json& param = shareInvitationParam.json();
    InviteShareContent content;
    content.title = paramOrDefault(param, fallback, "shareTitle");
    content.description = paramOrDefault(param, fallback, "shareSubTitle");
    content.thumbnailAsset = QStringLiteral("assets/image/share/sharetimeh5_img_wechat@2x.png");
    content.webPage = inviteLandingAddress(paramOrDefault(param, fallback, "shareUrl"), userId);
    return content;
}

QByteArray inviteThumbnailBytes(const QString& assetPath) {
    VectorPicture vector = VectorPicture::fromFile(assetResourcePath(assetPath));
    if (!vector.isValid()) {
        clog(QStringLiteral("invite share thumbnail missing: ") + assetPath);
        return {};
    }
    // A new QImage holds undefined pixels, so the fill must precede the drawing; white also shows
    // through transparent parts. With the aspect ratio kept, a 240 x 120 picture is drawn 120 x 60
    // and the rest stays white.
    QImage picture(kThumbnailSide, kThumbnailSide, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    {
        // The inner scope ends the painter before the image is saved.
        QPainter painter(&picture);
        vector.setAspectRatioMode(Qt::KeepAspectRatio);
        vector.render(&painter, QRectF(picture.rect()));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

void startInviteShare(TaskSet& tasks, InviteShareContent content, WxScene scene) {
    tasks.start(shareInvitePage(std::move(content), scene));
}
