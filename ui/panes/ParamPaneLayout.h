#pragma once
#include <cstdint>
#include <string>
#include <vector>

class ParamC;

// The parameter list pane's geometry and texts: names in the left quarter,
// value cells from that quarter + 33 pixels, at most 75 wide; a two- or
// three-value parameter has one cell per channel, 21 pixels apart.
enum
{
	PANE_NAME_X = 20,
	PANE_CELL_GAP = 33,
	PANE_CELL_MAX = 75,
	PANE_CHANNEL_PITCH = 21,
	PANE_CELL_HEIGHT = 17,
	PANE_SPIN_STRIP = 14
};

// The parts of a cell a press can hit.
enum
{
	PANE_PART_NONE = 0,
	PANE_PART_UP = 1,
	PANE_PART_DOWN = 2,
	PANE_PART_TEXT = 3,
	PANE_PART_DROPDOWN = 7,
	PANE_PART_SWATCH = 8
};

// How a parameter's cell looks and what it does.
enum
{
	PANE_CELL_SPIN = 1,
	PANE_CELL_DROPDOWN = 2,
	PANE_CELL_SWATCH = 3,
	PANE_CELL_TEXT = 4
};

struct PaneRectS
{
	int32_t x, y, w, h;
	bool contains(int32_t px, int32_t py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

int32_t PaneChannels(const ParamC* pParam);
int32_t PaneCellKind(const ParamC* pParam);
// The cells of a row that starts at i32Top, one per channel.
std::vector<PaneRectS> PaneCells(int32_t i32ClientWidth, int32_t i32Top, int32_t i32Channels);
// The part of a cell of the kind at a point inside it.
int32_t PaneCellPart(const PaneRectS& rCell, int32_t i32Kind, int32_t x, int32_t y);
// A channel's text as the cell shows it: the label of an integer with
// labels (else "%d"), reals with the increment's decimals and "%" (shown
// x 100) or the degree sign, files "<Empty>".
std::string PaneValueText(const ParamC* pParam, int32_t i32Time, int32_t i32Channel);
// The in-place edit's text: the number alone.
std::string PaneEditText(const ParamC* pParam, int32_t i32Time, int32_t i32Channel);
