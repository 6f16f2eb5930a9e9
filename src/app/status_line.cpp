#include "app/status_line.h"

#include <QFontMetrics>
#include <algorithm>
#include <iterator>

namespace {

constexpr int kDesignPoints = 12;
constexpr int kDesignHeight = 22;

// Largest first: one line as long as the size stays near the design, then two lines, then three.
struct Fit {
    int points;
    int lines;
};
constexpr Fit kFits[] = {{12, 1}, {11, 1}, {10, 1}, {10, 2}, {9, 2}, {9, 3}};

int WrappedHeight(const QFont& font, int width, const QString& text) {
    return QFontMetrics(font)
        .boundingRect(QRect(0, 0, width, 1 << 20), Qt::AlignCenter | Qt::TextWordWrap, text)
        .height();
}

// A wrapped line's height as the wrapping measures it (a pixel or so more than the font's line spacing).
int LineHeight(const QFont& font, int width) {
    return WrappedHeight(font, width, QStringLiteral("X"));
}

}  // namespace

StatusLine::StatusLine(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignCenter);
    QFont font = this->font();
    font.setPointSize(kDesignPoints);
    font.setBold(true);
    setFont(font);
    setFixedHeight(kDesignHeight);
}

void StatusLine::Refit() {
    const int width = contentsRect().width();
    if (width <= 0) return;
    QFont font = this->font();
    const QString shown = text();
    Fit chosen = kFits[std::size(kFits) - 1];
    for (const Fit& fit : kFits) {
        font.setPointSize(fit.points);
        const bool fits = fit.lines == 1
                              ? QFontMetrics(font).horizontalAdvance(shown) <= width
                              : WrappedHeight(font, width, shown) <= fit.lines * LineHeight(font, width);
        if (fits) {
            chosen = fit;
            break;
        }
    }
    font.setPointSize(chosen.points);
    setFont(font);
    setWordWrap(chosen.lines > 1);
    // A text longer still (a long file name) is cut after the third line.
    const int height = chosen.lines == 1 ? kDesignHeight
                                         : std::min(WrappedHeight(font, width, shown),
                                                    chosen.lines * LineHeight(font, width));
    setFixedHeight(std::max(kDesignHeight, height + 2 * frameWidth()));
}

void StatusLine::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    Refit();
}
