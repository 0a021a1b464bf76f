#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

// The fixtures are written around one day, 2026-12-15, whose 06:00 UTC is their "now". The
// server moves every date they hold by whole days, so that a task still running ends after the
// day it runs on and a record finished lies before it; on the fixtures' own day nothing moves.
// Dates are the times ("createTime", "startTime", "endTime", "timeStamp", "finishTime", in
// milliseconds or seconds, as numbers or digit texts) and the day texts ("scoreTime", "dateStr",
// "date", "currentTime", "yyyy-MM-dd…") of the records.
class FixtureDates {
public:
    static constexpr std::chrono::sys_days kFixtureDay = std::chrono::year_month_day{
        std::chrono::year{2026}, std::chrono::December, std::chrono::day{15}};

    explicit FixtureDates(std::chrono::sys_days today);

    // The UTC day of the system clock.
    static std::chrono::sys_days currentDay();
    // A "yyyy-MM-dd" text; nullopt for anything else.
    static std::optional<std::chrono::sys_days> parseDay(const std::string& text);

    // The fixture file parsed with its dates moved; null when it is not JSON.
    nlohmann::json read(const std::filesystem::path& file) const;
    void move(nlohmann::json& value) const;
    bool movesNothing() const { return offset_.count() == 0; }

private:
    void moveMember(const std::string& key, nlohmann::json& value) const;

    std::chrono::days offset_;
};
