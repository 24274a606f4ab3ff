#pragma once

// The program keeps its fixed command and window ids (up to 0xFFFF) as wx
// ids. wx checks menu item and window ids against the signed 16-bit range
// that Windows command ids need; on GTK larger ids work. This lets those two
// checks pass and hands every other failed check to the handler before it.
// Installed once; later calls do nothing.
void AcceptProgramIds();
