/*
 * Starts a component without an owner; OnSetOwner does nothing unless a derived class overrides
 * it.
 */
#include "NComponent.h"

NComponent::NComponent() : owner(nullptr) {}

NComponent::~NComponent() = default;

void NComponent::OnSetOwner() {}
