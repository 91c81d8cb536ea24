#pragma once

#include <string>
#include <vector>

#include "NMenuButton.h"

// A widget of a set size (through UpdateMeasure, as a subclass measures what it draws) whose
// answers the test chooses, noting the calls the menu makes on it.
class ProbeButton : public NMenuButton
{
public:
	ProbeButton(float atX, float atY, float boxWidth = 100.0f, float boxHeight = 20.0f)
	    : boxWidth(boxWidth), boxHeight(boxHeight)
	{
		SetLocation(Pin_Center, atX, atY);
	}

	bool Editable() const override { return editable; }
	bool DraggableX() const override { return draggableX; }
	bool DraggableY() const override { return draggableY; }
	void StepDragPos(int steps) override { calls.push_back("step " + std::to_string(steps)); }
	void AdjustDragPos(float delta) override { calls.push_back("adjust " + std::to_string((int)delta)); }
	void SetDragPos(float at) override { calls.push_back("set " + std::to_string((int)at)); }
	void CommitDragPos() override { calls.push_back("commit"); }
	void OnSelected() override { ++selections; }
	void Draw(NColor8 color, NColor8, bool) override { drawn.push_back(color); }
	void UpdateMeasure() override
	{
		width = boxWidth;
		height = boxHeight;
	}

	float boxWidth;
	float boxHeight;
	bool editable = false;
	bool draggableX = false;
	bool draggableY = false;
	int selections = 0;
	std::vector<std::string> calls;
	std::vector<NColor8> drawn;
};
