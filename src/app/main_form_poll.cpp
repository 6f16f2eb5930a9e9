// Polling on and off: wired here by the poll thread's module.
#include "app/main_form.h"

void TMainForm::btnStartPollClick() {}
