#pragma once

#include "NHashedString.h"
#include "NRenderableInst.h"
#include "NUtilMap.h"

// The player's drawn quad: an instance of the game's sprite quad showing one of the sheets it has
// loaded. It answers "DiffuseMap" with the current sheet and passes every other parameter on to its
// deferred informant, the player. Sheets stay loaded until the sprite goes, so switching back and
// forth between them reads each file once.
class PlayerSprite : public NRenderableInst
{
public:
	static constexpr const char* DEFAULT_SHEET = "capmansheetredux.bmp";
	static constexpr const char* DEFAULT_TEXTURE = "Texture_PlayerSprite_Default";

	// The side-view sheet becomes current.
	PlayerSprite();
	PlayerSprite(const PlayerSprite&) = delete;
	PlayerSprite& operator=(const PlayerSprite&) = delete;
	// Clears the material's effect parameters (they may point at this sprite) and unloads every
	// sheet it loaded.
	~PlayerSprite() override;

	// Makes the texture current, loading the file under its name first when this sprite has not
	// loaded that name yet. A file that fails to load is the renderer's concern; the name counts
	// as loaded all the same.
	void SetSprite(const char* file, NHashedString texture);

	bool SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source) override;

	NHashedString currentSheet;
	NUtilMap<bool, NHashedString> loadedSheets;
};
