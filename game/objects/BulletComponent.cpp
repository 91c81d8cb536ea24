#include "BulletComponent.h"

NHashedString BulletComponent::GetSerialDataTag()
{
	static const NHashedString Tag("Bullet");
	return Tag;
}

void BulletComponent::CollateSerialData(NDefFileNode&) {}

void BulletComponent::Tick_CalcUpdate(float, unsigned char) {}

void BulletComponent::Tick_CommitUpdate(float, unsigned char) {}
