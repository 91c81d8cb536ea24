#pragma once

#include <cstdint>

#include "NGameMenu.h"
#include "NString.h"

struct ScreenResolution;

// The video settings page: spinners of the resolution, windowed or fullscreen and vertical sync
// over pending copies of the "Video" preferences, which leaving applies all at once after a Yes
// (the antialiasing level and the screen rotation go along unchanged), and the way to the
// brightness page. Any left or right counts as a change; nothing is compared with the preferences.
class NDefaultVideoMenu : public NGameMenu
{
public:
	NDefaultVideoMenu();

	void Handle(EMenuMessage const& message, void* payload) override;
	// Steps the selected spinner by the direction, -1 or 1, and marks changes pending whatever is
	// selected.
	void TrySpin(int direction);
	// "< Resolution: 1920x1080 (16:9) >" for the entry at ResolutionIndex.
	void GetResSpinnerText(NString& text);
	// The listed entry of the active resolution, else the largest below it, else the first.
	void FindBestAvailResIndex();
	// Closes, or with changes pending asks first.
	void TryConfirmChanges();

	// Yes applies the pending values through SetAllVideoOptions and closes the page; No closes it.
	// The question has closed itself, so these closes remove the page.
	static void OnAcceptedChanges(NGameMenu* menu);
	static void OnRejectedChanges(NGameMenu* menu);

	// Into the application's sorted resolution list.
	int32_t ResolutionIndex = -1;
	// 0 windowed, 1 fullscreen.
	int32_t WindowingMode = 0;
	int32_t AntialiasLevel = 0;
	bool VSyncOn = false;
	int32_t TateMode = 0;

private:
	// The list entry at ResolutionIndex; 0 x 0 when there is none.
	ScreenResolution SelectedResolution() const;
	NString WindowingText() const;
	NString VSyncText() const;
	void AcceptSelected();
};
