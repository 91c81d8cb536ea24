#pragma once

#include "NGameMenu.h"
#include "NHashedString.h"
#include "NString.h"

// A notice before a save of an older version is continued (the "Loading" string of the key given).
// Okay and Cancel alike go on to the loading page with the campaign start the notice holds; the
// notice stays below it until the campaign start's closer closes both.
class MinimapWarningMenu : public NGameMenu
{
public:
	explicit MinimapWarningMenu(NHashedString key);

	void PrepCampaign(NString const& file, bool continueFromCheckpoint, bool startNewGame);
	void Handle(EMenuMessage const& message, void* payload) override;

	// In menu units, from the notice's left edge and top.
	static constexpr float TEXT_X = 160.0f;
	static constexpr float TEXT_Y = 160.0f;
	static constexpr float WRAP_WIDTH = 704.0f;

	NString WarningText;
	NString CampaignFile;
	bool ContinueFromCheckpoint = false;
	bool StartNewGame = false;

private:
	void GoOn();
	void DrawWarning() const;
};
