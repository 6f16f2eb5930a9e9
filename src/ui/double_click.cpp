#include "ui/double_click.h"

#include <QEvent>
#include <QMouseEvent>
#include <utility>

namespace {

class DoubleClickFilter : public QObject {
  public:
    DoubleClickFilter(std::function<void(QWidget*)> handler, QObject* owner)
        : QObject(owner), handler_(std::move(handler)) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonDblClick) return QObject::eventFilter(watched, event);
        auto* widget = qobject_cast<QWidget*>(watched);
        // A child that is not bound itself (a caption, a bar, an indicator) passes its double-click up to
        // its panel; there the click lands on that child, and it is the child's.
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        if (widget && widget->childAt(at)) return true;
        if (handler_) handler_(widget);
        return true;
    }

  private:
    std::function<void(QWidget*)> handler_;
};

}  // namespace

void OnDoubleClick(std::initializer_list<QWidget*> widgets, const std::function<void(QWidget*)>& handler) {
    for (QWidget* widget : widgets) widget->installEventFilter(new DoubleClickFilter(handler, widget));
}
