#pragma once
// Text accessors of the Resources folder.
//
// Each table the program reads from the Resources folder has an accessor of its
// own. The first call reads the whole file and keeps it; every later call hands
// back the same text without touching the disk. A file that is missing or cannot
// be opened gives the empty text, and it is not looked for again during the run:
// the tables are part of the installation, so a second look would only cost time
// at every drawing pass. A read error after the file was opened is an exception
// for the caller's guard.
//
// The text is returned exactly as stored (line ends, trailing blanks, UTF-8).
//
// The accessors live in namespace res; each one in a namespace named after it
// with "_x_" in front, as the rest of the program calls them:
//     res::_x_CodeDat::CodeDat()

#include <cstdint>
#include <string>
#include <string_view>

namespace res {

// The Resources folder: $VRX_BUNDLE/Resources, else <executable dir>/../Resources.
std::string ResourcesFolderPath();

// The shared mechanism: the text of the named file of the Resources folder, read
// on the first call for that name. Each file name is its own accessor.
const std::string& ResourceText(std::string_view fileName);

#define VRX_RES_TEXT(name)         \
    namespace _x_##name {          \
        const std::string& name(); \
    }

// Engine tables.
VRX_RES_TEXT(validChars)
VRX_RES_TEXT(barpatternsc39)
VRX_RES_TEXT(barpatternsC128)
VRX_RES_TEXT(barpatternsCodabar)
VRX_RES_TEXT(barpatternsEAN)
VRX_RES_TEXT(barpatternsITF)
VRX_RES_TEXT(barpatternsIntelligentMail)
VRX_RES_TEXT(barpatterns4SCC)
VRX_RES_TEXT(plrmCharSet)
VRX_RES_TEXT(APArraySource)
VRX_RES_TEXT(AIList)
VRX_RES_TEXT(CodeDat)
VRX_RES_TEXT(theHRCData)
VRX_RES_TEXT(IMBarChar)
VRX_RES_TEXT(FiveOf13)
VRX_RES_TEXT(TwoOf13)
VRX_RES_TEXT(DBlayouts)
VRX_RES_TEXT(Coefs)
VRX_RES_TEXT(ECC200attributesSquare)
VRX_RES_TEXT(ECC200attributesRectangle)

// PostScript pieces of the EPS writer and the glyph-outline libraries.
VRX_RES_TEXT(PSChunks)
VRX_RES_TEXT(PSSeps)
VRX_RES_TEXT(PSProcs)
VRX_RES_TEXT(PSProcsOutlines)
VRX_RES_TEXT(PSSetup)
VRX_RES_TEXT(PSTrail)
VRX_RES_TEXT(WenlowBoldEPSLib)
VRX_RES_TEXT(WenlowCondensedEPSLib)
VRX_RES_TEXT(VRX3SymbolsEPSLib)
VRX_RES_TEXT(RovenaEPSLib)
VRX_RES_TEXT(DellimarEPSLib)
VRX_RES_TEXT(TrevanorEPSLib)

#undef VRX_RES_TEXT

// Piece n (from 1) of the PSChunks text, split at "|"; a piece beyond the last
// is the empty text.
std::string PSChunk(int64_t n);

}  // namespace res
