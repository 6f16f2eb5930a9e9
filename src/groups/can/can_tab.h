#pragma once
// The "CAN" tab: one panel per decoded group with its values, "ID:" edit and poll indicator, the fuel level
// and axle load lists and the list of groups not decoded.

class QCheckBox;
class QWidget;

// Fills tab (the CAN tab sheet, empty). The axle load list gets its columns from the window.
void BuildCanTab(QWidget* tab);

// The click handler of the four state boxes: the operator cannot change them. The click has already moved
// the box on (unticked, grey, ticked, unticked); this moves it back with its own handling detached.
void cbCANCruiseClick(QCheckBox* sender);
