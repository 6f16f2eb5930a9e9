#pragma once
// Poll indicators: small squares that flash green when a panel has shown fresh data.

#include <QEvent>
#include <QWidget>
#include <cstdint>
#include <optional>

// An 8 x 10 square that paints itself. Besides indicators, the static colour stripes of the panels are
// of this class too, with the design tag 120 and never faded.
class PollIndicator : public QWidget {
    Q_OBJECT
  public:
    explicit PollIndicator(QWidget* parent = nullptr, QColor color = Qt::white, std::int32_t designTag = 0);

    QColor brushColor() const { return brush_; }
    void setBrushColor(QColor color);

    bool lit() const { return lit_; }
    std::uint32_t stamp() const { return stamp_; }
    std::int32_t designTag() const { return designTag_; }

    // Green, stamped; the indicator's window gets an IndicatorLitEvent.
    void light(std::uint32_t stamp);
    void darken();  // white, not lit

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor brush_;
    bool lit_ = false;
    std::uint32_t stamp_ = 0;
    std::int32_t designTag_ = 0;
};

inline constexpr QRgb kIndicatorLitColor = 0x66FF66;

// The type of the event an indicator sends its window when it lights: the window runs its fade timer while
// an indicator is lit.
QEvent::Type IndicatorLitEvent();

// That event, naming the indicator.
class IndicatorLit : public QEvent {
  public:
    explicit IndicatorLit(PollIndicator* indicator) : QEvent(IndicatorLitEvent()), indicator_(indicator) {}
    PollIndicator* indicator() const { return indicator_; }

  private:
    PollIndicator* indicator_;
};

// What every display routine does to an indicator: green, stamped with one tick taken per display call.
void LightIndicator(QWidget* shape, std::uint32_t stamp);

// How long an indicator stays lit after its display.
inline constexpr std::uint32_t kIndicatorFlashMs = 100;

// Turns indicator white once kIndicatorFlashMs have passed since its stamp. Returns the milliseconds left of
// a flash still running; nullopt when the indicator is dark, or has just been darkened.
std::optional<std::uint32_t> FadeIfDue(PollIndicator& indicator, std::uint32_t now);

// The sooner of two times until a fade; nullopt for none.
std::optional<std::uint32_t> SoonerFade(std::optional<std::uint32_t> a, std::optional<std::uint32_t> b);

// Turns white every lit indicator under container whose stamp is kIndicatorFlashMs or more before now.
// Walks only the four container classes, by exact class, and fades only exact PollIndicator instances.
// Returns the milliseconds until the next of those still lit is due to fade, nullopt when none is (the fade
// timer is set for that moment and runs only while one is lit).
std::optional<std::uint32_t> FadeIndicators(QWidget* container, std::uint32_t now);
