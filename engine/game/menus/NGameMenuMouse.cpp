#include "NGameMenu.h"

#include "MenuMouseRecord.h"
#include "NBaseGame.h"
#include "NMenuButton.h"
#include "NMenuMgr.h"

// The mouse over a menu: hovering selects, a click acts by the widget's click mode, a held button
// drags and its release commits the drag.

namespace
{
// Motions whose squared length is no more than this are no motion.
constexpr float STILL = 0.000001f;
} // namespace

void NGameMenu::HandleMouse(const MenuMouseRecord& mouse)
{
	NVec2 point = mouse.position;
	TransformPoint(point);
	NVec2 motion(mouse.motion.x, mouse.motion.y);
	const bool moved = motion.x * motion.x + motion.y * motion.y > STILL;
	TransformDirection(motion);
	if (!mouse.held)
	{
		for (unsigned int i = 0; i < buttons.count; ++i)
		{
			const NMenuButton* button = buttons[i];
			if (!button || !button->Selectable() || !button->MouseOver(point))
				continue;
			Select((int)i);
			if (mouse.pressed)
				ClickButton((int)i, point);
			break;
		}
	}
	// Whatever the click sent may have rebuilt the widgets: the selection is looked up again.
	NMenuButton* selected = ButtonAt(selectedIndex);
	if (!selected)
		return;
	if (mouse.held && moved)
	{
		if (selected->DraggableX())
			selected->AdjustDragPos(motion.x);
		else if (selected->DraggableY())
			selected->AdjustDragPos(motion.y);
	}
	else if (mouse.released && (selected->DraggableX() || selected->DraggableY()))
		selected->CommitDragPos();
}

void NGameMenu::ClickButton(int index, NVec2 point)
{
	NMenuButton& button = *buttons[(unsigned int)index];
	int32_t message = -1;
	switch (button.clickMode)
	{
	case NMenuButton::Click_Accept: message = EMenuMessage::Accept; break;
	case NMenuButton::Click_LeftRight:
		message = point.x < button.left + button.width * 0.5f ? EMenuMessage::NavLeft : EMenuMessage::NavRight;
		break;
	case NMenuButton::Click_UpDown:
		message = point.y < button.top + button.height * 0.5f ? EMenuMessage::NavUp : EMenuMessage::NavDown;
		break;
	case NMenuButton::Click_Drag: button.SetDragPos(point.x); break;
	default: break;
	}
	if (message != -1)
		NMenuMgr::GetInstance()->MessageInputHandler(EMenuMessage{message}, nullptr);
}

void NGameMenu::TransformPoint(NVec2& point)
{
	const NBaseGame* game = NBaseGame::GetRunningInstance();
	if (!game)
		return;
	point.x = (point.x + game->canvasOffsetX) * game->canvasUnitsPerPixelX;
	point.y = (point.y + game->canvasOffsetY) * game->canvasUnitsPerPixelY;
}

void NGameMenu::TransformDirection(NVec2& direction)
{
	const NBaseGame* game = NBaseGame::GetRunningInstance();
	if (!game)
		return;
	direction.x *= game->canvasUnitsPerPixelX;
	direction.y *= game->canvasUnitsPerPixelY;
}
