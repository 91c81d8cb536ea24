#pragma once

#include "HalcyraLineDef.h"
#include "NEntity.h"
#include "NShaderParamInformant.h"
#include "NUtilVector.h"
#include "RECT.h"
#include "WorldMeshPairs.h"

class HalcyraWorld;
class NCameraComponent;
class NRenderableComponent;

// The animated-tile meshes of both layers of the current room or region, kept for the whole run
// and rebuilt at each room compilation.
class DynWorldEntity : public NEntity, public NShaderParamInformant
{
	NRTTI_DECLARE(DynWorldEntity, NEntity)

public:
	DynWorldEntity();
	~DynWorldEntity() override;
	DynWorldEntity(const DynWorldEntity&) = delete;
	DynWorldEntity& operator=(const DynWorldEntity&) = delete;

	// Shows and builds the current background and foreground meshes; the lines are the static
	// entity's.
	virtual void ConstructMeshAndCollision(const NUtilVector<HalcyraLineDef>& lines,
	                                       const HalcyraWorld& world, RECT rooms);
	bool SetParam(NShaderParamMapping* mapping, NHashedString pass,
	              NShaderParamInformant* informant) override;

	void CycleMeshes() { meshes.Cycle(); }
	void EndCycleMeshes() { meshes.EndCycle(); }
	void BeginCycleMeshesForDoorTransition() { meshes.ShowCurrentPair(false); }
	void EndCycleMeshesForDoorTransition() { meshes.ShowCurrentPair(true); }
	void ToggleVisFromGame(bool shown) { meshes.ToggleVisFromGame(shown); }
	// The sheets are gone: every mesh forgets the animated tiles it placed from them.
	void OnPaletteDataCleared();

	NRenderableComponent* renderables = nullptr;
	NCameraComponent* camera = nullptr;
	WorldMeshPairs meshes;
};
