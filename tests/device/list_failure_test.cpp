// A driver that cannot read the list of USB devices at all (FTDI's library without access to the bus): the
// status line says so, with the driver's status, instead of a plain "disconnected".
#include "link_fixture.h"

namespace {

using ListFailureTest = LinkTest;

TEST_F(ListFailureTest, SentenceNamesTheStatus) {
    EXPECT_EQ(DeviceLink::DriverListFailedText(18),
              QStringLiteral("Драйвер FTDI не смог прочитать список USB-устройств (ошибка 18): проверьте "
                             "доступ к USB (см. README)"));
    EXPECT_EQ(DeviceLink::DriverListFailedText(4294967295u),
              QStringLiteral("Драйвер FTDI не смог прочитать список USB-устройств (ошибка 4294967295): "
                             "проверьте доступ к USB (см. README)"));
}

TEST_F(ListFailureTest, ShownInRedUntilTheDriverCountsAgain) {
    sim::AddDevice("FT232R USB UART", "OTHER");
    sim::SetListFailure(d2xx::kOtherError);
    link.CheckDevice(view);
    EXPECT_EQ(view.status.text, DeviceLink::DriverListFailedText(d2xx::kOtherError));
    EXPECT_TRUE(view.status.isError);
    EXPECT_FALSE(link.Connected);
    EXPECT_TRUE(spy::Snapshot().opens.empty());

    sim::SetListFailure(d2xx::kIoError);  // another status: the sentence follows it
    link.CheckDevice(view);
    EXPECT_EQ(view.status.text, DeviceLink::DriverListFailedText(d2xx::kIoError));

    // Counting works again and finds no tracker: back to the plain disconnected state.
    sim::SetListFailure(0);
    view.events.clear();
    link.CheckDevice(view);
    EXPECT_EQ(view.events, QStringList{"disconnected"});
    EXPECT_EQ(view.status.text, QStringLiteral("Устройство отключено"));
    EXPECT_FALSE(view.status.isError);
}

TEST_F(ListFailureTest, KnownTrackerLostToAFailingListShowsTheSentence) {
    AddTracker();
    link.CheckDevice(view);
    ASSERT_EQ(view.connectedStates, 1);
    sim::SetListFailure(d2xx::kOtherError);
    link.CheckDevice(view);
    EXPECT_FALSE(link.Connected);
    EXPECT_EQ(view.status.text, DeviceLink::DriverListFailedText(d2xx::kOtherError));
    EXPECT_TRUE(view.status.isError);

    sim::SetListFailure(0);
    link.CheckDevice(view);
    EXPECT_EQ(view.connectedStates, 2);
    EXPECT_EQ(view.status.text, QStringLiteral("Устройство подключено"));
}

}  // namespace
