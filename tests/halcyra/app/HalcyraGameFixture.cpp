#include "HalcyraGameFixture.h"

#include "FrameQuad.h"
#include "NEntity.h"
#include "NGUIDComponent.h"
#include "NMenuMgr.h"
#include "NSubroutineMgr.h"

void HalcyraGameFixture::StartGame(const std::string& preferences)
{
	WriteUserFile("Config/", "Config.ini",
	              preferences +
	                  "\r\n[Video]\r\nFullscreen: false\r\nWidthWindowed: 320\r\nHeightWindowed: 240\r\n",
	              "Quintarra");
	halcyra = new HalcyraGame();
	StartUp(halcyra);
	// The door wipe covers the picture until a new game starts; the tests look at the picture.
	if (FrameQuad* wipe = halcyra->featureQuads[HalcyraGame::WIPE_QUAD])
		wipe->visible = false;
	// The title's static also covers the frame until a game starts; the tests draw play, and those of
	// the title screen show it again as the title does, through OnTitleScreenOpened.
	if (FrameQuad* noise = halcyra->featureQuads[HalcyraGame::STATIC_QUAD])
		noise->visible = false;
}

void HalcyraGameFixture::UseSteadyFrames()
{
	halcyra->throttlingDone = true;
	halcyra->fixedEngineDelta = 0.0625f;
}

void HalcyraGameFixture::EndSplash()
{
	NSubroutineMgr::GetInstance()->FinishAllSubroutines();
	// The tests start the campaign they need themselves: the title screen the splash's end opens
	// closes in the same frame, and the game's drawn things show as a new game shows them.
	NMenuMgr::GetInstance()->CloseAll(MenuNavigation_Back);
	halcyra->RunFrame();
	halcyra->OnNewGameStart();
}

Player* HalcyraGameFixture::EnterPlay()
{
	StartGame();
	EndSplash();
	return halcyra->player;
}

Player* HalcyraGameFixture::StartPlaying()
{
	EnterPlay();
	UseSteadyFrames();
	return halcyra->player;
}

NEntity* HalcyraGameFixture::RoomInstance(uint32_t guid) const
{
	for (NEntity* entity : halcyra->dynamicEntities)
	{
		const NGUIDComponent* id = entity->GetComponent<NGUIDComponent>();
		if (id != nullptr && id->GetGUID() == guid)
			return entity;
	}
	return nullptr;
}
