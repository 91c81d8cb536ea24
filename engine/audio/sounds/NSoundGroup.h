#pragma once

#include "NHashedString.h"
#include "NUtilVector.h"

class NAudioInterface;

// A named set of sounds whose volume scales every member, such as the application's effects and
// music. A sound is in at most one group; the group does not own its members.
class NSoundGroup
{
public:
	explicit NSoundGroup(NHashedString name);
	// Members are let go first, so none keeps pointing at the deleted group.
	~NSoundGroup();
	NSoundGroup(const NSoundGroup&) = delete;
	NSoundGroup& operator=(const NSoundGroup&) = delete;

	// Stored as given, then re-applied to every member in order.
	void SetVolume(float volume);
	float GetVolume() const { return volume; }
	NHashedString GetName() const { return name; }
	const NUtilVector<NAudioInterface*>& GetMembers() const { return members; }

	// Moves the sound here out of any other group; a member already here stays as it is.
	void AddSound(NAudioInterface* sound);
	// Lets a member go; a sound of another group is left alone.
	void RemoveSound(NAudioInterface* sound);

private:
	float volume = 1.0f;
	NUtilVector<NAudioInterface*> members;
	NHashedString name;
};
