// HOOKS (LLS group): the LLS fuel level sensor steps are still to be built. Until then the set-up step
// sends nothing and reports success, so that a selected LLS group does not end polling, and no reading
// is taken.
#include "groups/group_steps.h"

bool SendLlsAddresses(TPollThread&) {
    return true;
}
bool RequestLls(TPollThread&) {
    return false;
}
void ShowLls(TPollThread&) {}
