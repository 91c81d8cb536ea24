#pragma once

#include "CRTBaseMaterial.h"

// The CRT screen's material; for now only the shared frame choice.
class ScreenMaterial : public CRTBaseMaterial
{
};
