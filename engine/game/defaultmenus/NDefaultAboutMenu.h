#pragma once

#include "NGameMenu.h"

// The engine's about page: one text, a button that opens the studio's page, and Back.
class NDefaultAboutMenu : public NGameMenu
{
public:
	NDefaultAboutMenu();

	// The site button opens the page and stays; any other button closes the page.
	void Handle(EMenuMessage const& message, void* payload) override;

	// The studio's page: the site button's caption, as it stands, and the address it opens.
	static constexpr const char* SiteAddress = "https://brightcairn.example.org/";
};
