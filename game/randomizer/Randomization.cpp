#include "Randomization.h"

NUtilSet<MappedRandomOpportunity> Randomization::CountedItems;

void Randomization::RollRandomizer(uint32_t) {}

void Randomization::ClearRandomizer() {}
