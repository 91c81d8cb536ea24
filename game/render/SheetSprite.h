#pragma once

#include "NHashedString.h"
#include "NRenderableInst.h"
#include "NUtilMap.h"

class HalcyraGame;
class NRenderableComponent;

// An entity's drawn quad: an instance of the game's sprite quad showing one of the sheets it has
// loaded. It answers "DiffuseMap" with the current sheet and passes every other parameter on to its
// deferred informant, the entity. Sheets stay loaded until the sprite goes, so switching back and
// forth between them reads each file once.
class SheetSprite : public NRenderableInst
{
public:
	SheetSprite() = default;
	SheetSprite(const SheetSprite&) = delete;
	SheetSprite& operator=(const SheetSprite&) = delete;
	// Clears the material's effect parameters (they may point at this sprite) and unloads every
	// sheet it loaded.
	~SheetSprite() override;

	// Makes the texture current, loading the file under its name first when this sprite has not
	// loaded that name yet. A file that fails to load is the renderer's concern; the name counts
	// as loaded all the same.
	void SetSprite(const char* file, NHashedString texture);

	// Takes the game's sprite quad and material, asks the informant what it does not answer itself,
	// joins the game's sprite group and is registered under the null name.
	void AttachTo(HalcyraGame& game, NShaderParamInformant* informant, NRenderableComponent& renderables);

	bool SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source) override;

	NHashedString currentSheet;
	NUtilMap<bool, NHashedString> loadedSheets;
};
