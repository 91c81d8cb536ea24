#pragma once

#include "NMaterialInterface.h"

// A material that counts how many of its kind are alive, to see who deletes the materials handed
// over to the engine.
class CountedMaterial : public NMaterialInterface
{
public:
	CountedMaterial() { ++alive; }
	~CountedMaterial() override { --alive; }
	CountedMaterial(const CountedMaterial&) = delete;
	CountedMaterial& operator=(const CountedMaterial&) = delete;

	static inline int alive = 0;
};
