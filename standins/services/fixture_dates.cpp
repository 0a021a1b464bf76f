#include "fixture_dates.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <string_view>

namespace {

using namespace std::chrono;

constexpr std::array<std::string_view, 5> kTimeKeys = {"createTime", "startTime", "endTime",
                                                       "timeStamp", "finishTime"};
constexpr std::array<std::string_view, 4> kDayTextKeys = {"scoreTime", "dateStr", "date",
                                                          "currentTime"};

// Times within three years of the fixtures' day; anything else (a duration, a zero) is no date.
constexpr long long kFixtureSeconds =
    duration_cast<seconds>(FixtureDates::kFixtureDay.time_since_epoch()).count();
constexpr long long kWindowSeconds = 3LL * 366 * 86400;

bool isKey(auto keys, const std::string& key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

bool nearFixtureDay(long long seconds) {
    return seconds > kFixtureSeconds - kWindowSeconds && seconds < kFixtureSeconds + kWindowSeconds;
}

// `time` moved by `offset` when it is a date in milliseconds or seconds.
std::optional<long long> movedTime(long long time, days offset) {
    const long long offsetSeconds = duration_cast<seconds>(offset).count();
    if (nearFixtureDay(time / 1000)) {
        return time + offsetSeconds * 1000;
    }
    if (nearFixtureDay(time)) {
        return time + offsetSeconds;
    }
    return std::nullopt;
}

std::string dayText(sys_days day) {
    const year_month_day date{day};
    char text[11];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

}  // namespace

FixtureDates::FixtureDates(sys_days today) : offset_(today - kFixtureDay) {}

sys_days FixtureDates::currentDay() {
    return floor<days>(system_clock::now());
}

std::optional<sys_days> FixtureDates::parseDay(const std::string& text) {
    int y = 0;
    unsigned m = 0;
    unsigned d = 0;
    char tail = 0;
    if (text.size() != 10 || std::sscanf(text.c_str(), "%4d-%2u-%2u%c", &y, &m, &d, &tail) != 3) {
        return std::nullopt;
    }
    const year_month_day date{year{y}, month{m}, day{d}};
    return date.ok() ? std::optional(sys_days(date)) : std::nullopt;
}

nlohmann::json FixtureDates::read(const std::filesystem::path& file) const {
    std::ifstream stream(file, std::ios::binary);
    nlohmann::json value = nlohmann::json::parse(stream, nullptr, false);
    if (value.is_discarded()) {
        return nullptr;
    }
    move(value);
    return value;
}

void FixtureDates::move(nlohmann::json& value) const {
    if (movesNothing()) {
        return;
    }
    if (value.is_array()) {
        for (nlohmann::json& element : value) {
            move(element);
        }
    } else if (value.is_object()) {
        for (auto member = value.begin(); member != value.end(); ++member) {
            moveMember(member.key(), member.value());
        }
    }
}

void FixtureDates::moveMember(const std::string& key, nlohmann::json& value) const {
    if (isKey(kTimeKeys, key)) {
        if (value.is_number_integer()) {
            if (auto moved = movedTime(value.get<long long>(), offset_)) {
                value = *moved;
            }
        } else if (value.is_string()) {
            const std::string& text = value.get_ref<const std::string&>();
            long long time = 0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), time);
            if (error == std::errc() && end == text.data() + text.size()) {
                if (auto moved = movedTime(time, offset_)) {
                    value = std::to_string(*moved);
                }
            }
        }
        return;
    }
    if (isKey(kDayTextKeys, key) && value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        if (auto day = parseDay(text.substr(0, 10))) {
            value = dayText(*day + offset_) + text.substr(10);
        }
        return;
    }
    move(value);
}
