/*
 * Builds a slider page whose frame is sized from the same scale, offset and picture ratio that
 * place the calibration picture. The constructor makes the picture first, because the frame asks
 * its material for the ratio. After that, menu messages only switch the picture's visibility.
 */
#include "NDefaultBrightnessMenu.h"

#include "AssetLifetime.h"
#include "MenuPictureQuad.h"
#include "NBaseGame.h"
#include "NDefaultCalibrationMaterial.h"
#include "NMenuUnderlay.h"

namespace
{
constexpr float BACK_Y = 672.0f;
constexpr float SLIDER_Y = 608.0f;
// The frame's margin about the picture, in menu units.
constexpr float FRAME_MARGIN_X = 160.0f;
constexpr float FRAME_MARGIN_Y = 128.0f;
} // namespace

NDefaultBrightnessMenu::NDefaultBrightnessMenu() : NDefaultSliderMenu("BrightnessMenu", BACK_Y)
{
	NBaseGame* game = NBaseGame::GetRunningInstance();
	if (RendererReady() && game)
		CalibrationImage = NewMenuPictureQuad(new NDefaultCalibrationMaterial(), game->GetDefaultTitleScreenGroupName());
	AddSettingSlider(SLIDER_Y, "Video", "Brightness", "Brightness", "%+.2f");
	AddPanel();
	const float scale = game ? game->GetDefaultCalibrationScale() : 0.0f;
	const float offset = game ? game->GetDefaultCalibrationOffset() : 0.0f;
	const float ratio = Calibration() ? Calibration()->GetImageRatio() : 0.0f;
	// The picture's clip units over the menu area's height of 768.
	NMenuUnderlay* frame = new NMenuUnderlay();
	// A ratio of 0 leaves just the side margins as width. With scale 0.5 and ratio 1.5 the frame
	// is 576 + 160 = 736 wide and 384 + 128 = 512 high.
	frame->SetDimensions(768.0f * scale * ratio + FRAME_MARGIN_X, 768.0f * scale + FRAME_MARGIN_Y);
	// A positive offset raises the picture but lowers the menu coordinate: 0.25 gives 384 - 96 =
	// 288.
	frame->SetLocation(Pin_Center, 512.0f, 384.0f - 384.0f * offset);
	AddUnderlay(frame);
}

NDefaultBrightnessMenu::~NDefaultBrightnessMenu()
{
	DeleteMenuPictureQuad(CalibrationImage);
}

NCalibrationImageInterface* NDefaultBrightnessMenu::Calibration() const
{
	// The cast relies on the constructor having given the quad a calibration material; another
	// kind of material here would break it.
	return CalibrationImage ? static_cast<NCalibrationImageInterface*>(CalibrationImage->material) : nullptr;
}

void NDefaultBrightnessMenu::Handle(EMenuMessage const& message, void* payload)
{
	NDefaultSliderMenu::Handle(message, payload);
	if (!CalibrationImage)
		return;
	switch (message.kind)
	{
	case EMenuMessage::Opened:
	case EMenuMessage::TopAgain: CalibrationImage->visible = true; break;
	case EMenuMessage::Closing:
	case EMenuMessage::Covered: CalibrationImage->visible = false; break;
	default: break;
	}
}

void NDefaultBrightnessMenu::TryConfirmChanges()
{
	RequestClose(MenuNavigation_Back);
}
