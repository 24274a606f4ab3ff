#pragma once

class CVilkoretDoc;

// The Transform window's changes of the target effects, relative to what
// they are: one record each when anything changes ("Transform Move",
// "Transform Rotate", "Transform Scale"), then the views' refresh. An
// animated parameter gets a key at each effect's local time. True when a
// record was pushed.
bool ApplyMove(CVilkoretDoc& rDoc, float fX, float fY);
bool ApplyRotate(CVilkoretDoc& rDoc, float fAngle);
bool ApplyScale(CVilkoretDoc& rDoc, float fX, float fY);
