#pragma once

#include "NMenuButton.h"
#include "NTextEntryBackend.h"

// A one-line editable field shown between "[ " and " ]", with a blinking "_" at the cursor while
// it is edited. Accept keeps what was typed, cancel goes back to the text of the edit's start; an
// empty field shows its hint while not edited. A text wider than the field may be shrinks the
// field's scale, which never grows back.
class NMenuTextEntry : public NMenuButton
{
public:
	// Accept and cancel end the edit; each frame's draw reads the editing keys.
	void Handle(EMenuMessage const& message, void* payload) override;
	// The backend takes the text, which becomes the committed text and the shown one.
	void SetText(NString newText) override;
	bool Selectable() const override;
	bool Editable() const override;
	void Draw(NColor8 color, NColor8 color2, bool gradient) override;
	// The backend joins the application's text inputs while editing.
	void SetEditing(bool on) override;
	void UpdateInternal() override;
	// The brackets, the display text and, while editing, the cursor.
	void MeasureAtScale(float& measuredWidth, float& measuredHeight, float atScale) const override;
	virtual void SetHintText(NString newHint);
	// The shown text, or the hint in its place while empty and not edited.
	virtual NString GetDisplayText() const;

	// Whether the cursor shows now: cos(8 x the time since the last change) above 0.
	bool CursorShown() const;

	NTextEntryBackend backend;
	NString hint;
	NString committed;
	// Menu units.
	float maximumWidth = 1024.0f;
};
