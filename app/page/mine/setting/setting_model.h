#pragma once

#include <optional>

#include <QString>

// The learner's name, portrait and phone as the settings show them.
struct SettingModel {
    QString userName;
    QString userPortrait;
    QString userPhone;

    SettingModel copyWith(std::optional<QString> name = std::nullopt,
                          std::optional<QString> phone = std::nullopt,
                          std::optional<QString> portrait = std::nullopt) const {
        return {name.value_or(userName), portrait.value_or(userPortrait),
                phone.value_or(userPhone)};
    }
};
