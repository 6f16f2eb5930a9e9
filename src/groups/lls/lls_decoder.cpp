#include "groups/lls/lls_decoder.h"

#include "groups/lls/lls_names.h"
#include "groups/lls/lls_reply.h"

std::int32_t LlsAddressFromText(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

DecodedView DecodeLls(std::string_view replyText) {
    DecodedView view;
    const LlsReply reply = ParseLlsReply(replyText);
    if (reply.complete()) {
        for (int n = 1; n <= lls::kSensorCount; ++n) {
            view.Text(lls::Temperature(n), QStringLiteral("%1 °").arg(reply.temperature(n)));
            view.Text(lls::Level(n), QString::number(reply.level(n)));
        }
        // A sensor that reports no level (negative) keeps its bar where it was.
        for (int n = 1; n <= lls::kSensorCount; ++n) {
            if (reply.level(n) >= 0) view.Bar(lls::Bar(n), reply.level(n));
        }
    }
    for (int n = 1; n <= lls::kSensorCount; ++n) view.Light(lls::Indicator(n));
    return view;
}

DecodedView LlsBlankView(int n) {
    DecodedView view;
    view.Text(lls::Temperature(n), QStringLiteral("-- °")).Text(lls::Level(n), QStringLiteral("-"));
    view.Bar(lls::Bar(n), 0);
    return view;
}

DecodedView LlsResetView() {
    DecodedView view;
    for (int n = 1; n <= lls::kSensorCount; ++n) view.Append(LlsBlankView(n));
    return view;
}
