/*
 * Builds the built-in template from the reading sets of the inputs, GPS, LLS and CAN groups. Small
 * helpers make a reading reference, a range rule and a rule of another kind with no bounds.
 * DefaultTemplate appends rules in a fixed order, which is the order the list shows. The LLS rules
 * depend on the addresses passed in, so the template has to be made anew when those change.
 */
#include "checks/default_template.h"

#include "base/phrase.h"
#include "groups/can/can_readings.h"
#include "groups/gps/gps_readings.h"
#include "groups/inputs/inputs_readings.h"
#include "groups/lls/lls_readings.h"

namespace checks {
namespace {

// Instance 0 unless one is given; inputs and LLS sensors pass their own number.
ReadingRef One(const ReadingDecl& decl, std::uint32_t instance = 0) {
    return ReadingRef{.decl = &decl, .instance = instance};
}

// The bound pair is {min, max}; equal ends, as in 1 and 1, ask for one exact value.
CheckRule Range(const QString& title, ReadingRef reading, double min, double max) {
    return CheckRule{.kind = RuleKind::Range, .title = title, .condition = {reading, {min, max}}};
}

// Bounds are left empty for kinds that look at changes or at a value being seen rather than at its
// size.
CheckRule Kind(RuleKind kind, const QString& title, ReadingRef reading) {
    return CheckRule{.kind = kind, .title = title, .condition = {reading, {}}};
}

}  // namespace

CheckTemplate DefaultTemplate(const std::array<std::int32_t, 8>& llsAddresses) {
    const inputs::ReadingSet& in = inputs::Readings();
    const gps::ReadingSet& gps = gps::Readings();
    CheckTemplate result;
    result.name = Phrase("checks", "Типовая установка (встроенный шаблон)");
    // From a 12 V vehicle's low end to a 24 V vehicle's charging voltage.
    result.rules.push_back(Range(Phrase("checks", "Напряжение питания"), One(in.supplyVolts), 11.5, 30.0));
    result.rules.push_back(
        Range(Phrase("checks", "Резервный аккумулятор заряжается"), One(in.backupVolts), 3.6, 4.3));
    result.rules.push_back(Range(Phrase("checks", "Антенна GPS подключена"), One(gps.antenna), 1, 1));
    // At least 4 satellites with no upper bound, together with a fix equal to 1, both held for 30
    // seconds.
    CheckRule fix{.kind = RuleKind::Held,
                  .title = Phrase("checks", "GPS: координаты достоверны, не менее 4 спутников"),
                  .condition = {One(gps.satellites), {4, std::nullopt}},
                  .also = Condition{One(gps.fix), {1, 1}},
                  .seconds = 30};
    result.rules.push_back(fix);
    // Instances 1 and 2 of the discrete input reading, one rule each.
    for (std::uint32_t n = 1; n <= 2; ++n) {
        result.rules.push_back(Kind(RuleKind::Changed,
                                    Phrase("checks", "Вход %1 включается и выключается").arg(n),
                                    One(in.discrete, n)));
    }
    for (std::size_t slot = 0; slot < llsAddresses.size(); ++slot) {
        // A slot with address 0 is not in use and gets no rule.
        if (llsAddresses[slot] == 0) continue;
        // Slots count from 0 but sensors from 1: an address in slot 2 gives sensor 3, titled with
        // 3 and that address.
        const auto n = static_cast<std::uint32_t>(slot + 1);
        result.rules.push_back(Range(
            Phrase("checks", "Датчик LLS %1 (адрес %2) отвечает, уровень").arg(n).arg(llsAddresses[slot]),
            One(lls::Readings().level, n), 0, 4095));
    }
    result.rules.push_back(
        Kind(RuleKind::Seen, Phrase("checks", "CAN: обороты двигателя"), One(can::Readings().engineSpeed)));
    result.rules.push_back(Kind(RuleKind::Seen, Phrase("checks", "CAN: уровень топлива"),
                                ReadingRef{.decl = &can::Readings().fuelLevel, .anyInstance = true}));
    return result;
}

}  // namespace checks
