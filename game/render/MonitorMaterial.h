#pragma once

#include "CRTBaseMaterial.h"

// The CRT monitor cabinet's material; for now only the shared frame choice.
class MonitorMaterial : public CRTBaseMaterial
{
};
