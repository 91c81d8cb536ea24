#pragma once

#include "NGameMenu.h"
#include "NTickableEngine.h"

class NMenuLabel;

// The demo's countdown back to the title screen, counted on the engine's frame time so that it runs
// while the game is paused beneath it and while other menus cover it. At zero it resets the game
// and opens the title on its press-start screen; the normal form's Resume and Cancel let play go on.
class DemoIdleMenu : public NGameMenu, public NTickableEngine
{
public:
	// Seconds of 0 or less count the default 15.99.
	DemoIdleMenu(bool noResume, float seconds);

	void Handle(EMenuMessage const& message, void* payload) override;
	void Tick_CalcUpdate(float time, unsigned char mask) override;
	void Tick_CommitUpdate(float time, unsigned char mask) override;

	// The "Countdown" string with the whole seconds left in its one integer conversion, at most 255
	// bytes of whole characters; a string of any other conversions shows the bare number.
	static NString CountdownText(float seconds);

	static constexpr float DEFAULT_SECONDS = 15.99f;
	static constexpr int MAX_TEXT_LENGTH = 255;

	// The forced form: no Resume button, Cancel ignored.
	bool NoResume;
	float RemainingTime;
	// Owned by the widget list.
	NMenuLabel* CountdownLabel = nullptr;

private:
	// Set once the end has been queued, so that a close refused or delayed does not queue it again.
	bool ended = false;
};
