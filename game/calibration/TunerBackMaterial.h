#pragma once

#include "TunerMaterial.h"

// The tuner's backdrop, a grid with colour steps, standing still where the asset creation puts it.
class TunerBackMaterial : public TunerMaterial
{
};
