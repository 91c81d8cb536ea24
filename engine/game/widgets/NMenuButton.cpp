/*
 * Keeps a line of text measured and placed, and answers the shader parameters of the highlight
 * quad behind it. The setters for text, font, scale, location and editing store their value and
 * then call UpdateInternal, which measures before it places, because the place depends on the
 * size. SetFont belongs before SetScale, whose result is worked out from the font's line height.
 * The widget holds its instance of the shared quad from constructor to destructor.
 */
#include "NMenuButton.h"

#include <algorithm>

#include "NBaseGame.h"
#include "NColor32f.h"
#include "NFont.h"
#include "NGameMenu.h"
#include "NMat4.h"
#include "NMenuQuadMaterial.h"
#include "NRenderableInst.h"
#include "NShaderParamMapping.h"
#include "NVec3.h"

namespace
{
constexpr float SHADOW_OFFSET = 2.0f;

int Bytes(const NString& text)
{
	return std::max(text.byteLength, 0);
}

NMaterialInterface* MakeQuadMaterial()
{
	NMenuQuadMaterial* material = new NMenuQuadMaterial();
	material->Init();
	return material;
}

NHashedString QuadGroup()
{
	NBaseGame* game = NBaseGame::GetRunningInstance();
	return game ? game->GetDefaultTitleScreenGroupName() : NHashedString();
}
} // namespace

MenuUnitQuad NMenuButton::SharedQuad(MakeQuadMaterial);

NMenuButton::NMenuButton()
{
	quad = SharedQuad.Acquire(this, QuadGroup());
}

NMenuButton::~NMenuButton()
{
	SharedQuad.Release(quad);
}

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
	// The corners come in and go out, so calling this on one widget after another gives the box
	// around them all: x from 10 to 50, widened by a widget from 40 to 90, becomes 10 to 90.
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
	Place();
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
	// Fonts of different sizes come out alike: 0.5 given with a line height of 28 is kept as 0.5 *
	// 56 / 28 = 1. A later SetFont does not work this out again.
	scale = font && font->lineHeight > 0 ? newScale * REFERENCE_FONT_SIZE / (float)font->lineHeight : newScale;
	UpdateInternal();
}

bool NMenuButton::MouseOver(NVec2 point) const
{
	return Holds(point);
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

// The quad is 1.5 times the box and starts a quarter of the box's size before it, which leaves an
// equal margin on both sides: a box 200 wide at left 100 gets a quad from 50 to 350.
// SelectionColor without an owner goes to the base, as unknown names do.
bool NMenuButton::SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source)
{
	static const NHashedString wvpMat("wvpMat");
	static const NHashedString elemTex("elemTex");
	static const NHashedString selectionColor("SelectionColor");
	static const NHashedString quadTexture("MENU_QUAD_TEXTURE");
	const NHashedString name = mapping->name;
	if (name == wvpMat)
		mapping->SetMatrixValue(CreateScaleMatrix(NVec3(width * 1.5f, height * 1.5f, 0.0f)) *
		                        CreateTranslationMatrix(NVec3(left - width * 0.25f, top - height * 0.25f, 0.0f)));
	else if (name == elemTex)
		mapping->SetStringValue(quadTexture);
	else if (name == selectionColor && owner)
	{
		// The owner must be an NGameMenu for this cast to hold. The colour is asked for at each
		// call, so it follows the widget's state.
		const NColor32f color(static_cast<const NGameMenu*>(owner)->GetDrawColorForButton(this));
		mapping->SetVectorValue(NVec4(color.r, color.g, color.b, color.a));
	}
	else
		return NShaderParamInformant::SetParam(mapping, pass, source);
	return true;
}
