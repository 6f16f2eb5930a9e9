#include "groups/onewire/onewire_decoder.h"

#include "groups/onewire/onewire_names.h"

DecodedView OneWireResetView() {
    DecodedView view;
    for (int n = 1; n <= onewire::kSlotCount; ++n) {
        view.Text(onewire::Temperature(n), QStringLiteral("Темп.: -- °"));
        view.Text(onewire::Number(n), QStringLiteral("Д??"));
        view.Text(onewire::Address(n), QString());
    }
    return view;
}
