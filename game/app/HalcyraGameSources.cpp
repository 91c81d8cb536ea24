#include "HalcyraGame.h"

#include "NDefFile.h"
#include "NFileHelpers.h"
#include "NLocMgr.h"
#include "NLogger.h"
#include "NRefusalTally.h"
#include "NSerialResource.h"
#include "NStreamMgr.h"
#include "NStringMgr.h"
#include "SpeedrunComponent.h"

// Where the game's content lies and which string tables it reads.

// The saves folder comes before the game's packs, so that a file the game writes there is read
// back in place of the packed one. Names listed as ".vpk" come from pack directories and folder
// listings: only a plain file name is opened, so content never makes the game open a path
// outside its own folder.
void HalcyraGame::addStreamSources()
{
	NBaseGame::addStreamSources();
	NStreamMgr* streams = NStreamMgr::GetInstance();
	char saves[LOCAL_APP_DATA_PATH_SIZE];
	GetLocalAppDataPath(saves, GetLocalAppDataPathName(), NSerialResource::SAVES_FOLDER, true);
	if (saves[0])
		streams->AddSourceFolder(saves);
	for (const char* pack : {"Halcyra.npk", "HalcyraHeavy.npk", "HalcyraVersion.npk"})
		streams->AddSourcePack(pack);
	NUtilVector<NString> extensions;
	streams->ListFiles(extensions, "*.vpk", false);
	NRefusalTally refused;
	for (const NString& name : extensions)
	{
		if (IsPlainFileName(name.GetText()))
			streams->AddSourcePack(name.GetText());
		else if (refused.Shows())
			NLogger::Log(Text("The pack \"%s\" is not a plain file name; it is not opened", name.GetText()));
	}
	if (refused.Hidden() > 0)
		NLogger::Log(
		    Text("%d more packs whose names are not plain file names are not opened", refused.Hidden()));
}

// One string table per campaign file, named after its ID. An ID that would make the table's name
// a path registers nothing.
void HalcyraGame::AddLocStringFiles()
{
	NBaseGame::AddLocStringFiles();
	NLocMgr* loc = NLocMgr::GetInstance();
	for (const char* file : {"Controls.txt", "HalcyraMenus.txt", "HalcyraGame.txt", "RandomPowerups.txt"})
		loc->AddStringFile(file);
	static const NHashedString campaign("Campaign");
	static const NHashedString id("ID");
	NUtilVector<NString> campaigns;
	NStreamMgr::GetInstance()->ListFiles(campaigns, "*.vdd", false);
	for (const NString& name : campaigns)
	{
		NDefFile file;
		file.LoadCooked(name.GetText());
		const NString strings = file.Root.GetChildByName(campaign).GetKeyValue(id) + "_Strings.txt";
		if (IsPlainFileName(strings.GetText()))
			loc->AddStringFile(strings.GetText());
		else
			NLogger::Log(Text("The campaign %s names the string file \"%s\", which is not a plain file name; it is "
			                  "not registered",
			                  name.GetText(), strings.GetText()));
	}
}

void HalcyraGame::RemoveSaveLeftovers()
{
	NBaseGame::RemoveSaveLeftovers();
	RemoveLeftoversIn(SpeedrunComponent::GHOSTS_FOLDER);
}
