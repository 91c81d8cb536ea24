#include "NMenuMgr.h"

#include <cmath>

#include "MenuMouseRecord.h"
#include "NBaseGame.h"
#include "NControlConfig.h"
#include "NInputHandler.h"

// The frame's menu input: the "Menus" controls and the mouse, read once and sent to the top menu.

namespace
{
// Motions whose squared length is no more than this are no motion.
constexpr float STILL = 0.000001f;
constexpr float THRESHOLD = 0.5f;

// -1, 1, or 0 when both or neither are repeating.
float Axis(NControlConfig& controls, NHashedString group, NHashedString negative, NHashedString positive)
{
	const bool back = controls.IsRepeating(group, negative);
	const bool ahead = controls.IsRepeating(group, positive);
	return back == ahead ? 0.0f : (ahead ? 1.0f : -1.0f);
}
} // namespace

void NMenuMgr::DoInput()
{
	static const NHashedString menus("Menus");
	static const NHashedString navLeft("NavLeft");
	static const NHashedString navRight("NavRight");
	static const NHashedString navUp("NavUp");
	static const NHashedString navDown("NavDown");
	static const NHashedString navNext("NavNext");
	static const NHashedString accept("Accept");
	static const NHashedString cancel("Cancel");
	static const NHashedString click("Click");
	NBaseGame* game = NBaseGame::GetRunningInstance();
	const NVec2 position = game ? game->GetGameMousePos(false) : NVec2();
	// No menu input is read while a menu fades.
	if (state != MenuState_Idle)
	{
		previousMousePos = position;
		return;
	}
	NControlConfig& controls = *NControlConfig::GetInstance();
	const NInputHandler& keys = *NInputHandler::GetInstance();
	const float horizontal = Axis(controls, menus, navLeft, navRight);
	const float vertical = Axis(controls, menus, navUp, navDown);
	// Alt+Enter toggles fullscreen, and Shift+Tab is not the next widget.
	const bool next = controls.IsRepeating(menus, navNext) && !keys.IsShiftDown();
	const bool accepted = controls.IsDownEdge(menus, accept, THRESHOLD) && !keys.IsAltDown();
	const bool cancelled = controls.IsDownEdge(menus, cancel, THRESHOLD);
	MessageInputHandler(EMenuMessage{EMenuMessage::InputBegin}, nullptr);
	ProcessInput(horizontal, vertical, accepted, cancelled, next);
	if (controls.primaryDevice == HLD_KeyboardMouse)
	{
		const bool pressed = controls.IsDownEdge(menus, click, THRESHOLD);
		const bool held = controls.IsDown(menus, click, THRESHOLD) && !pressed;
		const bool released = controls.IsUpEdge(menus, click, THRESHOLD);
		ProcessMouseInput(position, position - previousMousePos, pressed, held, released);
	}
	MessageInputHandler(EMenuMessage{EMenuMessage::InputEnd}, nullptr);
	previousMousePos = position;
}

// Each message goes to the handler of its moment: an earlier one may have started an edit.
void NMenuMgr::ProcessInput(float horizontal, float vertical, bool accept, bool cancel, bool next)
{
	if (std::fabs(horizontal) >= THRESHOLD)
		MessageInputHandler(EMenuMessage{horizontal > 0.0f ? EMenuMessage::NavRight : EMenuMessage::NavLeft}, nullptr);
	if (std::fabs(vertical) >= THRESHOLD)
		MessageInputHandler(EMenuMessage{vertical > 0.0f ? EMenuMessage::NavDown : EMenuMessage::NavUp}, nullptr);
	if (next)
		MessageInputHandler(EMenuMessage{EMenuMessage::Next}, nullptr);
	if (accept)
		MessageInputHandler(EMenuMessage{EMenuMessage::Accept}, nullptr);
	if (cancel)
		MessageInputHandler(EMenuMessage{EMenuMessage::Cancel}, nullptr);
}

void NMenuMgr::ProcessMouseInput(NVec2 position, NVec2 motion, bool pressed, bool held, bool released)
{
	if (!pressed && !released && !(motion.x * motion.x + motion.y * motion.y > STILL))
		return;
	MenuMouseRecord mouse;
	mouse.position = position;
	mouse.motion = NVec3(motion.x, motion.y, 0.0f);
	mouse.pressed = pressed;
	mouse.held = held;
	mouse.released = released;
	MessageInputHandler(EMenuMessage{EMenuMessage::Mouse}, &mouse);
}
