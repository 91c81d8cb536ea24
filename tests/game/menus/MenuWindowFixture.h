#pragma once

#include <X11/keysym.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "EngineFrameFixture.h"
#include "NVec2.h"
#include "XInputWindow.h"

class NGameMenu;
class NMenuSlider;
class NMenuButton;
class NMenuMgr;

// The engine's application whose menus a player drives: real keys, clicks and pointer motion sent
// with XTest into its own shown window, frames of a sixteenth of a second of engine time, and the
// window read back as the frames draw it. The intro splash is over.
class MenuWindowFixture : public EngineFrameFixture
{
protected:
	// The engine's application unless one is given, with the preference lines (the top ones, and
	// those of the section "Video"). The title screen the splash's end opens is closed; or, when
	// kept, opens in the next frame.
	void StartMenus(int width, int height, StartupGame* application = nullptr, bool keepTitle = false,
	                const std::string& preferences = "", const std::string& videoLines = "");
	// One pass of the program's loop.
	void Frame();
	void Frames(int count);
	// Frames until nothing fades and no request waits.
	void Settle();
	// The menu opened and faded in.
	void Show(NGameMenu* menu);
	// The keys held in order, a frame each, then let go, and a frame after.
	void Chord(std::initializer_list<KeySym> keys);
	void Tap(KeySym key) { Chord({key}); }
	// A point of the 1024 x 768 menu area in window pixels, and back.
	NVec2 WindowPixel(NVec2 menuPoint) const;
	// The pointer over the menu point, in a frame of its own.
	void PointAt(NVec2 menuPoint);
	// The left button pressed there in one frame and let go in the next.
	void Click(NVec2 menuPoint);
	// The window as the last frame drew it, before it is presented.
	Picture Shown();
	// The centre of the slider's knob as the next frame draws it, in menu units: the middle of the
	// knob's dark rims across its upper body, a row where the bar draws nothing and only the
	// highlight or the panel lies behind; -1 when no knob shows.
	float KnobSeen(const NMenuSlider* slider);
	// Where the slider's own numbers put the knob's centre, in menu units.
	static float KnobAt(const NMenuSlider* slider);
	// The preferences file as the application's save writes it.
	static std::string SavedPreferences();
	// The brightest channel inside the widget's highlight, left of its text.
	int Highlight(const Picture& picture, const NMenuButton* button) const;
	// The selectable widget whose highlight is brightest in the last frame, by index.
	int Brightest(const NGameMenu* menu);
	// The texts the last frame queued in the menu font, each once (the shadow's copy left out), as
	// the application noted them.
	std::vector<std::string> QueuedTexts() const;
	bool Queued(const std::string& text) const;

	NMenuMgr* menus = nullptr;
	XInputWindow input;
};
