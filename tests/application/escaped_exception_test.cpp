// An exception that escapes an event handler or start-up: a box with its message, then the end, with 0.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <stdexcept>
#include <string>

#include "app/application.h"
#include "app/exception_box.h"
#include "support/qt_printers.h"

namespace {

// This is a user event type, offset from QEvent::User, so Qt never sends it on its own.
const QEvent::Type kThrowEvent = static_cast<QEvent::Type>(QEvent::User + 17);

// Throws from its event handler when it gets kThrowEvent.
class Thrower : public QObject {
  public:
    explicit Thrower(std::function<void()> toThrow) : toThrow_(std::move(toThrow)) {}
    // toThrow_ runs before the base handling. Anything it throws leaves event() and escapes
    // through Qt's dispatch, and QObject::event is only reached when nothing was thrown.
    bool event(QEvent* event) override {
        if (event->type() == kThrowEvent) toThrow_();
        return QObject::event(event);
    }

  private:
    std::function<void()> toThrow_;
};

struct Box {
    QMessageBox::Icon icon;
    QString caption;
    QString text;
};

class EscapedException : public ::testing::Test {
  protected:
    void SetUp() override {
        // The recorder replaces the real box. whileBoxIsOpen lets a test act at the moment the box
        // would be showing.
        SetExceptionBoxForTest([this](QMessageBox::Icon icon, const QString& caption, const QString& text) {
            boxes.push_back({icon, caption, text});
            if (whileBoxIsOpen) whileBoxIsOpen();
        });
    }
    void TearDown() override {
        // The real box is restored first, so that events still posted and drained by processEvents
        // cannot reach this fixture's recorder.
        SetExceptionBoxForTest(nullptr);
        QCoreApplication::processEvents();
    }

    // The message loop, ended after 10 s with 99 when nothing else ends it.
    static int RunLoop() {
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        // A loop that nothing ends returns 99 after 10 s instead of hanging the suite, and every
        // test here expects 0.
        guard.start(10000);
        return QCoreApplication::exec();
    }

    void ExpectOneErrorBox(const QString& text) {
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].icon, QMessageBox::Critical);
        EXPECT_EQ(boxes[0].caption, QStringLiteral("Orvantrix Control for WiFi"));
        EXPECT_EQ(boxes[0].text, text);
    }

    std::vector<Box> boxes;
    std::function<void()> whileBoxIsOpen;
};

struct ThrowCase {
    const char* what;
    std::function<void()> toThrow;
    const char* text;  // what the box says
};

// gtest prints each parameter by its what text rather than as a byte dump.
void PrintTo(const ThrowCase& c, std::ostream* os) {
    *os << c.what;
}

struct OwnError : std::exception {
    const char* what() const noexcept override { return "own error"; }
};

class EscapedExceptionKinds : public EscapedException, public ::testing::WithParamInterface<ThrowCase> {};

TEST_P(EscapedExceptionKinds, FromAnEventHandlerInTheLoopShowsItsMessageAndEndsTheLoopWithZero) {
    Thrower thrower(GetParam().toThrow);
    QCoreApplication::postEvent(&thrower, new QEvent(kThrowEvent));
    EXPECT_EQ(RunLoop(), 0);
    ExpectOneErrorBox(QString::fromUtf8(GetParam().text));
}

// Exceptions derived from std::exception show their what() text. A thrown int or std::string is
// not one, so the box text is expected to be empty.
INSTANTIATE_TEST_SUITE_P(
    Kinds, EscapedExceptionKinds,
    ::testing::Values(ThrowCase{"runtime_error", [] { throw std::runtime_error("Нет ответа от трекера"); },
                                "Нет ответа от трекера"},
                      ThrowCase{"own std::exception", [] { throw OwnError(); }, "own error"},
                      ThrowCase{"bad_alloc", [] { throw std::bad_alloc(); }, "std::bad_alloc"},
                      ThrowCase{"an int", [] { throw 42; }, ""},
                      ThrowCase{"a std::string", [] { throw std::string("not an exception class"); }, ""}));

TEST_F(EscapedException, FromAClickHandlerBeforeTheLoopRunsEndsTheLoopAsSoonAsItStarts) {
    QPushButton button(QStringLiteral("Калибровка"));
    QObject::connect(&button, &QPushButton::clicked, [] { throw std::runtime_error("calibration failed"); });
    button.show();
    // The handler throws during this call, so the box is already recorded before any loop runs.
    QTest::mouseClick(&button, Qt::LeftButton);  // delivered at once, with no loop running
    ExpectOneErrorBox(QStringLiteral("calibration failed"));
    // The exit asked for before the loop must take effect once exec starts. Otherwise the guard
    // ends it with 99, and the box must not be shown a second time.
    EXPECT_EQ(RunLoop(), 0);
    EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(EscapedException, ASecondExceptionWhileTheBoxIsOpenShowsNoSecondBox) {
    Thrower second([] { throw std::runtime_error("second"); });
    // The second exception is raised while the first box is being shown. Only the box for first
    // may be recorded.
    whileBoxIsOpen = [&second] {
        QCoreApplication::postEvent(&second, new QEvent(kThrowEvent));
        QCoreApplication::processEvents();  // as the box's own loop would
    };
    Thrower first([] { throw std::runtime_error("first"); });
    QCoreApplication::postEvent(&first, new QEvent(kThrowEvent));
    EXPECT_EQ(RunLoop(), 0);
    ExpectOneErrorBox(QStringLiteral("first"));
}

TEST_F(EscapedException, FromStartUpShowsItsMessageAndRunGivesZero) {
    bool after = false;
    // Run calls the start-up function. The throw stops it before after is set, and Run still
    // returns 0.
    const int result = Application::Run([&after] {
        throw std::runtime_error("Не удалось создать окно");
        after = true;
    });
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(after);
    ExpectOneErrorBox(QStringLiteral("Не удалось создать окно"));

    boxes.clear();
    // A thrown int is not a std::exception, so the box text is empty.
    EXPECT_EQ(Application::Run([] { throw 7; }), 0);
    ExpectOneErrorBox(QString());
}

TEST_F(EscapedException, StartUpWithoutExceptionRunsToTheEndAndShowsNothing) {
    bool ran = false;
    EXPECT_EQ(Application::Run([&ran] { ran = true; }), 0);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(boxes.empty());
}

}  // namespace
