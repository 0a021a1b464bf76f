#pragma once

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "entity/online_param_hosts.h"

// The remote parameters' built-in values that are more than a short literal: the initial ones
// of a new model and the loaded defaults of keys the service does not deliver.
namespace online_param_defaults {

// Initial and loaded.
QString roomExplainText(const OnlineParamHosts& hosts);
QString recordNoticeText();
nlohmann::ordered_json xfTopicSpeech();
nlohmann::ordered_json toneChangeWords();
nlohmann::ordered_json learningCredits();

// Initial only.
nlohmann::ordered_json enterpriseEntry(const OnlineParamHosts& hosts);

// Loaded only.
nlohmann::ordered_json bannerCourses(const OnlineParamHosts& hosts);
QString invalidWordsText();
QString pauseEvaluationText();
nlohmann::ordered_json completeness();
QString privacyUrl(const OnlineParamHosts& hosts);
QString agreementUrl(const OnlineParamHosts& hosts);
QString childPrivacyUrl(const OnlineParamHosts& hosts);
QString qrScanNotice();
QString qrWhitelistText(const OnlineParamHosts& hosts);
nlohmann::ordered_json regionParam(const OnlineParamHosts& hosts);
nlohmann::ordered_json windowsRegionParam(const OnlineParamHosts& hosts);
nlohmann::ordered_json organizationParam();
nlohmann::ordered_json loginParam();
nlohmann::ordered_json shareInvitation(const OnlineParamHosts& hosts);
QString examBanner(const OnlineParamHosts& hosts);
nlohmann::ordered_json examVideo(const OnlineParamHosts& hosts);
nlohmann::ordered_json courseBannerTexts();
QString examShareText();

}  // namespace online_param_defaults
