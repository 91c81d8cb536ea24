#pragma once

#include "NGameMenu.h"
#include "NHashedString.h"

// Binds the next input pressed to one control of a group: a prompt naming the control, then each
// frame Escape leaves unchanged, Backspace removes every input of the control, and any other input
// that begins joins the control's inputs. The first of the three ends the page. While it lives
// the console hotkey is bound like any other key instead of opening the console.
class NDefaultBindingMenu : public NGameMenu
{
public:
	NDefaultBindingMenu(NHashedString group, NHashedString control);
	// The console hotkey works again, also for a page never shown.
	~NDefaultBindingMenu() override;

	void Handle(EMenuMessage const& message, void* payload) override;

	NHashedString GroupName;
	NHashedString ControlName;
	// Set by the first outcome; nothing acts after it while the page fades out.
	bool Done = false;

private:
	// Escape, Backspace or an input that began, tested in that order, the first acting.
	void Watch();
	void Finish();
};
