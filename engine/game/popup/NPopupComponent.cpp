/*
 * Keeps a queue of texts and derives everything shown from the time left on its head. Tick ages
 * the head, and GetOpacity turns its time into a fade. Render uses that opacity for the text and
 * SetParam hands it to the backdrop's shader, so both fade together. The backdrop is looked up
 * afresh at each use, so it may be missing at any point.
 */
#include "NPopupComponent.h"

#include <algorithm>
#include <cstring>

#include "NBaseGame.h"
#include "NDefaultFont.h"
#include "NPopupBackdrop.h"
#include "NPopupBackdropMaterial.h"
#include "NRenderableInterface.h"
#include "NShaderParamMapping.h"

namespace
{
const float FadeTime = 0.5f;

// Sets visibility and informant together; the destructor passes null so that the material keeps no
// pointer to a destroyed component.
void LinkBackdrop(bool visible, NShaderParamInformant* informant)
{
	NPopupBackdrop* backdrop = NPopupBackdrop::Find();
	NRenderableInterface* quad = backdrop != nullptr ? backdrop->Quad() : nullptr;
	if (quad == nullptr)
	{
		return;
	}
	quad->visible = visible;
	if (quad->material != nullptr)
	{
		quad->material->SetDeferredSPI(informant);
	}
}

unsigned char Alpha(float opacity)
{
	if (opacity >= 1.0f)
	{
		return 255;
	}
	// Truncates, so 0.5 gives 127. Both ends are settled beforehand, because converting a float
	// outside the range of unsigned char is undefined.
	return opacity <= 0.0f ? 0 : (unsigned char)(opacity * 255.0f);
}
} // namespace

NPopupComponent::NPopupComponent()
{
	LinkBackdrop(true, this);
}

NPopupComponent::~NPopupComponent()
{
	LinkBackdrop(false, nullptr);
}

NHashedString NPopupComponent::GetSerialDataTag()
{
	static const NHashedString Tag("Popup");
	return Tag;
}

void NPopupComponent::CollateSerialData(NDefFileNode&) {}

bool NPopupComponent::SetParam(NShaderParamMapping* mapping, NHashedString pass,
                               NShaderParamInformant* source)
{
	static const NHashedString BackdropOpacity("BackdropOpacity");
	if (mapping->name != BackdropOpacity)
	{
		return NShaderParamInformant::SetParam(mapping, pass, source);
	}
	mapping->SetFloatValue(GetOpacity());
	return true;
}

void NPopupComponent::QueueMessage(const NString& text)
{
	PopupMessage message;
	message.text = text;
	messages.push(message);
}

void NPopupComponent::Tick(float time)
{
	if (messages.count == 0)
	{
		return;
	}
	messages[0].timeLeft -= time;
	// At most one message leaves per call and the excess time is not carried over: with 0.2 left
	// and a step of 1, the next message still starts at its full 5 seconds.
	if (messages[0].timeLeft < 0.0f)
	{
		messages.erase(0);
	}
}

float NPopupComponent::GetOpacity() const
{
	if (messages.count == 0)
	{
		return 0.0f;
	}
	const float t = messages[0].timeLeft;
	if (t < FadeTime)
	{
		// The factor 2 is 1 / FadeTime and must change with it: 0.25 seconds left gives 0.5.
		return std::clamp(2.0f * t, 0.0f, 1.0f);
	}
	if (t > PopupMessage::LIFETIME - FadeTime)
	{
		return std::clamp(2.0f * (PopupMessage::LIFETIME - t), 0.0f, 1.0f);
	}
	return 1.0f;
}

void NPopupComponent::Render()
{
	NBaseGame* game = NBaseGame::GetInstance();
	NFont* font = game != nullptr ? game->GetDefaultFont() : nullptr;
	if (font == nullptr)
	{
		return;
	}
	const float screenWidth = (float)game->logicalWidth;
	const float screenHeight = (float)game->logicalHeight;
	// Text keeps its share of the screen height: the scale is 0.5 at 768 high and 1 at 1536.
	const float scale = 0.5f * screenHeight / 768.0f;
	const float lineHeight = scale * (float)font->lineHeight;
	// At 1920 by 1080 the area is 1440 wide; a screen narrower than 4:3 uses its whole width.
	const float areaWidth = std::min(screenHeight * 1.3333334f, screenWidth);
	float width = 0.0f;
	float height = 0.0f;
	if (messages.count > 0)
	{
		const NString& text = messages[0].text;
		const int length = (int)std::strlen(text.GetText());
		const float wrap = areaWidth - 2.0f * lineHeight;
		// Measured before drawing, because the text is placed upwards from the bottom edge and its
		// top depends on the wrapped height.
		font->MeasureText(text.GetText(), length, width, height, scale, scale, wrap, screenHeight);
		const unsigned char alpha = Alpha(GetOpacity());
		const NColor8 colour(255, 255, 255, alpha);
		font->DrawShadowedText(text.GetText(), length, (screenWidth - areaWidth) / 2.0f + lineHeight,
		                       screenHeight - lineHeight - height, scale, scale, colour, colour, false, wrap,
		                       screenHeight, 2.0f, 2.0f);
	}
	// Also called with an empty queue, since this is what hides the quad after the last message
	// has left.
	SizeBackdrop(height, lineHeight, areaWidth, screenWidth, screenHeight);
}

// A screen of no size (a minimised window) leaves the band as it was rather than divide by 0.
void NPopupComponent::SizeBackdrop(float textHeight, float lineHeight, float areaWidth, float screenWidth,
                                   float screenHeight)
{
	NPopupBackdrop* backdrop = NPopupBackdrop::Find();
	NRenderableInterface* quad = backdrop != nullptr ? backdrop->Quad() : nullptr;
	if (quad == nullptr)
	{
		return;
	}
	quad->visible = GetOpacity() > 0.0f;
	NPopupBackdropMaterial* material = backdrop->Material();
	if (material == nullptr || screenWidth <= 0.0f || screenHeight <= 0.0f)
	{
		return;
	}
	material->widthFraction = areaWidth / screenWidth;
	// A text 40 high with lines of 20 on a screen of 800 gives 80 / 800, or 0.1.
	material->heightFraction = (textHeight + 2.0f * lineHeight) / screenHeight;
}
