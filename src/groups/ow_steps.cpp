// HOOKS (1-Wire group): the 1-Wire steps are still to be built. Until then the configuration read sends
// nothing and reports success, so that a selected 1-Wire group does not end polling, and no search runs.
#include "groups/group_steps.h"

bool ReadOwConfig(TPollThread&) {
    return true;
}
bool RequestOneWire(TPollThread&, int) {
    return false;
}
void ShowIButtons(TPollThread&) {}
void ShowOwTemps(TPollThread&) {}
