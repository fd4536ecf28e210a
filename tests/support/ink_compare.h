#pragma once
// Comparing a picture of a symbol with its document: the document is drawn by
// Ghostscript on its exact %%HiResBoundingBox, without smoothing, at the
// picture's resolution, and the dark areas of the two (bars, modules, text)
// must agree within a pixel at every edge once their origins are aligned.
//
//   rasteriseDocument(eps, dpis, pdf)
//                   one Ghostscript run draws the document at every resolution
//                   asked for (in colour), and the PDF, when one is given, at
//                   the first; the pictures in that order, the PDF's last.
//   compareInk(document, picture, options)
//                   the picture is tried at every offset of up to
//                   `maxShift` pixels either way; at the best one, the
//                   document's dark pixels with no dark picture pixel within
//                   `reach` (missing) and the picture's with no dark document
//                   pixel within `reach` (extra) are counted and located.
//   sameInk(comparison)      success when nothing is missing or extra.
//   sameColours(document, picture, comparison)
//                   the mean colour of what both show dark, and of what both
//                   show light, agree within `tolerance` in every channel.

#include <gtest/gtest.h>

#include <QImage>
#include <QPoint>
#include <QRect>
#include <string>
#include <vector>

namespace vrxtest {

std::vector<QImage> rasteriseDocument(const std::string& epsPath, const std::vector<int>& dpis,
                                      const std::string& pdfPath = "", std::string* error = nullptr);

struct InkOptions {
    int reach = 1;           // pixels an edge may stand off
    int maxShift = 2;        // the origins are aligned within this many pixels
    int dark = 128;          // a grey below this is ink
    int faintPicture = 128;  // picture ink that matches document ink: a
                             // smoothed picture shows a thin bar in grey
};

struct InkComparison {
    QPoint shift;  // picture pixel p shows document pixel p + shift
    int documentInk = 0, pictureInk = 0;
    int missing = 0, extra = 0;           // see above
    QRect documentBounds, pictureBounds;  // all the ink, in each picture's pixels
    QRect missingWhere, extraWhere;       // in the document's pixels
};

InkComparison compareInk(const QImage& document, const QImage& picture, const InkOptions& options = {});
::testing::AssertionResult sameInk(const InkComparison& c);
::testing::AssertionResult sameColours(const QImage& document, const QImage& picture, const InkComparison& c,
                                       int tolerance = 40);

// "(x0, y0) to (x1, y1)".
std::string text(const QRect& r);

}  // namespace vrxtest
