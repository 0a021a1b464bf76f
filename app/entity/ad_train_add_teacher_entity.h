#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include <QString>
#include <QUrl>

#include <nlohmann/json_fwd.hpp>

// The teacher-consultation offer of intensive training, from a remote parameter.
struct AdTrainAddTeacherEntity {
    static constexpr std::string_view typeName = "AdTrainAddTeacherEntity";

    std::optional<QString> title;
    std::optional<int64_t> show;
    std::optional<QString> txt;
    std::optional<QString> imgUrl;
    std::optional<QString> txt1;   // the contact account
    std::optional<int64_t> type1;  // 1 the QQ chat, 2 or 3 the WeChat application
    std::optional<QString> txt2;   // label before the account

    // A request to the scheme channel: a method and, for "openScheme", the address.
    struct SchemeRequest {
        QString method;
        QUrl url;
    };

    static AdTrainAddTeacherEntity fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;

    // Whether a word read wrongly this many times in a row gets the "咨询老师" link.
    bool offersConsultation(int64_t wrongExtent) const;
    QString sheetTitle() const;
    // The account line shows unless the channel is 3 or there is no account.
    bool showsAccountLine() const;
    QString buttonLabel() const;
    // What the button asks of the scheme channel; nothing when the offer is incomplete, the
    // channel unknown, or (for the QQ chat) the account is not all digits.
    std::optional<SchemeRequest> schemeRequest() const;
};
