/*
 * Checks the geometry and message rules of widgets and panels by calling them directly, with no
 * window or engine started. A location names a pinned point, from which the box's left and top are
 * derived using its size; hit tests and the encompassing panel then work from that box. Messages
 * go from a widget to the menu that owns it, which a recording menu makes visible.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NGameMenu.h"
#include "NMenuLabel.h"
#include "NMenuUnderlay.h"
#include "ProbeButton.h"

// Widgets and panels placed in menu units, without a renderer: boxes, hit tests, scales, the
// messages a widget passes on and the panel around a menu's widgets.


TEST(MenuWidgets, ThePinnedPointPlacesTheBoxAndItsCornerIsFloored)
{
	// Pin_Center at 10.5 with a width of 3 gives 10.5 - 1.5 = 9, and Pin_TopLeft at 7.75 is
	// floored to 7. The bare values 9 and 12 place the box as Pin_Center does: 512 - 200 / 2 = 412
	// and 100 - 40 / 2 = 80.
	const struct
	{
		int pin;
		float x, y, width, height;
		float left, top;
	} cases[] = {
	    {Pin_TopCenter, 512, 100, 200, 40, 412, 100},
	    {Pin_BottomRight, 100, 100, 40, 20, 60, 80},
	    {Pin_Center, 10.5f, 10.5f, 3, 3, 9, 9},
	    {Pin_TopLeft, 7.75f, 3.25f, 10, 10, 7, 3},
	    {Pin_TopRight, 100, 100, 40, 20, 60, 100},
	    {Pin_MiddleLeft, 100, 100, 40, 20, 100, 90},
	    {Pin_MiddleRight, 100, 100, 40, 20, 60, 90},
	    {Pin_BottomLeft, 100, 100, 40, 20, 100, 80},
	    {Pin_BottomCenter, 100, 100, 40, 20, 80, 80},
	    {9, 100, 100, 40, 20, 80, 90},
	    {12, 512, 100, 200, 40, 412, 80},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.pin);
		ProbeButton button(0, 0, c.width, c.height);
		button.SetLocation((EPinLocation)c.pin, c.x, c.y);
		EXPECT_EQ(button.left, c.left);
		EXPECT_EQ(button.top, c.top);
		NMenuUnderlay panel;
		panel.SetDimensions(c.width, c.height);
		panel.SetLocation((EPinLocation)c.pin, c.x, c.y);
		EXPECT_EQ(panel.left, c.left) << "a panel is placed as a widget";
		EXPECT_EQ(panel.top, c.top);
	}
}

TEST(MenuWidgets, TheBoxHoldsItsEdges)
{
	ProbeButton button(0, 0, 40, 20);
	button.SetLocation(Pin_TopLeft, 10, 10);
	NMenuUnderlay panel;
	panel.SetDimensions(40, 20);
	panel.SetLocation(Pin_TopLeft, 10, 10);
	// The box runs from (10, 10) to (50, 30) and all four edges count as inside, so a point 0.01
	// beyond one is out.
	const struct
	{
		NVec2 point;
		bool inside;
	} cases[] = {
	    {NVec2(10, 10), true}, {NVec2(50, 30), true},  {NVec2(50, 20), true},
	    {NVec2(50.01f, 20), false}, {NVec2(30, 30.01f), false}, {NVec2(9.99f, 20), false},
	};
	for (const auto& c : cases)
	{
		EXPECT_EQ(button.MouseOver(c.point), c.inside) << c.point.x << ", " << c.point.y;
		EXPECT_EQ(button.IsInRegion(c.point), c.inside);
		EXPECT_EQ(panel.MouseOver(c.point), c.inside);
	}
}

TEST(MenuWidgets, AWidgetInEditModePassesOnlyTheManagersMessagesToItsMenu)
{
	class Listening : public NGameMenu
	{
	public:
		// Records the kind and does not call the base, so the menu itself reacts to nothing.
		void Handle(EMenuMessage const& message, void*) override { kinds.push_back(message.kind); }
		std::vector<int32_t> kinds;
	};
	Listening menu;
	NMenuButton* button = new NMenuButton();
	menu.AddButton(button);
	EXPECT_EQ(button->owner, &menu);
	button->SetEditing(true);
	for (int32_t kind = EMenuMessage::InputBegin; kind <= EMenuMessage::EditEnd; ++kind)
		button->Handle(EMenuMessage{kind}, nullptr);
	// The loop sends the whole range in order, so this list also pins the numeric values of the
	// message kinds.
	EXPECT_EQ(menu.kinds, (std::vector<int32_t>{12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22}))
	    << "draw and the other manager messages reach the menu; navigation and accept stop here";
	NMenuButton orphan;
	// A widget without a menu has nowhere to pass the message; the call just has to return.
	orphan.Handle(EMenuMessage{EMenuMessage::Draw}, nullptr);
}

TEST(MenuWidgets, ALabelIsNeverSelectedEditedOrDragged)
{
	NMenuLabel label;
	// Set on purpose, to show that a label refuses selection even with the flag on.
	label.selectable = true;
	EXPECT_FALSE(label.Selectable());
	EXPECT_FALSE(label.Editable());
	EXPECT_FALSE(label.DraggableX());
	EXPECT_FALSE(label.DraggableY());
}

TEST(MenuWidgets, AnEncompassingPanelCentresOnTheWidgetsBoxWithTheMarginOnEachSide)
{
	NGameMenu menu;
	// Probe buttons are placed by their centre: the left edge is 300 - 50 = 250 and the right
	// edge, from the second button, 600 + 100 = 700.
	menu.AddButton(new ProbeButton(300, 200, 100, 20));
	menu.AddButton(new ProbeButton(600, 400, 200, 40));
	NMenuUnderlay* all = menu.AddEncompassingUnderlay(NVec2(80, 64));
	// The box runs from (250, 190) to (700, 420).
	EXPECT_EQ(all->width, 450 + 160);
	EXPECT_EQ(all->height, 230 + 128);
	EXPECT_EQ(all->x, 475);
	EXPECT_EQ(all->y, 305);
	// Half of the 610 x 358 panel is 305 x 179, which puts its corner at (170, 126).
	EXPECT_EQ(all->left, 475 - 305);
	EXPECT_EQ(all->top, 305 - 179);

	// This overload measures just the widgets in the list, 100 + 2 * 10 by 20 + 2 * 5, yet the
	// panel still joins the menu's underlays.
	NUtilVector<NMenuButton*> first;
	first.push(menu.buttons[0]);
	NMenuUnderlay* one = menu.AddEncompassingUnderlay(first, NVec2(10, 5));
	EXPECT_EQ(one->width, 120);
	EXPECT_EQ(one->height, 30);
	EXPECT_EQ(one->x, 300);
	EXPECT_EQ(menu.underlays.count, 2u);

	NGameMenu empty;
	NMenuUnderlay* none = empty.AddEncompassingUnderlay(NVec2(80, 64));
	EXPECT_EQ(none->width, 160) << "no widget: a box of no size at the centre, not an inverted one";
	EXPECT_EQ(none->height, 128);
	EXPECT_EQ(none->x, 512);
	EXPECT_EQ(none->y, 384);
	empty.ClearUnderlays();
	EXPECT_EQ(empty.underlays.count, 0u);
}
