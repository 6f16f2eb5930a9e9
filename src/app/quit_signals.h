#pragma once
// Closing the main window when the session asks the program to end (SIGTERM at logout, SIGINT from a
// terminal), through the window's ordinary close, so that polling ends cleanly and the settings are kept.

class QWidget;

// Call once, on the window's thread, before the message loop runs.
void CloseOnQuitSignals(QWidget* window);
