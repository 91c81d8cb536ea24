#pragma once

#include "NGameMenu.h"
#include "NString.h"

class HalcyraGame;

// The "Loading" page: from its construction to its deletion the door wipe covers the frame and
// no in-game text is drawn. When its fade-in has ended it starts the campaign, a new game or the
// continuation of the quick-save; the campaign start's menu closer then closes every menu.
class CampaignLoadingMenu : public NGameMenu
{
public:
	CampaignLoadingMenu();
	~CampaignLoadingMenu() override;

	void PrepCampaign(NString const& file, bool continueFromCheckpoint, bool startNewGame);
	// The manager sends the fade-in's end again when the page is revealed or when another opens in
	// the same pass; the campaign starts on the first only.
	void Handle(EMenuMessage const& message, void* payload) override;

	NString CampaignFile;
	bool ContinueFromCheckpoint = false;
	bool StartNewGame = false;

private:
	void StartCampaign();
	// The player at the quick-save checkpoint; a slot naming a map this campaign lacks (a save
	// of another or older campaign) starts at the campaign's entry instead.
	static void ContinueFromQuickSave(HalcyraGame& game);
	// The wipe over the frame and the in-game font hidden, or both as play has them.
	static void CoverFrame(bool covered);

	bool started = false;
};
