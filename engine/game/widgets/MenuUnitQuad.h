#pragma once

#include "NHashedString.h"

class NMaterialInterface;
class NMesh;
class NRenderableInst;
class NShaderParamInformant;

// The unit square, (0, 0) to (1, 1) with texture coordinates alike, that every widget (or every
// panel) draws an instance of. The first user makes it with its material; the last frees both,
// and the next user makes them again.
class MenuUnitQuad
{
public:
	// A new material for the quad, initialised; null draws nothing.
	using MaterialMaker = NMaterialInterface* (*)();

	explicit MenuUnitQuad(MaterialMaker makeMaterial) : maker(makeMaterial) {}
	MenuUnitQuad(const MenuUnitQuad&) = delete;
	MenuUnitQuad& operator=(const MenuUnitQuad&) = delete;

	// Counts a user and answers its instance, hidden, in the render group, asking the supplier for
	// its parameters; null while no renderer can draw it.
	NRenderableInst* Acquire(NShaderParamInformant* supplier, NHashedString group);
	// Deletes the instance (which leaves its group) and uncounts its user.
	void Release(NRenderableInst*& instance);

	// Null while no user holds it or no renderer can make it.
	NMesh* mesh = nullptr;
	int users = 0;

private:
	void Make();
	void Free();

	MaterialMaker maker;
};
