#pragma once
// The program's start: stage one loads the tables and makes the palettes, stage
// two turns them into a working document window with the first symbol drawn.

namespace APP {

// Stage one: the code table and the human-readable-text table, the two palettes
// (hidden), the checksum object; then hands over to stage two.
void OpenZero();

// Stage two: start-up defaults, the code table parsed and the prefs applied, the
// current code type loaded, the palettes and the code window shown and the
// current symbol verified and drawn. The document counts as saved afterwards.
void Open2();

}  // namespace APP
