// The range-list offer: the window's rows from the range-list document.
#include <cmath>
#include <string>
#include <vector>

#include "framework/core.h"
#include "framework/text.h"
#include "symbols/linear/ISBNModule.h"
#include "ui/DownloadWindows.h"
#include "update/UpdateModule.h"

namespace UpdateModule {

std::string myRangeListStatus(int64_t list, const std::string& offeredDate) {
    return fw::guard<std::string>("UpdateModule", "myRangeListStatus", [&] {
        const auto& dates = ISBNModule::theRangeDate;
        for (int64_t j = 1; j <= 3; ++j) {
            const int64_t offered = int64_t(std::trunc(fw::Val(fw::NthField(offeredDate, ".", j))));
            const int64_t installed = list <= dates.Ubound1() && j <= dates.Ubound2() ? dates.at(list, j) : 0;
            if (installed < offered || installed == 0) return std::string("Newer");
            if (offered < installed) return std::string("Older");
        }
        return std::string("Older");
    }, std::string("Older"));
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
