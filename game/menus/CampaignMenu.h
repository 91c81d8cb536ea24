#pragma once

#include "NGameMenu.h"
#include "NString.h"
#include "NUtilVector.h"

// The list of the campaign files ("*.vdd") the content sources hold, six to a page, with Back,
// paging (off screen and not selectable for six or fewer), the page number and a heading. A
// campaign chosen starts a new game in it through the loading page, which opens over the list.
class CampaignMenu : public NGameMenu
{
public:
	CampaignMenu();

	// Acts by the selected index: 0 Back, 1 and 2 the pages, wrapping, 5 on the entries.
	void Handle(EMenuMessage const& message, void* payload) override;

	// True leaves the widgets' highlights hidden, as a menu not yet opened has them.
	void SetUpButtons(bool keepBackgrounds);
	// The entry of campaign i, "n. name", fitted to at most ENTRY_WIDTH units.
	void AddCampaign(int i);
	void UpdatePageNumberLabel();
	int GetNumPages() const;

	static constexpr int PER_PAGE = 6;
	static constexpr int FIRST_ENTRY = 5;
	static constexpr float ENTRY_SCALE = 0.8f;
	static constexpr float ENTRY_WIDTH = 928.0f;
	static constexpr float NAME_Y = 368.0f;
	static constexpr float NAME_SCALE = 0.5f;

	int Page = 0;
	NUtilVector<NString> CampaignFiles;
	// Each file's "Campaign" "Name"; empty where the file, the node or the key is missing.
	NUtilVector<NString> CampaignNames;

private:
	void AddFixedWidgets();
	void TurnPage(int step);
	void StartCampaign(int i);
	// The selected entry's campaign name, centred below the list.
	void DrawSelectedName() const;
	static NString ReadName(NString const& file);
};
