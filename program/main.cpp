// The program: the application object and the module's logger.
#include "program/CVilkoretApp.h"
#include "sdk/LoggerC.h"

// The program's logger lives from start-up to exit; nothing writes to it.
LoggerC g_rLogger("logger.log");

wxIMPLEMENT_APP(CVilkoretApp);
