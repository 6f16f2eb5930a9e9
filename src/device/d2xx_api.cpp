/*
 * Tells whether every required entry of the D2XX table is resolved. The optional
 * FT_GetLatencyTimer is not checked.
 */
#include "device/d2xx_api.h"

bool D2xxApi::complete() const {
    return FT_ListDevices && FT_Open && FT_Close && FT_ResetDevice && FT_Purge && FT_Read && FT_Write &&
           FT_SetDivisor && FT_SetTimeouts && FT_SetBaudRate && FT_GetDeviceInfo && FT_GetStatus &&
           FT_GetQueueStatus && FT_SetRts && FT_SetDataCharacteristics && FT_SetFlowControl &&
           FT_SetLatencyTimer;
}
