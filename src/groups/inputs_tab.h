#pragma once
// Builds the contents of the "Входы/выходы" tab: discrete inputs, analog inputs, outputs and counters.
// Every data control carries the object name by which the display routines find it (FindControl).

class QPushButton;
class QWidget;

struct InputsTabControls {
    QPushButton* calibrate = nullptr;  // btnMMACalibrate; the window binds and enables it
};

// Fills tab (the Inputs tab sheet, empty) with its controls, laid out to fit the window's page area, and
// binds the counters' double-click handlers.
InputsTabControls BuildInputsTab(QWidget* tab);
