/*
 * Keeps two positions along the bar: where the knob is asked to be and where it is drawn. Moves
 * change the first, OnSliderPosChanged derives the second from it, and CommitDragPos copies the
 * second back; the value is read from the knob. Both are in menu units, so font and scale must be
 * set before the value is placed. The range must come before step, notches and value, which are
 * turned into shares of it.
 */
#include "NMenuSlider.h"

#include "NFont.h"

namespace
{
const char* const BAR = "<img>ui:s_l<img><img>ui:s_m<img><img>ui:s_m<img><img>ui:s_m<img><img>ui:s_m<img>"
                        "<img>ui:s_m<img><img>ui:s_m<img><img>ui:s_r<img>";
const char* const KNOB = "<img>ui:s_b<img>";

void Measure(NFont* font, const NString& text, float& width, float& height, float scale)
{
	if (font)
		font->MeasureText(text.GetText(), text.byteLength, width, height, scale, scale, 0.0f, 0.0f);
}
} // namespace

NMenuSlider::NMenuSlider()
    : barText(NString::ResolveMarkup(NString(BAR))), knobText(NString::ResolveMarkup(NString(KNOB)))
{
	clickMode = Click_Drag;
}

void NMenuSlider::Handle(EMenuMessage const&, void*) {}

void NMenuSlider::SetText(NString) {}

bool NMenuSlider::DraggableX() const
{
	return true;
}

void NMenuSlider::StepDragPos(int steps)
{
	if (!HasRange())
		return;
	// On a bar 400 wide with a step of 0.05, one step moves the drag position by 20. The commit
	// below makes the next step start where the knob came to rest.
	dragPosition += (float)steps * step * width;
	OnSliderPosChanged(steps < 0 ? SliderDirection_Decreasing : SliderDirection_Increasing);
	CommitDragPos();
}

void NMenuSlider::AdjustDragPos(float delta)
{
	if (!HasRange())
		return;
	// Left uncommitted so that small moves add up: if the snapped position were copied back, each
	// small delta near a notch would start from the notch again and the knob could stick there.
	dragPosition += delta;
	OnSliderPosChanged(SliderDirection_Absolute);
}

void NMenuSlider::SetDragPos(float atX)
{
	if (!HasRange())
		return;
	dragPosition = atX - left;
	OnSliderPosChanged(SliderDirection_Absolute);
}

void NMenuSlider::CommitDragPos()
{
	dragPosition = knobPosition;
}

void NMenuSlider::Draw(NColor8 color, NColor8 color2, bool gradient)
{
	if (!font)
		return;
	NVec2 knob;
	GetSliderDims(knob);
	font->DrawText(barText.GetText(), barText.byteLength, left, top, scale, scale, color, color2, gradient, 0.0f,
	               0.0f);
	font->DrawText(knobText.GetText(), knobText.byteLength, left + knobPosition - knob.x * 0.5f, top, scale, scale,
	               color, color2, gradient, 0.0f, 0.0f);
}

void NMenuSlider::MeasureAtScale(float& measuredWidth, float& measuredHeight, float atScale) const
{
	Measure(font, barText, measuredWidth, measuredHeight, atScale);
}

void NMenuSlider::OnSliderPosChanged(ESliderDirection direction)
{
	const SliderTravel travel = Travel();
	knobPosition = travel.PositionAt(SliderTravel::Snapped(travel.Normalized(dragPosition), notches, direction));
}

void NMenuSlider::GetBarDims(NVec2& dims) const
{
	dims = NVec2(width, height);
}

void NMenuSlider::GetSliderDims(NVec2& dims) const
{
	dims = NVec2(0.0f, 0.0f);
	Measure(font, knobText, dims.x, dims.y, scale);
}

float NMenuSlider::GetNormalizedSliderPosition() const
{
	return Travel().Normalized(knobPosition);
}

float NMenuSlider::GetValue() const
{
	if (!HasRange())
		return cachedValue;
	return rangeMinimum + (rangeMaximum - rangeMinimum) * GetNormalizedSliderPosition();
}

bool NMenuSlider::HasRange() const
{
	return rangeMaximum > rangeMinimum;
}

void NMenuSlider::SetRange(float minimum, float maximum)
{
	rangeMinimum = minimum;
	rangeMaximum = maximum;
}

void NMenuSlider::SetStepValue(float value)
{
	// A step of 0.5 on a range from 0 to 10 is kept as 0.05. A later SetRange leaves that share as
	// it is.
	step = HasRange() ? value / (rangeMaximum - rangeMinimum) : 0.0f;
}

void NMenuSlider::SetCachedValue(float value)
{
	cachedValue = value;
	const SliderTravel travel = Travel();
	// The value becomes a position and then goes through the usual clamping and snapping, so a
	// value close to a notch can land on it, and GetValue then gives the notch's value, not
	// cachedValue.
	dragPosition = travel.PositionAt(HasRange() ? (value - rangeMinimum) / (rangeMaximum - rangeMinimum) : 0.0f);
	OnSliderPosChanged(SliderDirection_Absolute);
	CommitDragPos();
}

void NMenuSlider::AddNotchValue(float value)
{
	if (HasRange())
		notches.push((value - rangeMinimum) / (rangeMaximum - rangeMinimum));
}

SliderTravel NMenuSlider::Travel() const
{
	NVec2 knob;
	GetSliderDims(knob);
	return SliderTravel{knob.x, width};
}
