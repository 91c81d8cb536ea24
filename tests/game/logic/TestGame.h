#pragma once

#include <utility>
#include <vector>

#include "NBaseGame.h"
#include "NDefFileNode.h"

// An application object whose answers to the logic core's, the entity factory's and the camera
// components' questions a test sets, and which records the checkpoints and dialog cues it is told of.
class TestGame : public NBaseGame
{
public:
	NHandle GetPlayerHandle() override { return player; }
	bool HACK_IsSpeedrunBest() override { return speedrunBest; }
	bool HACK_IsRandomizerMode() override { return randomizerMode; }
	bool HACK_AllowHalfDeadEntityCreation(NDefFileNode const& node) override
	{
		halfDeadNodes.push_back(node);
		return allowHalfDead;
	}
	unsigned int HACK_GetSessionGUID() override { return session; }
	void GameDoCheckpoint(NHandle self, NHandle checkpoint) override
	{
		checkpoints.emplace_back(self, checkpoint);
	}
	NCamera* GetDefaultCameraForComponents() override { return componentCamera; }
	void PlayDialogAudio(DialogAudioCue cue) override { cues.push_back(cue); }
	NHashedString GetDialogLocFilename() override { return dialogFile; }

	NHandle player;
	bool speedrunBest = false;
	bool randomizerMode = false;
	bool allowHalfDead = false;
	unsigned int session = 0;
	std::vector<NDefFileNode> halfDeadNodes;
	std::vector<std::pair<NHandle, NHandle>> checkpoints;
	std::vector<DialogAudioCue> cues;
	// The engine's answer, the null name, unless a test names a file.
	NHashedString dialogFile;
	// Not owned.
	NCamera* componentCamera = nullptr;
};
