/*
 * Builds the corner text of a randomized run. ForRunningGame gathers the values from the player's
 * components and the world, DisplayName finds the map's title through the current minimap's
 * collection, TitleCased shortens and recases it, and Format lays everything out on three lines.
 * No run data is kept between calls; the text is rebuilt from the game's present state each time.
 */
#include "RunInformation.h"

#include <cstdio>

#include "HalcyraGame.h"
#include "HalcyraMenuText.h"
#include "MinimapComponent.h"
#include "NLocMgr.h"
#include "NStringMgr.h"
#include "Player.h"
#include "RandomizerComponent.h"

namespace
{
bool IsBlank(char c)
{
	return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// The bytes of the text that fit in limit without splitting a UTF-8 character.
int WholeCharacters(const NString& text, int limit)
{
	if (text.byteLength <= limit)
		return text.byteLength;
	int length = limit;
	// The byte at length is the first one left out. If it is a continuation byte (10xxxxxx), the
	// cut lies inside a character, so step back to its lead byte and drop it whole: with a limit
	// of 255 and a two-byte character at 254 and 255, the result is 254.
	while (length > 0 && ((unsigned char)text.GetText()[length] & 0xC0) == 0x80)
		--length;
	return length;
}

// A missing entry of either table is the null name, which no string file holds.
NHashedString CollectionTitleKey(const MinimapComponent& minimap)
{
	return minimap.collectionTitleKeys[minimap.minimapCollections[minimap.currentMinimap]];
}
} // namespace

NString RunInformation::ForRunningGame()
{
	HalcyraGame* game = HalcyraGame::GetRunningGame();
	// A null game or player carries down to null components, so the single test below covers every
	// missing link before anything is read.
	Player* player = game ? game->player : nullptr;
	const RandomizerComponent* randomizer = player ? player->GetComponent<RandomizerComponent>() : nullptr;
	const MinimapComponent* minimap = player ? player->GetComponent<MinimapComponent>() : nullptr;
	if (!randomizer || !minimap)
		return NString();
	Values values;
	values.seedLabel = HalcyraMenuText("RandomizerMenu", "Seed");
	values.seedText = randomizer->SeedText;
	values.seedHash = randomizer->SeedHash;
	values.versionLabel = HalcyraMenuText("PauseMenu", "AlgorithmVersion");
	values.algorithmVersion = randomizer->AlgorithmVersion;
	values.mapLabel = HalcyraMenuText("PauseMenu", "CurrentMap");
	values.mapName = DisplayName(*minimap, game->world.loadedMap);
	values.roomX = game->world.currentRoomX;
	values.roomY = game->world.currentRoomY;
	return Format(values);
}

NString RunInformation::Format(const Values& values)
{
	// The hash is padded to eight hex digits, so 0x1a2b shows as 00001a2b. A percent sign in the
	// seed prints as typed because the seed is an argument.
	return NString(Text("%s: \"%s\" (%08x)\n%s: %d\n%s: %s {X=%d,Y=%d}", values.seedLabel.GetText(),
	                    values.seedText.GetText(), values.seedHash, values.versionLabel.GetText(),
	                    values.algorithmVersion, values.mapLabel.GetText(), values.mapName.GetText(), values.roomX,
	                    values.roomY));
}

NString RunInformation::DisplayName(const MinimapComponent& minimap, const NString& mapName)
{
	static const NHashedString file("HalcyraGame");
	static const NHashedString section("Collections");
	const NHashedString key = CollectionTitleKey(minimap);
	NLocMgr* loc = NLocMgr::GetInstance();
	bool inLanguage = false;
	// The null key is ruled out before the string table is asked, and HasString decides before
	// GetString, so a map without a title falls back to its own name.
	const bool titled = key.getString() && loc->HasString(file, section, key, inLanguage);
	return TitleCased(titled ? loc->GetString(file, section, key) : mapName);
}

NString RunInformation::TitleCased(const NString& name)
{
	// The extra byte holds the terminator when the name fills all NAME_BYTES.
	char buffer[NAME_BYTES + 1];
	const int length = WholeCharacters(name, NAME_BYTES);
	const char* text = name.GetText();
	for (int i = 0; i < length; ++i)
	{
		const char c = text[i];
		// Testing i first keeps text[i - 1] in range. Bytes of multi-byte characters lie outside A
		// to Z and pass unchanged, so accented capitals are not lowered.
		const bool lowered = i > 0 && c >= 'A' && c <= 'Z' && !IsBlank(text[i - 1]);
		buffer[i] = lowered ? (char)(c - 'A' + 'a') : c;
	}
	buffer[length] = '\0';
	return NString(buffer, length);
}
