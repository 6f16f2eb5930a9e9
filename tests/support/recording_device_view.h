/*
 * Stores the last value each view call set and counts connect and disconnect calls. It also
 * appends each call to events in order, so tests can check both the final state and the sequence.
 */
#pragma once
// A DeviceView that records what the device link showed, for tests below the window.

#include <QString>
#include <QStringList>

#include "device/device_link.h"

class RecordingDeviceView : public DeviceView {
  public:
    struct Status {
        QString text;
        bool isError = false;
    };

    void ShowSerialNumber(const QString& text) override {
        serial = text;
        events << "serial:" + text;
    }
    void ShowFirmwareVersion(const QString& text) override {
        firmware = text;
        events << "firmware:" + text;
    }
    void ShowHardwareVersion(const QString& text) override {
        hardware = text;
        events << "hardware:" + text;
    }
    // This also replaces any status set before with a fixed non-error text.
    void SetConnectedState() override {
        ++connectedStates;
        status = {QStringLiteral("Устройство подключено"), false};
        events << "connected";
    }
    void SetDisconnectedState() override {
        ++disconnectedStates;
        status = {QStringLiteral("Устройство отключено"), false};
        events << "disconnected";
    }
    void ShowStatus(const QString& text, bool isError) override {
        status = {text, isError};
        // Errors and plain statuses get different prefixes in events, so tests can tell them
        // apart.
        events << (isError ? "error:" : "status:") + text;
    }
    bool PollThreadHoldsLink() const override { return pollThreadHoldsLink; }

    QString serial;
    QString firmware;
    QString hardware;
    Status status;
    int connectedStates = 0;
    int disconnectedStates = 0;
    QStringList events;
    // The test sets this value; PollThreadHoldsLink returns it as is.
    bool pollThreadHoldsLink = false;
};
