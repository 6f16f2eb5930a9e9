#pragma once
// The built-in template: a common installation. The supply (a 12 V or a 24 V vehicle) and the backup
// battery in range, the GPS antenna connected, a valid fix with at least 4 satellites held for 30 s, inputs
// 1 and 2 switched on and off, every LLS sensor whose address is set answering with a level, and the CAN bus
// giving the engine speed and a fuel level.

#include <array>
#include <cstdint>

#include "checks/check_template.h"

namespace checks {

// The name a template file or a command line gives the built-in template.
inline const QString kDefaultTemplateName = QStringLiteral("default");

// llsAddresses: the LLS address of each of the eight slots as the window has it; 0 is a slot not in use.
// Its name and titles are Russian, as a template file saved from it keeps them; they are shown translated.
CheckTemplate DefaultTemplate(const std::array<std::int32_t, 8>& llsAddresses);

}  // namespace checks
