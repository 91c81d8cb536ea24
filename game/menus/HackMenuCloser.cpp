#include "HackMenuCloser.h"

#include "NMenuMgr.h"
#include "NSubroutineMgr.h"

HackMenuCloser::HackMenuCloser()
{
	duration = 0.001f;
	inGameTime = false;
}

// Without a manager there is no menu to close, and none is made for it (it may be shut down).
void HackMenuCloser::Deinit()
{
	if (NMenuMgr::Instance)
	{
		NMenuMgr::Instance->CloseAll(MenuNavigation_Forward);
	}
}

void HackMenuCloser::Launch()
{
	NSubroutineMgr* subroutines = NSubroutineMgr::GetInstance();
	subroutines->FinishSubroutine(NHashedString(NAME));
	subroutines->RunSubroutine(new HackMenuCloser(), NHashedString(NAME), -1);
}
