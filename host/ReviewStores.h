// The review store each object of a page names, and what publishing warns about a rating summary
// that would count no review of the page: a summary that names no store, or one that no review
// object on the page writes.
#pragma once
#include "VellumoInterface.h"

#include <string>
#include <vector>

namespace vmxhost {

struct ReviewStore {
    enum Kind { None, TextFile, MySqlTable };
    Kind kind = None;
    std::string name; // the text file's name or the table's
};

// The store as the object's settings sheet shows it ("Database type", "Database filename",
// "Table", on the sheet's Options page where it has one), read as a person reads it; the sheet is
// then cancelled, so the object keeps its settings.
ReviewStore ReadReviewStore(CVellumoExtension& object);

struct PageStore {
    std::string object; // the object's name on the page ("Verdicta2")
    ReviewStore store;
};

// One warning per summary that names no store, or a store none of `writers` writes.
std::vector<std::string> SummaryStoreWarnings(const std::vector<PageStore>& writers,
                                              const std::vector<PageStore>& summaries);

} // namespace vmxhost
