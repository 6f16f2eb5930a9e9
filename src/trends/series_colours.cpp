#include "trends/series_colours.h"

#include <algorithm>
#include <array>

namespace {

// Okabe and Ito's palette without its yellow (too faint on white), with black, a dark red and grey-blue.
const std::array<QColor, 9> kPalette = {QColor(0, 114, 178),   QColor(213, 94, 0),   QColor(0, 158, 115),
                                        QColor(204, 121, 167), QColor(86, 180, 233), QColor(230, 159, 0),
                                        QColor(0, 0, 0),       QColor(153, 0, 0),    QColor(90, 110, 140)};

}  // namespace

QColor NextSeriesColour(const std::vector<QColor>& inUse) {
    const QColor* best = &kPalette.front();
    long fewest = -1;
    for (const QColor& colour : kPalette) {
        const long uses = std::count(inUse.begin(), inUse.end(), colour);
        if (fewest < 0 || uses < fewest) {
            fewest = uses;
            best = &colour;
        }
    }
    return *best;
}
