// HOOKS (GPS group): the GPS step is still to be built; until then no reading is taken.
#include "groups/group_steps.h"

bool RequestGps(TPollThread&) {
    return false;
}
void ShowGps(TPollThread&) {}
