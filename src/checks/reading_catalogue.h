#pragma once
// The declared readings a template may name, and finding one by the key a template writes
// ("inputs.supply.v", "lls.2.level", "lls.*.level", "can.fuel_level.18FEFC21").

#include <QString>
#include <optional>

#include "base/readings.h"
#include "checks/check_rule.h"

namespace checks {

// Every declaration of the tabs, in their order.
ReadingDecls Flatten(const ReadingTabs& tabs);

// The reading key names: a single reading by its key, a numbered one by its instance (1..count) or "*" for
// any, a dynamic one by its instance text or "*". Where two patterns fit, the longer one counts
// ("can.fuel_level.%1.adc" before "can.fuel_level.%1"). Nothing for a key that names no declared reading.
std::optional<ReadingRef> FindReading(const ReadingDecls& decls, const QString& key);

}  // namespace checks
