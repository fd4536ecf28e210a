// The two offers: the application releases and the range lists, each filling
// its window from the document just read. The update check reaches them
// through WindowHooks (fillReleaseOffers, fillRangeListOffers).
#include <string>
#include <vector>

#include "framework/core.h"
#include "framework/text.h"
#include "resources/Pictures.h"
#include "ui/DownloadWindows.h"
#include "update/UpdateDocuments.h"
#include "update/UpdateModule.h"

namespace UpdateModule {

void myXMLpopulator() {
    fw::guard("UpdateModule", "myXMLpopulator", [] {
        const auto& v = theXMLversion;
        const int64_t last = v.Ubound2();
        // Row 1 a new release (major or minor newer), row 2 a bug-fix release.
        bool newRelease = false, bugFix = false;
        for (int64_t j = 1; j <= last - 1; ++j) {
            // (glibc's <sys/sysmacros.h> takes the names major and minor.)
            const int64_t ma = fw::ValInt(v.at(1, j)), mi = fw::ValInt(v.at(2, j)), bu = fw::ValInt(v.at(3, j));
            const int64_t refMa = fw::ValInt(v.at(1, last)), refMi = fw::ValInt(v.at(2, last)),
                          refBu = fw::ValInt(v.at(3, last));
            if (ma > refMa)
                newRelease = true;
            else if (ma == refMa && mi > refMi)
                newRelease = true;
            else if (ma == refMa && mi == refMi && bu > refBu)
                bugFix = true;
        }
        const int64_t option = newRelease && bugFix ? 4 : newRelease ? 3 : bugFix ? 2 : 1;

        DownloadWindow& w = DownloadWindow::instance();
        w.DownloadListBox.setHeading(0, " ");
        w.DownloadListBox.setHeading(1, "Name");
        w.DownloadListBox.setHeading(2, "Version");
        w.DownloadListBox.setHeading(3, "Size");
        w.NoteCanvas.setBackdrop(res::_x_VRX41::VRX41());
        auto optionText = [&](int64_t row) {
            return row <= theXMLoptions.Ubound1() && option <= theXMLoptions.Ubound2() ? theXMLoptions.at(row, option)
                                                                                       : std::string();
        };
        w.setTitle(optionText(1));
        w.MessageText.setText(optionText(2));
        w.DescriptionText.setText(optionText(3));
        if (option != 1) w.StaticText1.setText(v.at(0, last) + " in use");
        if (option == 1) {
            w.setWidth(420);
            w.setHeight(144);
            w.CancelButton.setLeft(327);
            w.CancelButton.setTop(102);
            return;
        }
        w.DownloadListBox.setVisible(true);
        auto addRow = [&](int64_t column, bool free) {
            const std::string special =
                2 <= theXMLlist.Ubound1() && column <= theXMLlist.Ubound2() ? theXMLlist.at(2, column) : std::string();
            std::string suffix = free ? "  (FREE)" : "  (PAID)";
            if (!fw::eq(special, "False")) suffix += "  Check our website for information & download.";
            w.myAddOfferRow(column, "VRX4" + suffix, column <= v.Ubound2() ? v.at(0, column) : std::string());
        };
        if (option == 2 || option == 4) addRow(2, true);
        if (option == 3 || option == 4) addRow(1, false);
    });
}

void myISBNXMLpopulator() {
    fw::guard("UpdateModule", "myISBNXMLpopulator", [] {
        std::vector<ISBNDownloadWindow::ListRow> rows;
        for (int64_t i = 1; i <= 2; ++i) {
            auto field = [&](int64_t f) {
                return f <= theXMLlist.Ubound1() && i <= theXMLlist.Ubound2() ? theXMLlist.at(f, i) : std::string();
            };
            rows.push_back({field(1), field(2), myRangeListStatus(i, field(2)), field(3)});
        }
        ISBNDownloadWindow::instance().myShowLists(rows);
    });
}

}  // namespace UpdateModule
