#pragma once

// Flag bits shared by the items of the timeline outline: layers, effects,
// gizmos and parameters. Each class adds its own bits above these.
enum
{
	ITEM_EXPANDED = 0x1,
	ITEM_SELECTED = 0x2,
	ITEM_VISIBLE = 0x4,
	ITEM_LOCKED = 0x8,
	ITEM_LAYER = 0x10,
	ITEM_EFFECT = 0x20,
	ITEM_GIZMO = 0x40,
	ITEM_PARAM = 0x80,
	ITEM_HIDDEN = 0x1000
};
