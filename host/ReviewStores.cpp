#include "ReviewStores.h"

#include "HostWindow.h"
#include "SheetScript.h"

#include "ui/Controls.h"
#include "ui/ModalDriver.h"
#include "ui/PropertySheet.h"
#include "ui/UserInput.h"

namespace vmxhost {

namespace {

// A person who opens the sheet, looks at the store's settings and cancels.
class StoreReader : public VmxModalDriver {
public:
    bool Act(HWND sheet) override
    {
        if (m_looked)
            return false;
        m_looked = true;
        std::string pages;
        const int options = FindSheetPage(sheet, "Options", pages);
        auto* s = dynamic_cast<CPropertySheet*>(VmxAttachedObject(sheet));
        if (options >= 0 && s)
            VmxUserClickTab(s->GetTabControl(), options);
        HWND type = FindSheetControl(sheet, "Database type");
        const LRESULT kind = type ? SendMessageW(type, CB_GETCURSEL, 0, 0) : -1;
        HWND name = FindSheetControl(sheet, kind == 1 ? "Table" : "Database filename");
        if ((kind == 0 || kind == 1) && name) {
            store.kind = kind == 0 ? ReviewStore::TextFile : ReviewStore::MySqlTable;
            store.name = VmxWindowText(name).ToUtf8();
        }
        VmxUserClick(GetDlgItem(sheet, IDCANCEL));
        return true;
    }

    ReviewStore store;

private:
    bool m_looked = false;
};

std::string Describe(const ReviewStore& store)
{
    return std::string(store.kind == ReviewStore::MySqlTable ? "the MySQL table" : "the text file") + " \"" +
           store.name + "\"";
}

} // namespace

ReviewStore ReadReviewStore(CVellumoExtension& object)
{
    StoreReader reader;
    VmxModalDriver* previous = VmxSetModalDriver(&reader);
    {
        HostWindow host;
        object.Properties(host.hwnd);
    }
    VmxSetModalDriver(previous);
    return reader.store;
}

std::vector<std::string> SummaryStoreWarnings(const std::vector<PageStore>& writers,
                                              const std::vector<PageStore>& summaries)
{
    std::vector<std::string> warnings;
    for (const PageStore& summary : summaries) {
        const ReviewStore& s = summary.store;
        if (s.kind == ReviewStore::None || s.name.empty()) {
            warnings.push_back("The rating summary " + summary.object +
                               " names no review store: it counts no reviews. Set its store to the one the "
                               "review page writes and publish again.");
            continue;
        }
        std::string written;
        bool counted = false;
        for (const PageStore& w : writers) {
            if (w.store.kind == s.kind && w.store.name == s.name)
                counted = true;
            if (w.store.kind != ReviewStore::None)
                written += (written.empty() ? " " : "; ") + w.object + " writes " + Describe(w.store);
        }
        if (!counted)
            warnings.push_back("The rating summary " + summary.object + " counts " + Describe(s) +
                               ", which no review object on this page writes: it counts none of their reviews." +
                               written + (written.empty() ? "" : "."));
    }
    return warnings;
}

} // namespace vmxhost
