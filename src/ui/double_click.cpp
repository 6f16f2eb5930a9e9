#include "ui/double_click.h"

#include <QEvent>
#include <utility>

namespace {

class DoubleClickFilter : public QObject {
  public:
    DoubleClickFilter(std::function<void(QWidget*)> handler, QObject* owner)
        : QObject(owner), handler_(std::move(handler)) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonDblClick) {
            if (handler_) handler_(qobject_cast<QWidget*>(watched));
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    std::function<void(QWidget*)> handler_;
};

}  // namespace

void OnDoubleClick(std::initializer_list<QWidget*> widgets, const std::function<void(QWidget*)>& handler) {
    for (QWidget* widget : widgets) widget->installEventFilter(new DoubleClickFilter(handler, widget));
}
