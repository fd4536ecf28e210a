#pragma once
// The code window as the drawing dispatcher sees it: its data and add-on fields,
// its display, its Save button, the settings palette's QR version label and
// segments-per-row field. The first use installs it as the dispatcher's host.

#include "render/Dispatcher.h"

Drawing::PreviewHost& codeWindowPreviewHost();
