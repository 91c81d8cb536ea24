#include "HalcyraGame.h"

#include "NMSTune.h"
#include "NStreamingAudio_NMS.h"

// The dialog box's blips on the music synthesizer. A named tune is not started again while it
// plays, so a cue sent every frame gives one blip after another, never two at once.

namespace
{
struct DialogTune
{
	const char* name;
	const char* file;
	int32_t priority;
};

const DialogTune DIALOG_TEXT = {"DialogText", "dialog.nms", 200};
const DialogTune DIALOG_ACTION = {"DialogAction", "dialog_opt.nms", 205};
const uint8_t DIALOG_VOICES = 1;

void Play(NStreamingAudio_NMS& synth, const DialogTune& tune)
{
	const NHashedString name(tune.name);
	// The synthesizer would refuse it too, but only after the file was read again.
	if (synth.IsTunePlaying(name))
		return;
	synth.PlayTune(NMSTune(tune.file, tune.priority, DIALOG_VOICES), name, NMS_USAGE_EFFECT, false);
}
} // namespace

void HalcyraGame::PlayDialogAudio(DialogAudioCue cue)
{
	if (!musicSynth)
	{
		return;
	}
	switch (cue)
	{
	case DialogAudio_Closed:
	case DialogAudio_Revealed:
		musicSynth->StopTune(NHashedString(DIALOG_TEXT.name));
		break;
	case DialogAudio_SelectionUp:
	case DialogAudio_SelectionDown:
		Play(*musicSynth, DIALOG_ACTION);
		break;
	case DialogAudio_Revealing:
		Play(*musicSynth, DIALOG_TEXT);
		break;
	default:
		break;
	}
}
