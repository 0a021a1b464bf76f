#pragma once

#include <QByteArray>
#include <QString>

#include "common/manager/wx_manager.h"

class JsonMap;
class TaskSet;

// A web page of the invitation programme as it goes to WeChat.
struct InviteShareContent {
    QString title;
    QString description;
    QString thumbnailAsset;  // "assets/image/...", sent as PNG bytes
    QString webPage;
};

// `shareUrl` exactly as given, then "?userId=" and the encoded user id.
QString inviteLandingAddress(const QString& shareUrl, const QString& userId);

// The invitation letter on the maker's web site: userId, userName and avatarUrl, in this order,
// each value percent-encoded.
QString inviteLetterAddress(const QString& userId, const QString& userName,
                            const QString& avatarUrl);

// The landing page's title, subtitle and address from the remote "shareInvitationParam"; a key
// the remote map lacks takes its built-in default, so a partial map still shares a working page.
InviteShareContent inviteLandingContent(const JsonMap& shareInvitationParam, const QString& userId);

// The asset drawn as a PNG for a share's thumbnail; empty when it cannot be drawn.
QByteArray inviteThumbnailBytes(const QString& assetPath);

// Hands the share to WeChat without waiting for it. Its outcome (WeChat missing on the desktop,
// a refusal) is only logged: the page shows nothing of it.
void startInviteShare(TaskSet& tasks, InviteShareContent content, WxScene scene);
