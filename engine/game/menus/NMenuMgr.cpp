#include "NMenuMgr.h"

#include "NGameMenu.h"

NMenuMgr* NMenuMgr::Instance = nullptr;

NMenuMgr::~NMenuMgr()
{
	if (Instance == this)
	{
		Instance = nullptr;
	}
}

NMenuMgr* NMenuMgr::GetInstance()
{
	if (!Instance)
	{
		Instance = new NMenuMgr();
	}
	return Instance;
}

void NMenuMgr::OpenMenu(NGameMenu* menu, MenuNavigation navigation)
{
	if (!menu)
	{
		return;
	}
	requests.push(Request{&typeid(*menu), navigation});
	delete menu;
}

void NMenuMgr::CloseAll(MenuNavigation navigation)
{
	requests.push(Request{nullptr, navigation});
}

void NMenuMgr::Update(float) {}

void NMenuMgr::DoInput() {}

bool NMenuMgr::Empty() const
{
	return true;
}

float NMenuMgr::GetOpacityForBackdrop() const
{
	return 0.0f;
}

void NMenuMgr::OverrideXOffset(float&) const {}

void NMenuMgr::OverrideYOffset(float&) const {}
