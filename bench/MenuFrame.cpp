#include <benchmark/benchmark.h>

#include <cstdio>

#include "AllocationCount.h"
#include "BenchApplication.h"
#include "NBaseGame.h"
#include "NFont.h"
#include "NGameMenu.h"
#include "NMenuButton.h"
#include "NMenuMgr.h"
#include "NRenderer.h"
#include "NStreamMgr.h"
#include "NSubroutineMgr.h"
#include "NTickableBase.h"

// The menu manager's work per frame while a menu is open. No library a user would pick runs a
// game's menu stack, so no peer is measured beside it.
//
// BM_MenuFrame: one frame of the manager with a shown menu of 12 buttons (a column of labelled
// entries in the engine's menu font): Update (the fade check, the colour, the draw message that
// queues every widget's shadowed text) and DoInput (the "Menus" controls and the mouse, nothing
// pressed), the menu font's queue emptied each frame as the engine's frame tick empties it.
//
// BM_MenuDraw: the same menu with 20 buttons and the panel around them drawn through the engine's
// passes at 1920 x 1080: every highlight quad's and the panel's parameters, the shadowed texts, the
// backdrop. Both need a display (Xvfb with LIBGL_ALWAYS_SOFTWARE=1 will do).

namespace
{

// The engine's application object reading the engine's content as the build makes it.
class MenuGame : public NBaseGame
{
public:
	void addStreamSources() override
	{
		NBaseGame::addStreamSources();
		NStreamMgr::GetInstance()->AddSourceFolder(HALCYRA_ENGINE_CONTENT);
	}
};

BenchApplication& Application()
{
	static BenchApplication application(new MenuGame(), "ZELM Base Game",
	                                    "[Video]\r\nFullscreen: false\r\nWidthWindowed: 1920\r\n"
	                                    "HeightWindowed: 1080\r\nVSync: false\r\n");
	return application;
}

// A column of labelled entries in the engine's menu font, with the panel around them when asked.
NGameMenu* ColumnMenu(NFont* font, int widgets, bool panel)
{
	NGameMenu* menu = new NGameMenu();
	for (int i = 0; i < widgets; ++i)
	{
		char text[32];
		snprintf(text, sizeof text, "Menu entry %d", i + 1);
		NMenuButton* button = new NMenuButton();
		button->SetText(NString(text));
		button->SetLocation(Pin_Center, 512.0f, 40.0f + 34.0f * (float)i);
		button->SetFont(font);
		button->SetScale(0.5f);
		menu->AddButton(button);
	}
	if (panel)
		menu->AddEncompassingUnderlay(NVec2(80, 64));
	return menu;
}

// The menu open and faded in; each frame after empties the font's queue, moves the engine clock on
// (from run to run) and updates the manager.
class OpenMenu
{
public:
	OpenMenu(benchmark::State& state, int widgets, bool panel)
	    : game(Application().game), font(game->GetDefaultMenuFont()), menus(NMenuMgr::GetInstance())
	{
		if (!Application().Drawing() || !font)
		{
			state.SkipWithError("no OpenGL window");
			return;
		}
		NSubroutineMgr::GetInstance()->FinishAllSubroutines();
		menus->CloseAll(MenuNavigation_Back);
		menus->OpenMenu(ColumnMenu(font, widgets, panel), MenuNavigation_Forward);
		for (int i = 0; i < 32; ++i)
			Frame();
		if (menus->menuStack.count != 1 || !menus->AcceptingInput())
			state.SkipWithError("the menu did not open");
	}
	~OpenMenu()
	{
		if (!font)
			return;
		menus->CloseAll(MenuNavigation_Back);
		for (int i = 0; i < 32; ++i)
			Frame();
	}
	OpenMenu(const OpenMenu&) = delete;
	OpenMenu& operator=(const OpenMenu&) = delete;

	void Frame()
	{
		font->Tick_CommitUpdate(0.0f, NTickGroup_Engine);
		game->engineTime += 0.0625f;
		menus->Update(game->engineTime);
	}

	NBaseGame* game;
	NFont* font;
	NMenuMgr* menus;
};
} // namespace

static void BM_MenuFrame(benchmark::State& state)
{
	OpenMenu open(state, 12, false);
	const long before = AllocationCount();
	for (auto _ : state)
	{
		open.Frame();
		open.menus->DoInput();
	}
	state.counters["allocs_per_frame"] =
	    static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);

static void BM_MenuDraw(benchmark::State& state)
{
	OpenMenu open(state, 20, true);
	NRenderer* renderer = NRenderer::Instance;
	const auto draw = [&]
	{
		open.Frame();
		renderer->Begin();
		renderer->RenderAll(NHashedString());
		renderer->End();
		renderer->Present();
	};
	// One frame first, so that storage kept from frame to frame has grown.
	draw();
	const long before = AllocationCount();
	for (auto _ : state)
		draw();
	state.counters["allocs_per_frame"] =
	    static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MenuDraw)->Unit(benchmark::kMicrosecond);
