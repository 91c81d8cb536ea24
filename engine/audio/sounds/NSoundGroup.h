#pragma once

// A named set of sounds that share one volume. Until sounds can play, a group only
// keeps its volume.
class NSoundGroup
{
public:
	// Sets the group volume and re-applies it to each member sound.
	void SetVolume(float newVolume);
	float GetVolume() const { return volume; }

private:
	float volume = 1.0f;
};
