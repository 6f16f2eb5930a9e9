#pragma once
// A D2XX table with no devices attached: every listing finds nothing, every open fails.

#include "d2xx/d2xx_api.h"

const D2xxApi* EmptyBusApi();
