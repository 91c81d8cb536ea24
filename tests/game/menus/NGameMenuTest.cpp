/*
 * Sends messages straight to an NGameMenu that is never put on the manager's stack, then checks
 * its selected and editing index and the calls its ProbeButtons noted. Send passes a message by
 * its number, and Mouse packs a pointer state into the record a mouse message carries. What a menu
 * asks of the manager, such as a close or the accept of a click, shows up in the manager's queue
 * or in its top menu, so the tests of these look there. The fixture registers the application
 * before a test and removes the manager after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuMouseRecord.h"
#include "NBaseGame.h"
#include "NGameMenu.h"
#include "NMenuLabel.h"
#include "NMenuMgr.h"
#include "ProbeButton.h"

// The menu base on widgets of its own: selection moves, state colours, edits, cancel and the mouse,
// with an application that is not started and maps window pixels one to one onto menu units.

namespace
{
class MenuBase : public testing::Test
{
protected:
	void SetUp() override
	{
		NCore::Instance = &game;
		// With a scale of 1, the pixel positions in the mouse tests are also menu units; the drag
		// test sets its own scale.
		game.canvasUnitsPerPixelX = game.canvasUnitsPerPixelY = 1.0f;
	}
	void TearDown() override
	{
		// The manager goes while the application is still registered, because closing its menus
		// may reach the application. Where no test made a manager, the pointer is null and the
		// delete does nothing.
		delete NMenuMgr::Instance;
		NCore::Instance = nullptr;
	}

	ProbeButton* Add(float x, float y)
	{
		ProbeButton* button = new ProbeButton(x, y);
		menu.AddButton(button);
		return button;
	}
	void Send(int32_t kind, void* payload = nullptr) { menu.Handle(EMenuMessage{kind}, payload); }
	void Mouse(NVec2 at, bool pressed, bool held = false, bool released = false, NVec2 motion = NVec2())
	{
		// The record lives only for this call, which is enough because the menu handles the
		// message before Send returns.
		MenuMouseRecord mouse;
		mouse.position = at;
		mouse.motion = NVec3(motion.x, motion.y, 0.0f);
		mouse.pressed = pressed;
		mouse.held = held;
		mouse.released = released;
		Send(EMenuMessage::Mouse, &mouse);
	}
	ProbeButton& At(int index) { return *static_cast<ProbeButton*>(menu.buttons[(unsigned int)index]); }

	NBaseGame game;
	NGameMenu menu;
};
} // namespace

TEST_F(MenuBase, MovesGoToTheNearestWidgetAheadAndWrapToTheFarthestBehind)
{
	// A column of three, a label in it, a widget off to the right of the second, and one exactly
	// a unit below the first.
	Add(512, 300);
	Add(512, 356);
	Add(512, 412);
	NMenuLabel* label = new NMenuLabel();
	label->SetLocation(Pin_Center, 512, 384);
	menu.AddButton(label);
	Add(800, 356);
	Add(600, 301);
	// By index: 0, 1 and 2 are the column, 3 the label, 4 the widget at x 800, 5 the one at (600,
	// 301). Down from 2 finds nothing below and wraps to 0, which is 112 away, not to 5, which is
	// 111 away. Right from 1 takes 5 at x 600 before 4 at x 800, although 4 is in the same row. Up
	// from 5 skips 0, just one unit above, and wraps to 2.
	const struct
	{
		const char* what;
		int from;
		int32_t message;
		int to;
	} cases[] = {
	    {"down", 0, EMenuMessage::NavDown, 1},
	    {"down past the label", 1, EMenuMessage::NavDown, 2},
	    {"down from the last wraps to the top", 2, EMenuMessage::NavDown, 0},
	    {"up from the top wraps to the last", 0, EMenuMessage::NavUp, 2},
	    {"right goes by x alone", 1, EMenuMessage::NavRight, 5},
	    {"left from the rightmost", 4, EMenuMessage::NavLeft, 5},
	    {"a unit apart is neither ahead nor behind", 5, EMenuMessage::NavUp, 2},
	    {"next in list order, past the label", 2, EMenuMessage::Next, 4},
	    {"next wraps to the first", 5, EMenuMessage::Next, 0},
	};
	for (const auto& c : cases)
	{
		// Selecting the start anew keeps a case independent of where the one before it ended.
		menu.Select(c.from);
		Send(c.message);
		EXPECT_EQ(menu.selectedIndex, c.to) << c.what;
	}
}

TEST_F(MenuBase, LinksWinOverTheSearchAndSpinnersKeepLeftAndRight)
{
	ProbeButton* first = Add(512, 300);
	Add(512, 356);
	ProbeButton* third = Add(512, 412);
	first->links[MoveDirection_Down] = 2;
	// There are only three widgets, so 7 names none. The search must not step in either: going up
	// from the first, it would wrap to the third.
	first->links[MoveDirection_Up] = 7;
	menu.Select(0);
	Send(EMenuMessage::NavDown);
	EXPECT_EQ(menu.selectedIndex, 2) << "the link";
	menu.Select(0);
	Send(EMenuMessage::NavUp);
	EXPECT_EQ(menu.selectedIndex, 0) << "a link to no widget moves nothing";
	// In this click mode even an explicit link to the left is passed over, so the selection stays
	// at 2.
	third->clickMode = NMenuButton::Click_LeftRight;
	third->links[MoveDirection_Left] = 0;
	menu.Select(2);
	Send(EMenuMessage::NavLeft);
	EXPECT_EQ(menu.selectedIndex, 2) << "a spinner's menu treats left and right";
	menu.Select(-1);
	Send(EMenuMessage::NavDown);
	EXPECT_EQ(menu.selectedIndex, -1) << "nothing selected, nothing moves";
	EXPECT_EQ(third->selections, 2) << "by the link, then by the test";
}

TEST_F(MenuBase, AMenuWithoutSelectableWidgetsSelectsItsFirstLabelAndMovesNowhere)
{
	for (float y : {300.0f, 400.0f})
	{
		NMenuLabel* label = new NMenuLabel();
		label->SetLocation(Pin_Center, 512, y);
		menu.AddButton(label);
	}
	// Labels are not selectable, so opening falls back to the first widget of the list. The moves
	// and the accept then find nothing to act on.
	Send(EMenuMessage::Opened);
	EXPECT_EQ(menu.selectedIndex, 0);
	Send(EMenuMessage::NavDown);
	Send(EMenuMessage::Next);
	EXPECT_EQ(menu.selectedIndex, 0);
	Send(EMenuMessage::Accept);
	EXPECT_EQ(menu.editingIndex, -1);
}

TEST_F(MenuBase, DraggableWidgetsStepOnTheirAxisInsteadOfMoving)
{
	ProbeButton* slider = Add(512, 300);
	Add(512, 356);
	slider->draggableX = true;
	menu.Select(0);
	for (int32_t kind : {EMenuMessage::NavLeft, EMenuMessage::NavRight, EMenuMessage::NavDown})
		Send(kind);
	// Left and right reach the widget as steps of -1 and 1 because it drags along x. It does not
	// drag along y, so down goes on to the search.
	EXPECT_EQ(slider->calls, (std::vector<std::string>{"step -1", "step 1"}));
	EXPECT_EQ(menu.selectedIndex, 1) << "down still moves";
}

TEST_F(MenuBase, EachWidgetDrawsInTheColourOfItsStateTimesTheManagersColour)
{
	ProbeButton* plain = Add(512, 300);
	ProbeButton* selected = Add(512, 356);
	ProbeButton* field = Add(512, 412);
	field->editable = true;
	ProbeButton* other = Add(512, 468);
	other->editable = true;
	NMenuLabel* label = new NMenuLabel();
	menu.AddButton(label);
	menu.Select(1);
	EXPECT_EQ(menu.GetDrawColorForButton(plain), NGameMenu::COLOR_Selectable_Unselected);
	EXPECT_EQ(menu.GetDrawColorForButton(selected), NGameMenu::COLOR_Selectable_Selected);
	EXPECT_EQ(menu.GetDrawColorForButton(field), NGameMenu::COLOR_Editable_Unselected_NotEditing);
	EXPECT_EQ(menu.GetDrawColorForButton(label), NGameMenu::COLOR_Static);
	menu.Select(4);
	EXPECT_EQ(menu.GetDrawColorForButton(label), NGameMenu::COLOR_Static) << "a label never turns bright";

	// The selection is still on the label at 4, so the field is edited without being selected. The
	// other widgets dim to 64, except the label, which keeps its colour.
	menu.Edit(2);
	EXPECT_EQ(menu.GetDrawColorForButton(plain), NColor8(64, 64, 64, 255)) << "another is being edited";
	EXPECT_EQ(menu.GetDrawColorForButton(other), NColor8(64, 64, 64, 255));
	EXPECT_EQ(menu.GetDrawColorForButton(field), NGameMenu::COLOR_Editable_Unselected_Editing);
	EXPECT_EQ(menu.GetDrawColorForButton(label), NGameMenu::COLOR_Static);
	// The menu has five widgets, so 9 edits none and nothing may dim.
	menu.Edit(9);
	EXPECT_EQ(menu.GetDrawColorForButton(plain), NGameMenu::COLOR_Selectable_Unselected)
	    << "an editing index past the list names no widget";
	// Ends the edit, since the drawing below expects the colours of a menu in which nothing is
	// edited.
	menu.Edit(-1);

	menu.Select(1);
	NMenuMgr::GetInstance()->color = NColor8(255, 255, 255, 128);
	Send(EMenuMessage::Draw);
	ASSERT_EQ(selected->drawn.size(), 1u);
	EXPECT_EQ(selected->drawn[0], NColor8(254, 254, 254, 127)) << "255 x 255 / 256 and 255 x 128 / 256";
	// A channel of 128 gives 128 x 255 / 256 = 127.5, cut to 127.
	EXPECT_EQ(plain->drawn[0], NColor8(127, 127, 127, 127));
}

TEST_F(MenuBase, AcceptStartsTheEditOfAnEditableWidgetAndEditEndStopsIt)
{
	Add(512, 300);
	ProbeButton* field = Add(512, 356);
	field->editable = true;
	NMenuMgr::GetInstance()->OpenMenu(new NGameMenu(), MenuNavigation_Forward);
	menu.Select(0);
	Send(EMenuMessage::Accept);
	EXPECT_EQ(menu.editingIndex, -1) << "not editable";
	menu.Select(1);
	// An accept uses up one skip whether or not others are left, so 2 becomes 1.
	menu.acceptSoundsToSkip = 2;
	Send(EMenuMessage::Accept);
	EXPECT_EQ(menu.acceptSoundsToSkip, 1) << "one sound skipped";
	EXPECT_EQ(menu.editingIndex, 1);
	EXPECT_TRUE(field->editing);
	EXPECT_EQ(menu.GetCurrentInputHandler(), field);
	Send(EMenuMessage::EditEnd);
	EXPECT_EQ(menu.editingIndex, -1);
	EXPECT_FALSE(field->editing);
	EXPECT_EQ(menu.GetCurrentInputHandler(), &menu);
	// The editing index names the widget again, but the input stays with the menu because the
	// widget no longer counts as editable.
	field->editable = false;
	menu.Edit(1);
	EXPECT_EQ(menu.GetCurrentInputHandler(), &menu) << "only an editable widget takes the input";
}

TEST_F(MenuBase, CancelClosesTheMenuUnlessItTreatsCancelItself)
{
	NMenuMgr* menus = NMenuMgr::GetInstance();
	Send(EMenuMessage::Cancel);
	// The close stays in the queue because no Update runs here, so the test can read the request
	// itself.
	ASSERT_EQ(menus->requestQueue.count, 1u);
	EXPECT_EQ(menus->requestQueue[0].type, NMenuMgr::APIMessage::Close);
	EXPECT_EQ(menus->navigation, MenuNavigation_Back);
	menu.cancelHandled = true;
	Send(EMenuMessage::Cancel);
	EXPECT_EQ(menus->requestQueue.count, 1u);
}

TEST_F(MenuBase, HoveringSelectsAndAClickActsByTheWidgetsClickMode)
{
	// Boxes of 100 x 20 centred on their points.
	ProbeButton* accept = Add(100, 100);
	ProbeButton* spinner = Add(100, 200);
	spinner->clickMode = NMenuButton::Click_LeftRight;
	ProbeButton* stepper = Add(100, 300);
	stepper->clickMode = NMenuButton::Click_UpDown;
	ProbeButton* slider = Add(100, 400);
	slider->clickMode = NMenuButton::Click_Drag;
	slider->draggableX = true;
	ProbeButton* closed = Add(100, 500);
	closed->selectable = false;
	// Records what the clicks send through the manager.
	class Recorder : public NGameMenu
	{
	public:
		void Handle(EMenuMessage const& message, void*) override { kinds.push_back(message.kind); }
		std::vector<int32_t> kinds;
	};
	Recorder* top = new Recorder();
	NMenuMgr* menus = NMenuMgr::GetInstance();
	menus->OpenMenu(top, MenuNavigation_Forward);
	// Runs the queued open, so that the recorder is the top menu before the first click; what the
	// opening sent it is then dropped.
	menus->Update(0.0f);
	top->kinds.clear();

	// The spinner's box runs from 50 to 150 and from 190 to 210, and (150, 210) still counts as
	// inside. The centre belongs to the right and lower halves: x 99 sends left and x 100 right, y
	// 299 sends up and y 300 down. A pointer moving with the button held selects nothing, so a
	// drag does not lose its widget. A click on the slider sends no message but sets it at 130.
	const struct
	{
		const char* what;
		NVec2 at;
		bool pressed;
		bool held;
		int selected;
		std::vector<int32_t> sent;
	} cases[] = {
	    {"hover", NVec2(60, 100), false, false, 0, {}},
	    {"the box's right edge", NVec2(150, 210), false, false, 1, {}},
	    {"held, hovering", NVec2(100, 300), false, true, 1, {}},
	    {"a click", NVec2(100, 100), true, false, 0, {EMenuMessage::Accept}},
	    {"left half of a spinner", NVec2(99, 200), true, false, 1, {EMenuMessage::NavLeft}},
	    {"right half of a spinner", NVec2(100, 200), true, false, 1, {EMenuMessage::NavRight}},
	    {"top half", NVec2(100, 299), true, false, 2, {EMenuMessage::NavUp}},
	    {"bottom half", NVec2(100, 300), true, false, 2, {EMenuMessage::NavDown}},
	    {"a slider", NVec2(130, 400), true, false, 3, {}},
	    {"not selectable", NVec2(100, 500), true, false, 3, {}},
	    {"nothing there", NVec2(400, 100), true, false, 3, {}},
	};
	for (const auto& c : cases)
	{
		top->kinds.clear();
		Mouse(c.at, c.pressed, c.held);
		EXPECT_EQ(menu.selectedIndex, c.selected) << c.what;
		EXPECT_EQ(top->kinds, c.sent) << c.what;
	}
	EXPECT_EQ(slider->calls, std::vector<std::string>{"set 130"});
	// The hover and the click each select it.
	EXPECT_EQ(accept->selections, 2) << "again on every message while resting on it";
}

TEST_F(MenuBase, AHeldButtonDragsTheSelectedWidgetAndItsReleaseCommits)
{
	ProbeButton* horizontal = Add(100, 100);
	horizontal->draggableX = true;
	ProbeButton* vertical = Add(100, 200);
	vertical->draggableY = true;
	game.canvasUnitsPerPixelX = 2.0f;
	game.canvasUnitsPerPixelY = 4.0f;
	menu.Select(0);
	// The pointer is over neither widget: a drag follows the selection, not the position. The
	// motion (3, 5) is scaled to 3 x 2 = 6 along x and 5 x 4 = 20 along y, and a widget gets only
	// the axis it drags on.
	Mouse(NVec2(), false, true, false, NVec2(3, 5));
	Mouse(NVec2(), false, true, false, NVec2());
	Mouse(NVec2(), false, false, true);
	menu.Select(1);
	Mouse(NVec2(), false, true, false, NVec2(3, 5));
	EXPECT_EQ(horizontal->calls, (std::vector<std::string>{"adjust 6", "commit"})) << "in menu units";
	EXPECT_EQ(vertical->calls, std::vector<std::string>{"adjust 20"});
}

TEST_F(MenuBase, AClickWhoseAcceptRebuildsTheWidgetsLeavesTheMouseWithTheNewOnes)
{
	// Rebuilds its one draggable widget on accept, as the control groups menu rebuilds its rows.
	class Rebuilding : public NGameMenu
	{
	public:
		Rebuilding() { Build(); }
		void Handle(EMenuMessage const& message, void* payload) override
		{
			// The base class finishes with the accept first, because Build then throws away the
			// widgets it works on.
			NGameMenu::Handle(message, payload);
			if (message.kind == EMenuMessage::Accept)
				Build();
		}
		void Build()
		{
			ClearButtons();
			ProbeButton* row = new ProbeButton(100, 100);
			row->draggableX = true;
			AddButton(row);
		}
	};
	Rebuilding* rebuilding = new Rebuilding();
	NMenuMgr* menus = NMenuMgr::GetInstance();
	menus->OpenMenu(rebuilding, MenuNavigation_Forward);
	menus->Update(0.0f);
	// Pressed and released between two frames.
	menus->ProcessMouseInput(NVec2(100, 100), NVec2(), true, false, true);
	ASSERT_EQ(rebuilding->buttons.count, 1u);
	EXPECT_EQ(static_cast<ProbeButton*>(rebuilding->buttons[0])->calls, std::vector<std::string>{"commit"});
}
