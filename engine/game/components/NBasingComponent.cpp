/*
 * Both calls are empty, so force makes no difference here.
 */
#include "NBasingComponent.h"

void NBasingComponent::TryUnbase(bool) {}

void NBasingComponent::TryUnbaseChildren(bool) {}
