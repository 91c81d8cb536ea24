#pragma once

#include "NSerialComponent.h"
#include "NShaderParamInformant.h"
#include "NUtilVector.h"
#include "PopupMessage.h"

// Short messages shown one at a time at the bottom of the screen, each for five seconds with half
// a second of fade at either end, over the shared pop-up backdrop whose opacity it supplies
// ("BackdropOpacity"). Without a backdrop the text is still drawn.
class NPopupComponent : public NSerialComponent, public NShaderParamInformant
{
	NRTTI_DECLARE(NPopupComponent, NSerialComponent)

public:
	// Shows the backdrop's quad and becomes its material's deferred informant.
	NPopupComponent();
	// Hides the backdrop's quad and unlinks its material.
	~NPopupComponent() override;
	NPopupComponent(const NPopupComponent&) = delete;
	NPopupComponent& operator=(const NPopupComponent&) = delete;

	NHashedString GetSerialDataTag() override;
	// Saves nothing: queued messages are not kept.
	void CollateSerialData(NDefFileNode& node) override;
	bool SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source) override;

	void QueueMessage(const NString& text);
	// Ages the head alone; the head leaves once its time is below 0.
	void Tick(float time);
	// 0 with nothing queued; else rising over the head's first half second, falling over its last.
	float GetOpacity() const;
	// The head's text in the 4:3 area, one line height above the bottom, and the backdrop sized
	// to reach one line height beyond the text on both sides.
	void Render();

	// Element 0 is on screen.
	NUtilVector<PopupMessage> messages;

private:
	void SizeBackdrop(float textHeight, float lineHeight, float areaWidth, float screenWidth,
	                  float screenHeight);
};
