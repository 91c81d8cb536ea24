#pragma once

#include "NGameMenu.h"

// A settings page of config sliders over Back: each slider writes its preference as it moves, so
// the page only closes. Its panel spans the middle of the menu area, at least 960 units wide.
class NDefaultSliderMenu : public NGameMenu
{
public:
	// Back, with its text from the section of "Menus", as the first widget, centred at (512, backY).
	explicit NDefaultSliderMenu(const char* section, float backY = 576.0f);

	// Accept on Back closes the page; the cancel input closes it through the base.
	void Handle(EMenuMessage const& message, void* payload) override;

protected:
	// A slider in the column of the page's sliders, named by the key of the page's section.
	void AddSettingSlider(float y, const char* preferenceSection, const char* preferenceKey,
	                      const char* nameKey, const char* valueFormat);
	// The panel around every widget, centred at x 512 and widened by how far off centre it was.
	void AddPanel();

private:
	const char* section;
};
