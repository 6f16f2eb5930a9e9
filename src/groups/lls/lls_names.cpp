#include "groups/lls/lls_names.h"

namespace lls {

QString Temperature(int n) {
    return NumberedName(QStringLiteral("lblLLSTemp"), n);
}
QString Level(int n) {
    return NumberedName(QStringLiteral("lblLLSLevel"), n);
}
QString Bar(int n) {
    return NumberedName(QStringLiteral("prbLLS"), n);
}
QString Address(int n) {
    return NumberedName(QStringLiteral("edLLSAddr"), n);
}

}  // namespace lls
