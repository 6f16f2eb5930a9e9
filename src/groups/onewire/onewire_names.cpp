#include "groups/onewire/onewire_names.h"

namespace onewire {

QString Temperature(int n) {
    return NumberedName(QStringLiteral("lblOWTemp"), n);
}
QString Number(int n) {
    return NumberedName(QStringLiteral("lblOWTempNum"), n);
}
QString Address(int n) {
    return NumberedName(QStringLiteral("edOWTempAddr"), n);
}

}  // namespace onewire
