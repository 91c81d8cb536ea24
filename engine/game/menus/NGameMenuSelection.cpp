/*
 * Chooses where a selection move lands and which way a drag step goes. Distance counts along the
 * move's axis alone, so a widget far off to the side can still be the nearest one down. Next
 * measures by list index instead of position and shares the same search and wrap.
 */
#include "NGameMenu.h"

#include <cmath>

#include "NMenuButton.h"

// Selection moves and drag steps.

namespace
{
// Widgets closer than this along the direction are neither ahead nor behind.
constexpr float MOVE_DEAD_ZONE = 1.0f;
// How far apart two neighbours in the list are for Next.
constexpr float NEXT_SPACING = 100.0f;
} // namespace

void NGameMenu::MoveSelection(EMoveDirection direction)
{
	const NMenuButton* selected = ButtonAt(selectedIndex);
	if (!selected)
		return;
	const bool sideways = direction == MoveDirection_Left || direction == MoveDirection_Right;
	// A spinner's menu treats left and right itself.
	if (sideways && selected->clickMode == NMenuButton::Click_LeftRight)
		return;
	const int link = direction >= 0 && direction < MoveDirection_Count ? selected->links[direction] : -1;
	if (link != -1)
	{
		// A link is final: even when it names no widget, the position search is not tried.
		PlayMenuSound();
		if (ButtonAt(link))
			Select(link);
		return;
	}
	const int target = FindMoveTarget(direction);
	if (target == -1)
		return;
	PlayMenuSound();
	Select(target);
}

int NGameMenu::FindMoveTarget(EMoveDirection direction) const
{
	int ahead = -1;
	float aheadDistance = 0.0f;
	int behind = -1;
	float behindDistance = 0.0f;
	for (unsigned int i = 0; i < buttons.count; ++i)
	{
		const NMenuButton* button = buttons[i];
		if ((int)i == selectedIndex || !button || !button->Selectable())
			continue;
		const float distance = DistanceAhead(direction, (int)i);
		// Moving down from y 100 with others at 150 and 300 picks 150; from 300, with 100 and 150
		// behind, it wraps to 100. On a tie the earlier widget wins.
		if (distance > MOVE_DEAD_ZONE && (ahead == -1 || distance < aheadDistance))
		{
			ahead = (int)i;
			aheadDistance = distance;
		}
		else if (distance < -MOVE_DEAD_ZONE && (behind == -1 || -distance > behindDistance))
		{
			behind = (int)i;
			behindDistance = -distance;
		}
	}
	return ahead != -1 ? ahead : behind;
}

float NGameMenu::DistanceAhead(EMoveDirection direction, int index) const
{
	// Both indices must name widgets; the callers have checked them.
	const NMenuButton& from = *buttons[(unsigned int)selectedIndex];
	const NMenuButton& to = *buttons[(unsigned int)index];
	switch (direction)
	{
	case MoveDirection_Up: return from.y - to.y;
	case MoveDirection_Down: return to.y - from.y;
	case MoveDirection_Left: return from.x - to.x;
	case MoveDirection_Right: return to.x - from.x;
	// From index 4 of 5, index 0 lies at -400, the farthest behind, so Next wraps to it.
	case MoveDirection_Next: return (float)(index - selectedIndex) * NEXT_SPACING;
	default: return 0.0f;
	}
}

void NGameMenu::StepDraggable(EMoveDirection direction)
{
	NMenuButton* selected = ButtonAt(selectedIndex);
	if (!selected || !(selected->DraggableX() || selected->DraggableY()))
		return;
	if (direction == MoveDirection_Up || direction == MoveDirection_Left)
		selected->StepDragPos(-1);
	else if (direction == MoveDirection_Down || direction == MoveDirection_Right)
		selected->StepDragPos(1);
}
