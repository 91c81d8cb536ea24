#pragma once

#include "NDefaultSliderMenu.h"

class NCalibrationImageInterface;
class NMesh;

// The engine's brightness page: the calibration picture in a frame above the brightness slider,
// which brightens or darkens the final picture as it moves. Nothing waits for the page to close.
class NDefaultBrightnessMenu : public NDefaultSliderMenu
{
public:
	NDefaultBrightnessMenu();
	~NDefaultBrightnessMenu() override;
	NDefaultBrightnessMenu(const NDefaultBrightnessMenu&) = delete;
	NDefaultBrightnessMenu& operator=(const NDefaultBrightnessMenu&) = delete;

	// The picture is shown while the page is on top.
	void Handle(EMenuMessage const& message, void* payload) override;
	// Nothing is pending: the page only closes.
	void TryConfirmChanges();

	// Owned with its buffers and material; null without a renderer.
	NMesh* CalibrationImage = nullptr;

private:
	NCalibrationImageInterface* Calibration() const;
};
