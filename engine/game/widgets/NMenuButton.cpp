#include "NMenuButton.h"

#include <algorithm>

#include "NFont.h"
#include "NRenderableInst.h"
#include "PinnedBox.h"

namespace
{
// Every scale is relative to a font of this size.
constexpr float REFERENCE_FONT_SIZE = 56.0f;
constexpr float SHADOW_OFFSET = 2.0f;

int Bytes(const NString& text)
{
	return std::max(text.byteLength, 0);
}
} // namespace

void NMenuButton::Handle(EMenuMessage const& message, void* payload)
{
	if (message.kind >= EMenuMessage::FirstMenuKind && owner)
		owner->Handle(message, payload);
}

void NMenuButton::SetText(NString newText)
{
	text = newText;
	UpdateInternal();
}

void NMenuButton::AdjustBounds(NVec2& minimum, NVec2& maximum) const
{
	minimum.x = std::min(minimum.x, left);
	minimum.y = std::min(minimum.y, top);
	maximum.x = std::max(maximum.x, left + width);
	maximum.y = std::max(maximum.y, top + height);
}

bool NMenuButton::Selectable() const
{
	return selectable;
}

bool NMenuButton::Editable() const
{
	return false;
}

bool NMenuButton::DraggableX() const
{
	return false;
}

bool NMenuButton::DraggableY() const
{
	return false;
}

void NMenuButton::StepDragPos(int) {}

void NMenuButton::AdjustDragPos(float) {}

void NMenuButton::SetDragPos(float) {}

void NMenuButton::CommitDragPos() {}

void NMenuButton::Draw(NColor8 color, NColor8 color2, bool gradient)
{
	if (!font)
		return;
	font->DrawShadowedText(text.GetText(), Bytes(text), left, top, scale, scale, color, color2, gradient, 0.0f,
	                       0.0f, SHADOW_OFFSET, SHADOW_OFFSET);
}

void NMenuButton::SetEditing(bool on)
{
	editing = on;
	UpdateInternal();
}

void NMenuButton::OnSelected() {}

void NMenuButton::UpdateInternal()
{
	UpdateMeasure();
	PlacePinnedBox(pinLocation, x, y, width, height, left, top);
}

void NMenuButton::UpdateMeasure()
{
	MeasureAtScale(width, height, scale);
}

void NMenuButton::MeasureAtScale(float& measuredWidth, float& measuredHeight, float atScale) const
{
	if (font)
		font->MeasureText(text.GetText(), Bytes(text), measuredWidth, measuredHeight, atScale, atScale, 0.0f,
		                  0.0f);
}

void NMenuButton::SetLocation(EPinLocation pin, float atX, float atY)
{
	pinLocation = pin;
	x = atX;
	y = atY;
	UpdateInternal();
}

void NMenuButton::SetFont(NFont* newFont)
{
	font = newFont;
	UpdateInternal();
}

// Before a font is set, or with a font of no size, the scale is kept as given.
void NMenuButton::SetScale(float newScale)
{
	scale = font && font->lineHeight > 0 ? newScale * REFERENCE_FONT_SIZE / (float)font->lineHeight : newScale;
	UpdateInternal();
}

bool NMenuButton::MouseOver(NVec2 point) const
{
	return InPinnedBox(left, top, width, height, point.x, point.y);
}

bool NMenuButton::IsInRegion(NVec2 point) const
{
	return MouseOver(point);
}

void NMenuButton::SetBackgroundVisible(bool visible)
{
	if (quad)
		quad->visible = visible;
}
