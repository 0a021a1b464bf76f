#include "syllable_alignment.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace soe {

namespace {

// Costs in the units of a tone's negative log likelihood.
constexpr double kLostCost = 6.0;
constexpr double kLostInSilenceCost = 1.0;
constexpr double kExtraCost = 6.0;
// A syllable read with the wrong tone is still read: never dearer than losing it.
constexpr double kWorstReadCost = 3.0;
// A quiet syllable is read only where no loud one can be, another voice's only where no other
// can be: reading either costs more than reading a loud one in any tone, less than losing the
// syllable and leaving it extra. The reader's own quiet syllable is read where it stands alone;
// beside a loud one in a room, it is as likely the room's ring of it.
constexpr double kQuietReadCost = 3.2;
constexpr double kOtherVoiceReadCost = 3.5;
constexpr double kUnknownToneCost = 1.6;  // as if each of the five tones were as likely

enum class Step : uint8_t { Read, Lost, Extra };

double readCost(const ExpectedSyllable& expected, const ToneJudgement& heard) {
    if (!expected.tone) {
        return kUnknownToneCost;
    }
    const double likelihood = heard.likelihood[static_cast<std::size_t>(*expected.tone)];
    return std::min(kWorstReadCost, -std::log(std::max(likelihood, 1e-9)));
}

}  // namespace

SyllableAlignment alignSyllables(const std::vector<ExpectedSyllable>& expected,
                                 const std::vector<ToneJudgement>& heard,
                                 const std::vector<Prominence>& prominence,
                                 const std::vector<bool>& roomForLost) {
    const std::size_t rows = expected.size();
    const std::size_t columns = heard.size();
    const auto lostCost = [&roomForLost](std::size_t place) {
        return place < roomForLost.size() && roomForLost[place] ? kLostInSilenceCost : kLostCost;
    };
    const auto prominenceCost = [&prominence](std::size_t at) {
        if (at >= prominence.size() || prominence[at] == Prominence::Loud) {
            return 0.0;
        }
        return prominence[at] == Prominence::Quiet ? kQuietReadCost : kOtherVoiceReadCost;
    };
    // cost[j] of the row being filled: the least cost of the first i references against the
    // first j heard syllables; steps keep the choices for the walk back.
    std::vector<double> previous(columns + 1);
    std::vector<double> current(columns + 1);
    std::vector<Step> steps((rows + 1) * (columns + 1), Step::Read);
    const auto stepAt = [&steps, columns](std::size_t i, std::size_t j) -> Step& {
        return steps[i * (columns + 1) + j];
    };
    previous[0] = 0.0;
    for (std::size_t j = 1; j <= columns; ++j) {
        previous[j] = previous[j - 1] + kExtraCost;
        stepAt(0, j) = Step::Extra;
    }
    for (std::size_t i = 1; i <= rows; ++i) {
        current[0] = previous[0] + lostCost(0);
        stepAt(i, 0) = Step::Lost;
        for (std::size_t j = 1; j <= columns; ++j) {
            const double read =
                previous[j - 1] + readCost(expected[i - 1], heard[j - 1]) + prominenceCost(j - 1);
            const double lost = previous[j] + lostCost(j);
            const double extra = current[j - 1] + kExtraCost;
            if (read <= lost && read <= extra) {
                current[j] = read;
                stepAt(i, j) = Step::Read;
            } else if (lost <= extra) {
                current[j] = lost;
                stepAt(i, j) = Step::Lost;
            } else {
                current[j] = extra;
                stepAt(i, j) = Step::Extra;
            }
        }
        std::swap(previous, current);
    }

    SyllableAlignment alignment;
    alignment.heardOf.assign(rows, std::nullopt);
    alignment.extrasAt.assign(rows, 0);
    std::vector<bool>& extraHeard = alignment.extra;
    extraHeard.assign(columns, false);
    std::size_t i = rows;
    std::size_t j = columns;
    while (i > 0 || j > 0) {
        const Step step = stepAt(i, j);
        if (step == Step::Read && i > 0 && j > 0) {
            alignment.heardOf[--i] = --j;
        } else if (step == Step::Lost && i > 0) {
            --i;
        } else {
            extraHeard[--j] = true;
        }
    }
    // Each extra syllable goes to the reference read last before it, else the first one read.
    std::optional<std::size_t> lastRead;
    std::size_t pending = 0;
    std::size_t next = 0;
    for (std::size_t heardIndex = 0; heardIndex < columns; ++heardIndex) {
        while (next < rows && (!alignment.heardOf[next] || *alignment.heardOf[next] < heardIndex)) {
            if (alignment.heardOf[next]) {
                lastRead = next;
            }
            ++next;
        }
        if (!extraHeard[heardIndex]) {
            continue;
        }
        if (lastRead) {
            ++alignment.extrasAt[*lastRead];
        } else {
            ++pending;
        }
    }
    if (pending > 0 && rows > 0) {
        std::size_t first = 0;
        while (first + 1 < rows && !alignment.heardOf[first]) {
            ++first;
        }
        alignment.extrasAt[first] += static_cast<int>(pending);
    }
    return alignment;
}

}  // namespace soe
