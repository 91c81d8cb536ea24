#pragma once

// Dialog events for which the application may play a sound.
enum DialogAudioCue
{
	DialogAudio_Opened = 0,
	DialogAudio_Closed = 1,
	DialogAudio_Advanced = 2,
	DialogAudio_SelectionUp = 3,
	DialogAudio_SelectionDown = 4,
	DialogAudio_Revealing = 5,
	DialogAudio_Revealed = 6,
};
