#pragma once

#include "NGameMenu.h"

// A page of sliders for tuning the screen simulation while the tuner picture shows through it:
// no backdrop dims the picture, each slider writes its preference at once, and Back or cancel
// closes the page, applying and reverting nothing. Built by its maker with SetUpButtons before it
// opens.
class CRTTunerMenu : public NGameMenu
{
public:
	// A slider of a page: the preference (a null section for the top-level group), its value
	// format and the value it snaps to, if any.
	struct SliderRow
	{
		const char* section;
		const char* key;
		const char* format;
		bool notched;
		float notch;
	};

	// Accept on Back closes the page; the rest is the base's handling.
	void Handle(EMenuMessage const& message, void* payload) override;
	void OverrideBackdropOpacity(float& opacity) const override;
	// The page's widgets; none here.
	virtual void SetUpButtons();

protected:
	// Back, the shared hint label, a slider for each row from y 64 down 28 apart, and the panel.
	template <size_t N> void SetUpSliders(const SliderRow (&rows)[N]) { SetUpSliders(rows, (int)N); }

private:
	void SetUpSliders(const SliderRow* rows, int count);
};
