#pragma once

#include "NCalibrationImageInterface.h"
#include "NMat4.h"

class NTexture;

// The engine's calibration picture: the application's calibration texture on a quad that keeps
// the texture's shape on any screen, shrinks with screens narrower than the menu area, slides with
// the menus and fades with their colour.
class NDefaultCalibrationMaterial : public NCalibrationImageInterface
{
public:
	NDefaultCalibrationMaterial();
	~NDefaultCalibrationMaterial() override;
	NDefaultCalibrationMaterial(const NDefaultCalibrationMaterial&) = delete;
	NDefaultCalibrationMaterial& operator=(const NDefaultCalibrationMaterial&) = delete;

	bool SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source) override;
	float GetImageRatio() override;

	// The quad's placement for the screen's aspect A, the picture's ratio, the scale S, the menus'
	// slide X and the vertical offset O (clip units).
	static NMat4 PictureMatrix(float screenAspect, float imageRatio, float scale, float slide, float offset);

	// Not owned: the renderer keeps it under "__Default_Calibration Texture"; null when it did
	// not load.
	NTexture* texture = nullptr;
};
