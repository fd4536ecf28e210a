#include "app/FileTypes.h"

namespace FileTypes {

namespace {

enum Row { kEPS, kART, kText, kPDF, kJPG, kVRX3, kTIFF, kPostScript };

std::vector<fw::FileType> build() {
    auto row = [](const char* name, const char* extensions, const char* type, const char* creator) {
        fw::FileType t;
        t.Name = name;
        t.Extensions = extensions;
        t.MacType = type;
        t.MacCreator = creator;
        return t;
    };
    return {
        // Only ".eps": the program opens no other name, so neither the dialogs
        // nor the desktop offer ".vrx", which it would refuse.
        row("VRX4 EPS (*.EPS)", ".eps", "EPSF", "VRX4"),
        row("VRX4 Export (*.ART)", ".art", "TEXT", "ARTZ"),
        row("text/plain", ".asc;.ascii;.bas;.c;.class;.csv;.cp;.cpp;.h;.hp;.hpp;.i3;.java;.m2;.m3;.mak;.text;.txt",
            "TEXT", "????"),
        row("VRX4 PDF (*.PDF)", ".pdf", "EPSF", "VRX4"),
        row("VRX4 JPG (*.JPG)", ".jpg", "JPEG", "????"),
        row("EPSF/VRX3", "", "EPSF", "VRX3"),
        row("VRX4 TIFF (*.TIF)", ".tif", "TIFF", "????"),
        row("postscript/generic", ".eps", "EPSF", "????"),
    };
}

}  // namespace

const std::vector<fw::FileType>& pAllFileTypes() {
    static const std::vector<fw::FileType> all = build();
    return all;
}

// Registering again replaces each type by itself.
void _Initialize() {
    for (const fw::FileType& t : pAllFileTypes()) fw::registerFileType(t);
}

const fw::FileType& VRX4EPSEPS() { return pAllFileTypes().at(kEPS); }
const fw::FileType& VRX4ExportART() { return pAllFileTypes().at(kART); }
const fw::FileType& TextPlain() { return pAllFileTypes().at(kText); }
const fw::FileType& VRX4PDFPDF() { return pAllFileTypes().at(kPDF); }
const fw::FileType& VRX4JPGJPG() { return pAllFileTypes().at(kJPG); }
const fw::FileType& EPSFVRX3() { return pAllFileTypes().at(kVRX3); }
const fw::FileType& VRX4TIFFTIF() { return pAllFileTypes().at(kTIFF); }
const fw::FileType& PostscriptGeneric() { return pAllFileTypes().at(kPostScript); }

}  // namespace FileTypes
