#include "groups/lls/lls_decoder.h"

#include "groups/lls/lls_names.h"

std::int32_t LlsAddressFromText(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

DecodedView LlsResetView() {
    DecodedView view;
    for (int n = 1; n <= lls::kSensorCount; ++n) {
        view.Text(lls::Temperature(n), QStringLiteral("-- °")).Text(lls::Level(n), QStringLiteral("-"));
        view.Bar(lls::Bar(n), 0);
    }
    return view;
}
