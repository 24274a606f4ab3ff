/*
 * Decides how the parameter pane shows each parameter: how many value cells it gets, which kind of
 * cell, where the cells sit for a given client width, which part of a cell a point hits, and the
 * text a cell or its in-place edit shows. Every function is stateless and works only from the
 * ParamC passed in and the numbers given, so hit testing and painting can call them in any order.
 * PaneValueText builds on PaneEditText, adding the label lookup and the unit suffixes.
 */
#include "ui/panes/ParamPaneLayout.h"

#include <algorithm>

#include "sdk/IntParamC.h"
#include "sdk/ParamC.h"
#include "ui/ParamValues.h"
#include "ui/dialogs/DataExchange.h"

namespace {

float display_scale(const ParamC* pParam)
{
	// A percent parameter is shown scaled by 100, so a stored 0.25 is shown as 25.
	return (pParam->get_style() & PARAM_STYLE_PERCENT) ? 100.0f : 1.0f;
}

}

int32_t PaneChannels(const ParamC* pParam)
{
	// A null parameter still counts as one channel, so callers always get at least one cell.
	if (!pParam)
		return 1;
	if (pParam->get_type() == PARAM_TYPE_VECTOR2)
		return 2;
	if (pParam->get_type() == PARAM_TYPE_VECTOR3)
		return 3;
	return 1;
}

int32_t PaneCellKind(const ParamC* pParam)
{
	switch (pParam ? pParam->get_type() : 0) {
	case PARAM_TYPE_INT:
		// This compares the style for equality, not as a bit test, so an integer whose style has
		// other bits set besides the labels bit gets a spin cell.
		return pParam->get_style() == PARAM_STYLE_LABELS ? PANE_CELL_DROPDOWN : PANE_CELL_SPIN;
	case PARAM_TYPE_FLOAT:
	case PARAM_TYPE_VECTOR2:
	case PARAM_TYPE_VECTOR3:
		return PANE_CELL_SPIN;
	case PARAM_TYPE_COLOR:
		return PANE_CELL_SWATCH;
	case PARAM_TYPE_FILE:
		return PANE_CELL_DROPDOWN;
	default:
		return PANE_CELL_TEXT;
	}
}

std::vector<PaneRectS> PaneCells(int32_t i32ClientWidth, int32_t i32Top, int32_t i32Channels)
{
	// The cells start a quarter of the way across plus the gap. At width 200 that is x = 50 + 33 =
	// 83 and w = min(75, 117) = 75; at width 40, x = 43 and w = max(0, -3) = 0, an empty cell.
	const int32_t x = i32ClientWidth / 4 + PANE_CELL_GAP;
	const int32_t w = std::max(0, std::min<int32_t>(PANE_CELL_MAX, i32ClientWidth - x));
	std::vector<PaneRectS> r;
	for (int32_t c = 0; c < i32Channels; c++)
		r.push_back(PaneRectS{ x, i32Top + c * PANE_CHANNEL_PITCH, w, PANE_CELL_HEIGHT });
	return r;
}

int32_t PaneCellPart(const PaneRectS& rCell, int32_t i32Kind, int32_t x, int32_t y)
{
	if (!rCell.contains(x, y))
		return PANE_PART_NONE;
	// The spin strip is the rightmost 14 pixels of the cell.
	const bool bStrip = x >= rCell.x + rCell.w - PANE_SPIN_STRIP;
	switch (i32Kind) {
	case PANE_CELL_SPIN:
		if (!bStrip)
			return PANE_PART_TEXT;
		// The strip's upper half steps up and its lower half steps down. For a cell at y 10 that
		// is 17 high, h / 2 is 8, so y 10 to 17 is up and 18 to 26 is down.
		return y < rCell.y + rCell.h / 2 ? PANE_PART_UP : PANE_PART_DOWN;
	case PANE_CELL_DROPDOWN:
		return PANE_PART_DROPDOWN;
	case PANE_CELL_SWATCH:
		return PANE_PART_SWATCH;
	default:
		return PANE_PART_TEXT;
	}
}

std::string PaneEditText(const ParamC* pParam, int32_t i32Time, int32_t i32Channel)
{
	if (!pParam)
		return "";
	if (pParam->get_type() == PARAM_TYPE_INT) {
		int32_t i32Value = 0;
		static_cast<const IntParamC*>(pParam)->get_val(i32Time, &i32Value);
		return std::to_string(i32Value);
	}
	float afValues[4];
	// Room is made for four values, and the channel index is clamped to 0 to 3, so an out-of-range
	// channel reads the nearest slot rather than running past the array.
	ReadParamValues(pParam, i32Time, afValues);
	const float fScale = display_scale(pParam);
	// The increment is scaled the same way as the value, so the formatting step for a percent
	// follows the shown number, not the stored one.
	return FormatScaledFloat(afValues[std::clamp(i32Channel, 0, 3)], pParam->get_increment() * fScale, fScale);
}

std::string PaneValueText(const ParamC* pParam, int32_t i32Time, int32_t i32Channel)
{
	if (!pParam)
		return "";
	switch (pParam->get_type()) {
	case PARAM_TYPE_INT: {
		const IntParamC* pInt = static_cast<const IntParamC*>(pParam);
		int32_t i32Value = 0;
		pInt->get_val(i32Time, &i32Value);
		// Only the first label whose value matches is used; with no match, the plain number is
		// shown.
		if (pParam->get_style() == PARAM_STYLE_LABELS)
			for (int32_t i = 0; i < pInt->get_label_count(); i++)
				if (pInt->get_label_value(i) == i32Value)
					return pInt->get_label_name(i);
		return std::to_string(i32Value);
	}
	case PARAM_TYPE_FLOAT:
	case PARAM_TYPE_VECTOR2:
	case PARAM_TYPE_VECTOR3: {
		std::string sText = PaneEditText(pParam, i32Time, i32Channel);
		// Percent is tested before angle, so a parameter with both bits set gets only the "%"
		// suffix.
		if (pParam->get_style() & PARAM_STYLE_PERCENT)
			sText += "%";
		else if (pParam->get_style() & PARAM_STYLE_ANGLE)
			sText += "\xC2\xB0";
		return sText;
	}
	case PARAM_TYPE_FILE:
		// A file cell shows this fixed text whatever the parameter holds.
		return "<Empty>";
	default:
		return "";
	}
}
