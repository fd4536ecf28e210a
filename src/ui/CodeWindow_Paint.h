#pragma once
// The code window as the drawing dispatcher sees it: its data and add-on fields,
// its display, its Save button, the settings palette's QR version label and
// segments-per-row field. The first use installs it as the dispatcher's host.

#include "render/Dispatcher.h"

Drawing::PreviewHost& codeWindowPreviewHost();

class CodeWindow;
// The code window may show a symbol for the data now entered: its Draw button
// is enabled and the check of that data found nothing to say (what its display
// and its description are handed, Drawing::DisplayShowsSymbol).
bool codeWindowDataShown(const CodeWindow& w);
