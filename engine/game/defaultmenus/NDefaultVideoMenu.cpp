/*
 * Edits copies of the video settings and hands them to the game together. The constructor reads
 * the running game, finds the list entry nearest the active resolution and builds the spinners
 * from those copies. Handle steps a copy and rewrites its button's text, with buttons recognised
 * by name, not position. Back and the cancel input both go through TryConfirmChanges, whose
 * accepted answer is what writes to the game.
 */
#include "NDefaultVideoMenu.h"

#include <algorithm>

#include "DefaultMenuWidgets.h"
#include "NBaseGame.h"
#include "NMenuButton.h"
#include "NMenuMgr.h"
#include "NMenuUnderlay.h"
#include "NStringMgr.h"
#include "ScreenResolution.h"

namespace
{
const char* const SECTION = "VideoMenu";
constexpr float MIN_PANEL_WIDTH = 960.0f;

// The widgets' names.
const char* const BACK = "Back";
const char* const RESOLUTION = "Spinner_AvailRes";
const char* const WINDOWING = "Spinner_Windowing";
const char* const VSYNC = "Spinner_VSync";
const char* const BRIGHTNESS = "Brightness";

// Euclid's remainder loop; 0 only for two zeros.
uint32_t GreatestCommonDivisor(uint32_t a, uint32_t b)
{
	// For 1920 and 1080 the remainders are 840, 240, 120 and 0, so the result is 120. When a is
	// the smaller, the first pass just swaps the two.
	while (b != 0)
	{
		const uint32_t rest = a % b;
		a = b;
		b = rest;
	}
	return a;
}

// The value stepped by the direction, wrapped into 0 to count - 1.
int32_t Wrapped(int32_t value, int direction, int32_t count)
{
	// With a count of 3, 2 steps right to 0 and 0 steps left to 2. With a count of 0, a step left
	// from 0 gives -1, which SelectedResolution answers with 0 x 0.
	value += direction;
	if (value < 0)
		return count - 1;
	return value >= count ? 0 : value;
}
} // namespace

NDefaultVideoMenu::NDefaultVideoMenu()
{
	AddNamedButton(*this, SECTION, BACK, 512.0f, 496.0f);
	// Keeps the base from closing the page on the cancel input, which would skip the question
	// about changes.
	cancelHandled = true;
	changesPending = false;
	if (const NBaseGame* game = NBaseGame::GetRunningInstance())
	{
		AntialiasLevel = game->FXAA;
		VSyncOn = game->VSync;
		TateMode = game->Tate;
		// FullscreenWindowed has no spinner value of its own: with Fullscreen off it shows as 0,
		// and OnAcceptedChanges reads it from the game again.
		WindowingMode = game->Fullscreen ? 1 : 0;
	}
	// Has to come before the spinner's text is made, since the index starts at -1 and would read
	// as 0 x 0.
	FindBestAvailResIndex();
	NString resolution;
	GetResSpinnerText(resolution);
	AddSpinner(*this, resolution, 512.0f, 272.0f, NHashedString(RESOLUTION));
	AddSpinner(*this, WindowingText(), 512.0f, 328.0f, NHashedString(WINDOWING));
	AddSpinner(*this, VSyncText(), 512.0f, 384.0f, NHashedString(VSYNC));
	AddNamedButton(*this, SECTION, BRIGHTNESS, 512.0f, 440.0f);
	NMenuUnderlay* panel = AddEncompassingUnderlay(NVec2(PANEL_MARGIN_X, PANEL_MARGIN_Y));
	panel->SetDimensions(std::max(panel->width, MIN_PANEL_WIDTH), panel->height);
}

void NDefaultVideoMenu::Handle(EMenuMessage const& message, void* payload)
{
	NGameMenu::Handle(message, payload);
	switch (message.kind)
	{
	case EMenuMessage::NavLeft:
		TrySpin(-1);
		break;
	case EMenuMessage::NavRight:
		TrySpin(1);
		break;
	case EMenuMessage::Accept:
		AcceptSelected();
		break;
	case EMenuMessage::Cancel:
		TryConfirmChanges();
		break;
	default:
		break;
	}
}

void NDefaultVideoMenu::AcceptSelected()
{
	const NMenuButton* selected = ButtonAt(selectedIndex);
	if (!selected)
		return;
	// The windowing and vertical sync spinners have two values each, so Accept can switch them
	// with a step to the right. Accept on the resolution spinner does nothing here.
	if (selected->name == NHashedString(BACK))
		TryConfirmChanges();
	else if (selected->name == NHashedString(WINDOWING) || selected->name == NHashedString(VSYNC))
		TrySpin(1);
	else if (selected->name == NHashedString(BRIGHTNESS))
	{
		if (NBaseGame* game = NBaseGame::GetRunningInstance())
			NMenuMgr::GetInstance()->OpenMenu(game->GetBrightnessMenu(), MenuNavigation_Forward);
	}
}

void NDefaultVideoMenu::TrySpin(int direction)
{
	changesPending = true;
	NMenuButton* selected = ButtonAt(selectedIndex);
	if (!selected)
		return;
	if (selected->name == NHashedString(RESOLUTION))
	{
		const NBaseGame* game = NBaseGame::GetRunningInstance();
		ResolutionIndex = Wrapped(ResolutionIndex, direction, game ? (int32_t)game->displayModes.count : 0);
		NString text;
		GetResSpinnerText(text);
		selected->SetText(text);
	}
	else if (selected->name == NHashedString(WINDOWING))
	{
		WindowingMode = Wrapped(WindowingMode, direction, 2);
		selected->SetText(WindowingText());
	}
	else if (selected->name == NHashedString(VSYNC))
	{
		// With two values both directions lead to the other one, so the direction is not used.
		VSyncOn = !VSyncOn;
		selected->SetText(VSyncText());
	}
}

void NDefaultVideoMenu::GetResSpinnerText(NString& text)
{
	const NString label = MenuString(SECTION, "Resolution");
	const ScreenResolution entry = SelectedResolution();
	const uint32_t divisor = GreatestCommonDivisor(entry.width, entry.height);
	// A mode reported as 0 x 0 has no ratio to reduce.
	uint32_t across = divisor != 0 ? entry.width / divisor : 0;
	uint32_t down = divisor != 0 ? entry.height / divisor : 0;
	// 1280x800 reduces to 8:5, which is shown under its customary name, 16:10.
	if (across == 8 && down == 5)
	{
		across = 16;
		down = 10;
	}
	const char* prefix = "";
	// These sizes are only nearly 16:9: 1366x768 reduces to 683:384 and 1360x768 to 85:48, so the
	// familiar ratio is shown with a "~" before it.
	if ((entry.width == 1360 || entry.width == 1366) && entry.height == 768)
	{
		prefix = "~";
		across = 16;
		down = 9;
	}
	text = Text("< %s: %dx%d (%s%d:%d) >", label.GetText(), (int)entry.width, (int)entry.height, prefix,
	            (int)across, (int)down);
}

void NDefaultVideoMenu::FindBestAvailResIndex()
{
	ResolutionIndex = 0;
	const NBaseGame* game = NBaseGame::GetRunningInstance();
	if (!game)
		return;
	// The active pair, taken before any swap for the screen's rotation.
	const uint32_t width = (uint32_t)std::max(game->backBufferWidth, 0);
	// A negative size is raised to 0 first, because converted to unsigned it would become huge and
	// let every entry match.
	const uint32_t height = (uint32_t)std::max(game->backBufferHeight, 0);
	// The last match wins, which is the largest only because the list is sorted by width and then
	// height. With 1280x720, 1600x900 and 1920x1080 listed, an active 1680x1050 selects 1600x900.
	for (unsigned int i = 0; i < game->displayModes.count; ++i)
	{
		const ScreenResolution& entry = game->displayModes[i];
		if (entry.width < width || (entry.width == width && entry.height <= height))
			ResolutionIndex = (int32_t)i;
	}
}

void NDefaultVideoMenu::TryConfirmChanges()
{
	LeaveConfirmingChanges(*this, SECTION, OnAcceptedChanges, OnRejectedChanges);
}

void NDefaultVideoMenu::OnAcceptedChanges(NGameMenu* menu)
{
	NBaseGame* game = NBaseGame::GetRunningInstance();
	// The cast is unchecked, so this callback may only be given an NDefaultVideoMenu or null.
	const NDefaultVideoMenu* page = static_cast<const NDefaultVideoMenu*>(menu);
	if (game && page)
	{
		const ScreenResolution size = page->SelectedResolution();
		const bool fullscreen = page->WindowingMode > 0;
		// If the game is in its fullscreen window and the page still says windowed, that state is
		// kept and stretch is forced on. Choosing fullscreen turns it off and leaves the stretch
		// setting as it was.
		const bool fullscreenWindowed = !fullscreen && game->FullscreenWindowed;
		const bool stretch = fullscreenWindowed || game->FullscreenWindowedStretch;
		game->SetAllVideoOptions((int)size.width, (int)size.height, page->VSyncOn, fullscreen,
		                         fullscreenWindowed, stretch, page->AntialiasLevel, page->TateMode);
	}
	NMenuMgr::GetInstance()->CloseMenu(MenuNavigation_Back);
}

void NDefaultVideoMenu::OnRejectedChanges(NGameMenu*)
{
	NMenuMgr::GetInstance()->CloseMenu(MenuNavigation_Back);
}

ScreenResolution NDefaultVideoMenu::SelectedResolution() const
{
	const NBaseGame* game = NBaseGame::GetRunningInstance();
	if (!game || ResolutionIndex < 0 || (unsigned int)ResolutionIndex >= game->displayModes.count)
		return ScreenResolution();
	return game->displayModes[(unsigned int)ResolutionIndex];
}

NString NDefaultVideoMenu::WindowingText() const
{
	// The mode is part of the text's key: "Windowing0" or "Windowing1".
	const NString value = MenuString(SECTION, Text("Windowing%d", WindowingMode));
	return SpinnerText(MenuString(SECTION, "Windowing"), value);
}

NString NDefaultVideoMenu::VSyncText() const
{
	return SpinnerText(MenuString(SECTION, "VSync"), MenuString(SECTION, VSyncOn ? "On" : "Off"));
}
