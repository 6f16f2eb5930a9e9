#pragma once
// The data groups' steps of the poll cycle. Request steps run on the poll thread and return true when
// they accepted a reply (stored in the thread object); display routines run on the window's thread
// while the poll thread waits. Steps without a display return true on the tracker's acknowledgement.

class TPollThread;

// Inputs and outputs.
bool RequestInputs(TPollThread& thread);
void ShowInputs(TPollThread& thread);
bool SendOutputs(TPollThread& thread);

// Counters.
bool RequestCounters(TPollThread& thread);
void ShowCounters(TPollThread& thread);

// LLS fuel level sensors.
bool RequestLls(TPollThread& thread);
void ShowLls(TPollThread& thread);
bool SendLlsAddresses(TPollThread& thread);

// 1-Wire: kind 1 searches iButton keys, kind 40 temperature sensors.
bool RequestOneWire(TPollThread& thread, int kind);
void ShowIButtons(TPollThread& thread);
void ShowOwTemps(TPollThread& thread);
bool ReadOwConfig(TPollThread& thread);

// CAN bus.
bool RequestCan(TPollThread& thread);
void ShowCan(TPollThread& thread);
bool StartCanSearch(TPollThread& thread);
bool StopCanSearch(TPollThread& thread);
bool ClearCanSearch(TPollThread& thread);

// GPS receiver.
bool RequestGps(TPollThread& thread);
void ShowGps(TPollThread& thread);
