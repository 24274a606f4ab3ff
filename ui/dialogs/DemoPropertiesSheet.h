#pragma once
class CVilkoretDoc;
class wxWindow;

// Runs the "Demo Properties" sheet on the document: its pages loaded from
// the document, then OK's changes or Cancel's. The wx end code.
int RunDemoProperties(wxWindow* pParent, CVilkoretDoc* pDoc);
