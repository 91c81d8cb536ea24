#include "HalcyraGameFixture.h"

#include "NSubroutineMgr.h"

void HalcyraGameFixture::StartGame(const std::string& preferences)
{
	WriteUserFile("Config/", "Config.ini",
	              preferences +
	                  "\r\n[Video]\r\nFullscreen: false\r\nWidthWindowed: 320\r\nHeightWindowed: 240\r\n",
	              "Quintarra");
	halcyra = new HalcyraGame();
	StartUp(halcyra);
}

void HalcyraGameFixture::UseSteadyFrames()
{
	halcyra->throttlingDone = true;
	halcyra->fixedEngineDelta = 0.0625f;
}

void HalcyraGameFixture::EndSplash()
{
	// The tests start the campaign they need themselves.
	halcyra->campaignAfterSplash = false;
	NSubroutineMgr::GetInstance()->FinishAllSubroutines();
	halcyra->RunFrame();
	if (halcyra->console.isOpen)
		halcyra->console.Toggle();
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
