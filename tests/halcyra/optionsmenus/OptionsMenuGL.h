#pragma once

#include <X11/keysym.h>

#include <initializer_list>
#include <string>

#include "GameMenuWindowFixture.h"
#include "NMenuMgr.h"
#include "POINT.h"

class NGameMenu;
class NMenuButton;
class SelectedController;

// The game quick-started into the sample campaign's first ice room, a room of the minimap "Ice
// World", paused with Escape and worked into its options pages as a player works them: real keys,
// clicks and a virtual pad into its window, the window read back.
class OptionsMenuGL : public GameMenuWindowFixture
{
protected:
	void SetUp() override;

	// Escape, then Options on the pause menu: the options root on top.
	void OpenOptionsFromPause();
	// The root's entry of that name chosen with Down and Enter, then settled.
	void OpenEntry(const char* name);
	// Down until the selected button has the name (at most one lap of the page); false if none.
	bool SelectByKeys(const char* name);
	template <typename Menu> Menu* Top() const { return dynamic_cast<Menu*>(menus->TopMenu()); }
	NMenuButton* Selected() const;
	std::string SelectedText() const;
	// A click at the button's centre moved by dx menu units: left or right of its middle.
	void ClickOn(const NMenuButton* button, float dx = 0.0f);
	void TapPad(SelectedController& pad, int button);

	// The ways a player flips a spinner, each once.
	enum SpinWay
	{
		SPIN_LEFT,
		SPIN_RIGHT,
		CLICK_LEFT_HALF,
		CLICK_RIGHT_HALF,
		PAD_LEFT,
		PAD_RIGHT,
	};
	static const char* SpinName(SpinWay way);
	void Spin(NMenuButton* spinner, SpinWay way, SelectedController& pad);

	// The ways a player leaves a page back onto the one below, each once.
	enum LeaveWay
	{
		ENTER_ON_BACK,
		ESCAPE,
		PAD_B,
		CLICK_ON_BACK,
	};
	static const char* LeaveName(LeaveWay way);
	// The top page left that way, then settled. Back is the button named "Back", else button 0.
	void Leave(LeaveWay way, SelectedController& pad);

	// The page's first buttons: the name ("" for none), the row and the text.
	struct ButtonRow
	{
		const char* name;
		float y;
		const char* text;
	};
	static void ExpectButtons(const NGameMenu& page, std::initializer_list<ButtonRow> rows);
	// Enter on the page's Reset: its question on top, Cancel preselected.
	void AskReset();
	// The question with Yes, No and Cancel (Cancel selected) answered with Left and Enter, then
	// settled.
	void Answer(const std::string& answer);
	// The window's pixel under a point of the 1024 x 768 menu area.
	POINT WindowPixel(NVec2 menuPoint) const;
	// The brightest channel of the window over the widget's box, in a frame drawn now with the top
	// menu's texts queued again (the last frame took them).
	int Brightest(const NMenuButton* widget);
	// The window's pixel under a point of the 1024 x 768 menu area, in a frame drawn now.
	NColor8 WindowAt(NVec2 menuPoint);
	// A white strip down the window's left edge, drawn with the game's HUD and outside every page's
	// panels; its brightness near the top tells how much a backdrop darkens the picture.
	void AddStrip();
	int Strip();
	// Quits as the player does: the shut-down writes "Config.ini", whose text this answers.
	std::string QuitAndReadConfig();
	// The line "key: value" of the section in the written file, "" when absent.
	static std::string ConfigLine(const std::string& config, const std::string& section,
	                              const std::string& key);
};
