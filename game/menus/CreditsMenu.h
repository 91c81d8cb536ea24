#pragma once

#include "NGameMenu.h"

// The options root's "Credits": four groups of lines from the string file, each a heading and its
// indented lines, and Back, the only widget to select.
class CreditsMenu : public NGameMenu
{
public:
	CreditsMenu();

	// Accept closes the page whatever is selected; Cancel closes it through the base.
	void Handle(EMenuMessage const& message, void* payload) override;

	// A label of the text pinned middle left at (256 + indent, y), then y one line further down.
	void AddLine(const NString& text, float indent, float& y);
	// An empty line.
	static void AdvanceLine(float& y);

	static constexpr float LINE_HEIGHT = 30.24f;
};
