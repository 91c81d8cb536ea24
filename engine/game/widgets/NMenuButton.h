#pragma once

#include <cstdint>

#include "EMoveDirection.h"
#include "MenuUnitQuad.h"
#include "NColor8.h"
#include "NHashedString.h"
#include "NMenuInputHandler.h"
#include "NShaderParamInformant.h"
#include "NString.h"
#include "NVec2.h"
#include "PinnedBox.h"

class NFont;
class NRenderableInst;

// The menus' widget: a line of text in a bitmap font, placed by an anchor point in menu units
// (1024 x 768, y downwards). Its menu selects it, draws it every frame in a colour that tells its
// state and sends it the input while it is being edited. Sliders and text fields derive from it.
class NMenuButton : public NMenuInputHandler, public NShaderParamInformant, public PinnedBox
{
public:
	// What a mouse click does to the widget.
	enum ClickMode : int32_t
	{
		Click_Accept = 0,
		// Left or right by the half clicked (spinners).
		Click_LeftRight = 1,
		// Up or down by the half clicked.
		Click_UpDown = 2,
		// The drag position at the click (sliders).
		Click_Drag = 3,
	};

	// Counted among the widgets, with its instance of the shared quad made hidden in the title
	// screen group (above the panels, below the texts).
	NMenuButton();
	~NMenuButton() override;

	// Kinds from EMenuMessage::FirstMenuKind on go to the menu; input is left to subclasses.
	void Handle(EMenuMessage const& message, void* payload) override;

	virtual void SetText(NString newText);
	// Widens the minimum and maximum corners to take in the box.
	virtual void AdjustBounds(NVec2& minimum, NVec2& maximum) const;
	virtual bool Selectable() const;
	virtual bool Editable() const;
	virtual bool DraggableX() const;
	virtual bool DraggableY() const;
	virtual void StepDragPos(int steps);
	virtual void AdjustDragPos(float delta);
	virtual void SetDragPos(float x);
	virtual void CommitDragPos();
	// The text, shadowed, at the box's top left; nothing without a font.
	virtual void Draw(NColor8 color, NColor8 color2, bool gradient);
	virtual void SetEditing(bool on);
	virtual void OnSelected();
	// Measures (through UpdateMeasure, so that a subclass measures what it draws) and places the
	// box by the pin location.
	virtual void UpdateInternal();
	virtual void UpdateMeasure();
	// The text's size at the scale; without a font the sizes are left as they are.
	virtual void MeasureAtScale(float& measuredWidth, float& measuredHeight, float atScale) const;
	// The quad's placement (the box enlarged by half around it), texture and state colour.
	bool SetParam(NShaderParamMapping* mapping, NHashedString pass, NShaderParamInformant* source) override;

	void SetLocation(EPinLocation pin, float atX, float atY);
	void SetFont(NFont* newFont);
	// The scale of a 56-unit font: the given scale times 56 over the font's size.
	void SetScale(float newScale);
	// Within the box, edges included.
	bool MouseOver(NVec2 point) const;
	bool IsInRegion(NVec2 point) const;
	// Shows or hides the highlight quad behind the text.
	void SetBackgroundVisible(bool visible);

	// The quad every widget draws an instance of; its mesh is null while no widget lives.
	static MenuUnitQuad SharedQuad;
	// Every widget scale is relative to a font of this pixel size.
	static constexpr float REFERENCE_FONT_SIZE = 56.0f;

	int32_t clickMode = Click_Accept;
	// Indices of widgets of the same menu, by EMoveDirection; -1 for none.
	int32_t links[MoveDirection_Count] = {-1, -1, -1, -1, -1};
	bool selectable = true;
	NString text;
	// Not owned.
	NFont* font = nullptr;
	float scale = 1.0f;
	// What the menu knows the widget by when it is accepted.
	NHashedString name;
	bool editing = false;
	// This widget's instance of the shared highlight quad, owned; null without a renderer.
	NRenderableInst* quad = nullptr;
};
