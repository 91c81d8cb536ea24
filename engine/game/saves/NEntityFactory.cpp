#include "NEntityFactory.h"

void NEntityFactory::SaveEntity(NEntity*) {}
