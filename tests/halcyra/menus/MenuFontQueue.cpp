#include "MenuFontQueue.h"

#include "HalcyraGame.h"
#include "NMenuMgr.h"

const NUtilVector<NFont::QueuedString>& RedrawnMenuTexts(HalcyraGame& game)
{
	// The frame's picture took the font's queue: the top menu queues it again, as each frame does.
	NFont* font = game.GetDefaultMenuFont();
	font->Tick_CommitUpdate(0.0f, NTickGroup_Engine);
	NMenuMgr::GetInstance()->DrawMenu();
	return font->queuedStrings;
}

const NFont::QueuedString* RedrawnMenuText(HalcyraGame& game, const std::string& text)
{
	const NFont::QueuedString* found = nullptr;
	for (const NFont::QueuedString& queued : RedrawnMenuTexts(game))
		if (std::string(queued.text, queued.length) == text)
			found = &queued;
	return found;
}

std::vector<std::string> RedrawnMenuStrings(HalcyraGame& game)
{
	std::vector<std::string> texts;
	for (const NFont::QueuedString& queued : RedrawnMenuTexts(game))
		texts.emplace_back(queued.text, queued.length);
	return texts;
}
