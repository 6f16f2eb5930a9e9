#pragma once
// The inputs' and outputs' part of the "Входы/выходы" tab: discrete inputs, analog inputs, outputs. Every
// data control carries the name the group declares for it.

class QVBoxLayout;
class QWidget;

// Adds the group boxes to tab (the Inputs tab sheet), one below the other in column.
void BuildInputsGroups(QWidget* tab, QVBoxLayout* column);
