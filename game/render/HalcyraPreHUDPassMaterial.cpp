#include "HalcyraPreHUDPassMaterial.h"

HalcyraPreHUDPassMaterial::HalcyraPreHUDPassMaterial(int fxaaLevel) : NPreHUDPassMaterial(fxaaLevel) {}
