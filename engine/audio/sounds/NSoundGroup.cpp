/*
 * Keeps the member list and each sound's group pointer in step, so both sides change together.
 */
#include "NSoundGroup.h"

#include "NAudioInterface.h"
#include "NPointerList.h"

NSoundGroup::NSoundGroup(NHashedString name) : name(name) {}

NSoundGroup::~NSoundGroup()
{
	for (NAudioInterface* member : members)
		member->SetGroup(nullptr);
}

void NSoundGroup::SetVolume(float newVolume)
{
	volume = newVolume;
	for (NAudioInterface* member : members)
		member->TouchVolume();
}

void NSoundGroup::AddSound(NAudioInterface* sound)
{
	NSoundGroup* const old = sound->GetGroup();
	if (old == this)
		return;
	if (old)
		old->RemoveSound(sound);
	// The old group must let go before this, because RemoveSound ignores a sound whose pointer no
	// longer names that group.
	sound->SetGroup(this);
	members.push(sound);
}

void NSoundGroup::RemoveSound(NAudioInterface* sound)
{
	if (sound->GetGroup() != this)
		return;
	sound->SetGroup(nullptr);
	ListRemoveFirst(members, sound);
}
