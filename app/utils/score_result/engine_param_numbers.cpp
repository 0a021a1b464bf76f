/*
 * Turns parameter texts such as "31_36_67" into numbers under three policies for a bad text:
 * throw, fall back to the built-in text, or give none. The throwing readers take a text directly.
 * The others take a member pointer into the parameter set and pass a small `read` function to a
 * shared template, which applies the policy and logs the fault. Those two policies share one
 * per-thread record of logged keys.
 */
#include "utils/score_result/engine_param_numbers.h"

#include <set>
#include <stdexcept>
#include <string>

#include <QStringList>

#include "entity/kt_online_param_model.h"
#include "generated/json/base/dart_number.h"
#include "utils/clog.h"

namespace {

// Never returns, which is why the callers may dereference their optional right after the check. A
// message reads like: key needs 4 parts: "1_2".
[[noreturn]] void engineParamNumbersFail(const char* key, const QString& text, const char* what) {
    throw std::invalid_argument(std::string(key) + " " + what + ": \"" + text.toStdString() + "\"");
}

// Every part of the text read by `parse`, when there are at least `minCount`.
template <typename Number, typename Parse>
std::optional<std::vector<Number>> engineParamAllParts(const QString& text, size_t minCount,
                                                       Parse parse) {
    // An empty text splits into one empty part, so it passes a minimum of 1 and is left to the
    // parser to judge.
    const QStringList parts = text.split(u'_');
    if (size_t(parts.size()) < minCount) {
        return std::nullopt;
    }
    std::vector<Number> numbers;
    for (const QString& part : parts) {
        const std::optional<Number> number = parse(part);
        // One bad part rejects the whole text, even past the minimum: "31_36_x" with a minimum of
        // 2 gives none, not two numbers.
        if (!number) {
            return std::nullopt;
        }
        numbers.push_back(*number);
    }
    return numbers;
}

// The keys whose faults this thread has logged; a worker thread logs its own.
bool engineParamFirstFault(const char* key) {
    // Being thread-local, the set needs no lock. insert() reports true only for a key not yet
    // present, so a key logged under one policy stays quiet under the other on the same thread.
    thread_local std::set<std::string> logged;
    return logged.insert(key).second;
}

// What `read` makes of the set's text of the key, else of its built-in text.
template <typename Read>
auto engineParamOrBuiltIn(const KtOnlineParamModel& engine, EngineParamNumbers::Text member,
                          const char* key, const QString& needs, Read read) {
    if (auto value = read(engine.*member)) {
        return value;
    }
    // A default-constructed set supplies the built-in text of the same member. It goes through the
    // same `read`, so it must meet the same minimum count and may fail as well.
    const QString builtIn = KtOnlineParamModel().*member;
    auto fallback = read(builtIn);
    // The fallback is read before this test because the message states whether the built-in text
    // was usable. Later faults of the key still return the fallback, only without a log line.
    if (engineParamFirstFault(key)) {
        clog(QString::fromLatin1(key) + QStringLiteral(" \"") + engine.*member +
             QStringLiteral("\" is not ") + needs + QStringLiteral(", ") +
             (fallback ? QStringLiteral("using the built-in \"") + builtIn + u'"'
                       : QStringLiteral("deducting nothing")));
    }
    return fallback;
}

QString engineParamNeeds(size_t minCount) {
    return QString::number(minCount) + QStringLiteral(" or more numbers joined by _");
}

// What `read` makes of the set's text of the key; none, logged once, when it reads nothing.
template <typename Read>
auto engineParamOrNone(const KtOnlineParamModel& engine, EngineParamNumbers::Text member,
                       const char* key, const QString& needs, Read read) {
    auto value = read(engine.*member);
    // The value is tested first, so a readable text does not use up the key's single log entry.
    if (!value && engineParamFirstFault(key)) {
        clog(QString::fromLatin1(key) + QStringLiteral(" \"") + engine.*member +
             QStringLiteral("\" is not ") + needs + QStringLiteral(", leaving its text out"));
    }
    return value;
}

// Rejects a list that is too long instead of cutting it: "1_2_3" with a maximum of 2 gives none.
// An absent list stays absent.
template <typename Number>
std::optional<std::vector<Number>> engineParamAtMost(std::optional<std::vector<Number>> numbers,
                                                     size_t maxCount) {
    return numbers && numbers->size() <= maxCount ? numbers : std::nullopt;
}

QString engineParamNeedsBetween(size_t minCount, size_t maxCount) {
    // SIZE_MAX is the default that stands for no upper limit, so the message then names the
    // minimum alone.
    if (maxCount == SIZE_MAX) {
        return engineParamNeeds(minCount);
    }
    return QString::number(minCount) + QStringLiteral(" to ") + QString::number(maxCount) +
           QStringLiteral(" numbers joined by _");
}

}  // namespace

// Reads just the first `count` parts and ignores the rest: "31_36_x" gives 31 and 36 for a count
// of 2, but throws for a count of 3.
std::vector<double> EngineParamNumbers::leading(const QString& text, int count, const char* key) {
    const QStringList parts = text.split(u'_');
    if (parts.size() < count) {
        engineParamNumbersFail(key, text, ("needs " + std::to_string(count) + " parts").c_str());
    }
    std::vector<double> numbers;
    for (int i = 0; i < count; ++i) {
        numbers.push_back(number(parts[i], key));
    }
    return numbers;
}

double EngineParamNumbers::number(const QString& text, const char* key) {
    const auto value = dart::tryParseDouble(text);
    if (!value) {
        engineParamNumbersFail(key, text, "is not a number");
    }
    return *value;
}

int64_t EngineParamNumbers::wholeNumber(const QString& text, const char* key) {
    const auto value = dart::tryParseInt(text);
    if (!value) {
        engineParamNumbersFail(key, text, "is not a whole number");
    }
    return *value;
}

std::optional<std::vector<double>> EngineParamNumbers::realsOrBuiltIn(
    const KtOnlineParamModel& engine, Text member, const char* key, size_t minCount) {
    return engineParamOrBuiltIn(
        engine, member, key, engineParamNeeds(minCount), [minCount](const QString& text) {
            // The minimum is checked inside `read`, so a text with too few parts falls back just
            // like one with a bad number.
            return engineParamAllParts<double>(text, minCount, &dart::tryParseDouble);
        });
}

std::optional<std::vector<int64_t>> EngineParamNumbers::wholeNumbersOrBuiltIn(
    const KtOnlineParamModel& engine, Text member, const char* key, size_t minCount) {
    return engineParamOrBuiltIn(
        engine, member, key, engineParamNeeds(minCount), [minCount](const QString& text) {
            return engineParamAllParts<int64_t>(text, minCount, &dart::tryParseInt);
        });
}

std::optional<double> EngineParamNumbers::entryOrBuiltIn(const KtOnlineParamModel& engine,
                                                         Text member, const char* key,
                                                         size_t index) {
    // Asking for index + 1 numbers keeps the subscript in range: index 2 needs three parts. If the
    // set's text has only two, the entry comes from the built-in list. Parts after the index must
    // be numbers too.
    const auto numbers = realsOrBuiltIn(engine, member, key, index + 1);
    return numbers ? std::optional((*numbers)[index]) : std::nullopt;
}

// The text goes to the parser whole, without splitting at "_".
std::optional<double> EngineParamNumbers::realOrBuiltIn(const KtOnlineParamModel& engine,
                                                        Text member, const char* key) {
    return engineParamOrBuiltIn(engine, member, key, QStringLiteral("a number"),
                                [](const QString& text) { return dart::tryParseDouble(text); });
}

std::optional<std::vector<double>> EngineParamNumbers::realsOrNone(const KtOnlineParamModel& engine,
                                                                   Text member, const char* key,
                                                                   size_t minCount,
                                                                   size_t maxCount) {
    return engineParamOrNone(
        engine, member, key, engineParamNeedsBetween(minCount, maxCount),
        [minCount, maxCount](const QString& text) {
            // Applying the maximum within `read` makes a surplus of parts a logged fault like a
            // shortage.
            return engineParamAtMost(
                engineParamAllParts<double>(text, minCount, &dart::tryParseDouble), maxCount);
        });
}

std::optional<std::vector<int64_t>> EngineParamNumbers::wholeNumbersOrNone(
    const KtOnlineParamModel& engine, Text member, const char* key, size_t minCount) {
    return engineParamOrNone(
        engine, member, key, engineParamNeeds(minCount), [minCount](const QString& text) {
            return engineParamAllParts<int64_t>(text, minCount, &dart::tryParseInt);
        });
}
