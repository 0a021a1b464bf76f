#pragma once

#include <optional>
#include <utility>
#include <vector>

#include <QImage>

#include "widget/text/letter_widget.h"

// Where a drawn term puts its ink: for each column of syllables over characters, the centre of
// the pinyin's ink and of the characters' ink, read from a grab of the term. The pinyin is the
// first band of inked rows, the characters the second; rows a tone mark leaves blank (three at
// most) do not part a band.
inline std::vector<std::pair<qreal, qreal>> termColumnInkCentres(LetterWidget& term) {
    const QImage image = term.grab().toImage();
    const QRgb paper = image.pixel(0, 0);
    const auto inked = [&](int x, int y) {
        const QRgb pixel = image.pixel(x, y);
        return std::abs(qGray(pixel) - qGray(paper)) > 40 ||
               std::abs(qBlue(pixel) - qBlue(paper)) > 60;
    };
    // The bands of rows with ink anywhere.
    std::vector<std::pair<int, int>> bands;
    for (int y = 0; y < image.height(); ++y) {
        bool any = false;
        for (int x = 0; x < image.width() && !any; ++x) {
            any = inked(x, y);
        }
        if (any && (bands.empty() || bands.back().second < y - 4)) {
            bands.push_back({y, y});
        } else if (any) {
            bands.back().second = y;
        }
    }
    std::vector<std::pair<qreal, qreal>> centres;
    if (bands.size() < 2) {
        return centres;
    }
    const auto inkCentre = [&](qreal from, qreal to, std::pair<int, int> band) {
        std::optional<int> left;
        int right = 0;
        for (int x = std::max(0, int(from)); x < std::min(image.width(), int(to) + 1); ++x) {
            for (int y = band.first; y <= band.second; ++y) {
                if (inked(x, y)) {
                    left = left.value_or(x);
                    right = x;
                    break;
                }
            }
        }
        return left ? (*left + right + 1) / 2.0 : -1.0;
    };
    for (const LetterWidget::DrawnItem& item : term.drawnItems()) {
        for (const auto& [from, to] : item.columns) {
            centres.push_back({inkCentre(from, to, bands[0]), inkCentre(from, to, bands[1])});
        }
    }
    return centres;
}
