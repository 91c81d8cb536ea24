#pragma once

#include "ESliderDirection.h"
#include "NMenuButton.h"
#include "NUtilVector.h"
#include "SliderTravel.h"

// A horizontal slider: a bar of interface glyphs (a left end, six middle pieces, a right end) with
// a knob glyph that left and right step, the mouse drags and a click puts under the pointer, and
// that snaps to notches. Its value runs over a range as the knob runs along the bar. A slider whose
// range is empty (maximum not above minimum) keeps its knob at the left end and its value as given.
class NMenuSlider : public NMenuButton
{
public:
	NMenuSlider();

	// A slider hears nothing and passes nothing on.
	void Handle(EMenuMessage const& message, void* payload) override;
	// The bar is the slider's only text.
	void SetText(NString newText) override;
	bool DraggableX() const override;
	// The drag position moved by whole steps, the knob snapped ahead of the move and committed.
	void StepDragPos(int steps) override;
	// The mouse's drag: the knob follows, snapping to any notch near, and nothing is committed.
	void AdjustDragPos(float delta) override;
	// The knob under a point of the menu.
	void SetDragPos(float atX) override;
	// The drag position becomes the knob's, as clamped and snapped.
	void CommitDragPos() override;
	// The bar, then the knob over it, unshadowed.
	void Draw(NColor8 color, NColor8 color2, bool gradient) override;
	// The bar's size, whatever the text.
	void MeasureAtScale(float& measuredWidth, float& measuredHeight, float atScale) const override;
	// Places the knob from the drag position: clamped to the bar, then snapped as the direction allows.
	virtual void OnSliderPosChanged(ESliderDirection direction);

	// Width and height of the bar, and of the knob at the slider's scale.
	void GetBarDims(NVec2& dims) const;
	void GetSliderDims(NVec2& dims) const;
	// Where the knob is on its run, 0 to 1.
	float GetNormalizedSliderPosition() const;
	// The value the knob shows; the value given last when the range is empty.
	float GetValue() const;
	bool HasRange() const;
	void SetRange(float minimum, float maximum);
	// One step as a value of the range; nothing steps on an empty range.
	void SetStepValue(float value);
	// The knob placed at the value and committed.
	void SetCachedValue(float value);
	// A point the knob snaps to, as a value of the range; the range must be set first.
	void AddNotchValue(float value);

	float rangeMinimum = 0.0f;
	float rangeMaximum = 1.0f;
	float cachedValue = 0.0f;
	// One keyboard step as a share of the range.
	float step = 0.05f;
	// Shares of the range, in the order added.
	NUtilVector<float> notches;
	// Resolved into inline glyph references.
	NString barText;
	NString knobText;
	// Menu units from the bar's left edge: where the knob is asked to be, and the centre of the
	// knob as drawn.
	float dragPosition = 0.0f;
	float knobPosition = 0.0f;

private:
	SliderTravel Travel() const;
};
