/*
 * Checks the binary settings archive of the extension object in both directions against bytes
 * built independently from the ArchiveItems table. A test usually makes a list of Values, turns it
 * into bytes with EncodeArchive, loads those through Serialize, compares the members through the
 * table's getters and stores the object again. The lists run parallel to the table, so index i
 * means the same item in both. Damaged and shortened archives go the same way, and there the
 * object must come out unchanged.
 */
#include "AllocationProbe.h"
#include "ArchiveCodec.h"

#include "core/CodePage.h"

#include <gtest/gtest.h>

extern "C" CVellumoExtension* CreateExtensionObject();
extern "C" void DeleteExtensionObject(CVellumoExtension* object);

namespace {

// Objects come from the plug-in's export, and Serialize is called through the virtual table, as
// the host does.
class ZurozevArchive : public ::testing::Test {
protected:
    // The object was made behind CreateExtensionObject, so it has to go back through the matching
    // export. A plain delete could release it with a different allocator than the one that made
    // it.
    struct Deleter {
        void operator()(CVellumoExtension* e) const { DeleteExtensionObject(e); }
    };
    using Object = std::unique_ptr<CVellumoExtension, Deleter>;
    static Object NewObject()
    {
        Object e(CreateExtensionObject());
        // EXPECT rather than ASSERT, because ASSERT returns without a value and so cannot be used
        // in a function that returns an object.
        EXPECT_NE(e, nullptr);
        return e;
    }

    static Bytes Store(CVellumoExtension& e)
    {
        return StoreToBytes([&](CArchive& ar) { e.Serialize(ar); });
    }
    // Returns the archive exception's cause, or -1 when the load went through.
    static int Load(CVellumoExtension& e, const Bytes& bytes)
    {
        // The size check makes a successful load prove that the whole archive was consumed, with
        // nothing left over. When Serialize throws, the comparison is never reached, so a damaged
        // archive yields only the cause.
        return ArchiveCause(
            [&] { EXPECT_EQ(LoadFromBytes(bytes, [&](CArchive& ar) { e.Serialize(ar); }), bytes.size()); });
    }

    static std::vector<Value> Defaults()
    {
        std::vector<Value> values;
        for (const Item& it : ArchiveItems())
            values.push_back(it.defaultValue);
        return values;
    }

    // A value for every item that no other item and no default shares; seeds give other sets.
    static std::vector<Value> DistinctValues(int seed)
    {
        std::vector<Value> values;
        const auto& items = ArchiveItems();
        for (size_t i = 0; i < items.size(); ++i) {
            // Seed, item and field get separate bits. With seed 1, index 0 gives 0x01000100 and,
            // as an Int, 0x0100015A. The largest index, 96, gives 0x6100 and stays clear of the
            // seed. Switch members also receive such large numbers, so code that reduced them to 0
            // or 1 would be noticed.
            std::uint32_t n = std::uint32_t(seed) << 24 | std::uint32_t(i + 1) << 8;
            switch (items[i].kind) {
            case Kind::Int: values.push_back(Value(n | 0x5A)); break;
            case Kind::Text: {
                std::u16string text = CString::FromUtf8("item " + std::to_string(i + 2) + " seed " +
                                                        std::to_string(seed) + " \xC3\xA9\xE2\x82\xAC")
                                          .str();
                // Of the multiples of 23, only indices 0 and 23 are texts. With seed 1, item 2 has
                // 16 characters and grows to 296, which is past what a one-byte length can hold.
                if (i % 23 == 0) // a few long ones take the three-byte length
                    text += std::u16string(280, char16_t(u'a' + seed));
                values.push_back(Value(text));
                break;
            }
            case Kind::Style:
                // The low bytes 1 to 7 differ from the 5A of Int items, so a style field cannot be
                // mistaken for a neighbouring number, nor two fields of one style for each other.
                values.push_back(
                    Value(StyleValues{n | 1, n | 2, n | 3, u"Face " + CString::FromUtf8(std::to_string(i + seed)).str(),
                                      n | 4, n | 5, n | 6, n | 7}));
                break;
            }
        }
        return values;
    }

    static void ExpectSettings(const CVellumoExtension& e, const std::vector<Value>& want)
    {
        const auto& items = ArchiveItems();
        for (size_t i = 0; i < items.size(); ++i)
            EXPECT_TRUE(items[i].get(e) == want[i]) << "item " << i + 2 << " " << items[i].name;
    }
};

TEST_F(ZurozevArchive, TableHasTheArchiveShape)
{
    int ints = 0, texts = 0, styles = 0;
    for (const Item& it : ArchiveItems())
        (it.kind == Kind::Int ? ints : it.kind == Kind::Text ? texts : styles)++;
    EXPECT_EQ(ints, 45);
    EXPECT_EQ(texts, 46);
    EXPECT_EQ(styles, 6);
    // The counts alone would miss two items that changed places. Fixing one style at index 59,
    // item 61, catches a shift of the items before it.
    EXPECT_STREQ(ArchiveItems()[59].name, "m_styleNavigation");
}

TEST_F(ZurozevArchive, NewObjectStoresVersion101AndEveryDefault)
{
    Object e = NewObject();
    Bytes bytes = Store(*e);
    // 101 is 0x65, stored low byte first. FF FE FF marks a UTF-16 text, and 05 is its length in
    // characters, not bytes.
    const Bytes start = Concat({{0x65, 0, 0, 0, 0xFF, 0xFE, 0xFF, 0x05}, Units(u"Name:")});
    ASSERT_GE(bytes.size(), start.size());
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + long(start.size())), start);

    // Decoding item by item comes before the comparison of whole archives, because it can name the
    // first wrong item and its offset, where the final check only says that the bytes differ.
    ArchiveDecoder d(bytes);
    try {
        EXPECT_EQ(d.Int(), 101u);
        for (const Item& it : ArchiveItems()) {
            size_t at = d.Position();
            EXPECT_TRUE(d.Read(it.kind) == it.defaultValue) << it.name << " at offset " << at;
        }
        EXPECT_TRUE(d.AtEnd()) << bytes.size() - d.Position() << " bytes after the last item";
    } catch (const std::exception& ex) {
        FAIL() << ex.what();
    }
    // The same bytes as the table's own encoding; the style without background is FF FF FF FF.
    EXPECT_EQ(bytes, EncodeArchive(101, Defaults()));
}

TEST_F(ZurozevArchive, EveryItemLoadsIntoItsOwnSettingAndStoresBackTheSame)
{
    // A round trip alone would pass if loading and storing swapped the same two settings. Values
    // that differ between items, compared by member in ExpectSettings, expose such a swap.
    const std::vector<Value> values = DistinctValues(1);
    const Bytes archive = EncodeArchive(101, values);
    Object e = NewObject();
    RECT rect{10, 20, 410, 320};
    e->Move(&rect);
    e->SetID(7);
    ASSERT_EQ(Load(*e, archive), -1);
    ExpectSettings(*e, values);
    EXPECT_EQ(Store(*e), archive);
    // Members outside the archive are left alone.
    EXPECT_EQ(e->m_rect.right, 410);
    EXPECT_EQ(e->m_nID, 7);

    // A new object's archive loaded into another object gives the same settings.
    Object fresh = NewObject(), copy = NewObject();
    // The copy is filled with other values first, so that the defaults checked below must have
    // come from the second archive and not from construction.
    ASSERT_EQ(Load(*copy, archive), -1);
    ASSERT_EQ(Load(*copy, Store(*fresh)), -1);
    ExpectSettings(*copy, Defaults());
}

TEST_F(ZurozevArchive, OlderVersionsResetTheTableName)
{
    const size_t table = 39; // item 41
    ASSERT_STREQ(ArchiveItems()[table].name, "m_strMySqlTable");
    const std::vector<Value> values = DistinctValues(3);
    struct Case {
        int version;
        // The version is compared as a signed number: -1 counts as older than 101, although its
        // bits read as unsigned would be far above. The limit lies between 100 and 101, and later
        // versions load like 101.
        bool reset;
    } cases[] = {{0, true}, {100, true}, {-1, true}, {101, false}, {102, false}, {1000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        Object e = NewObject();
        // The table name is present in the archive for old versions too and must still be read
        // past. Load's size check would fail if it were skipped.
        ASSERT_EQ(Load(*e, EncodeArchive(c.version, values)), -1);
        std::vector<Value> want = values;
        if (c.reset)
            want[table] = std::u16string(u"ZUROZEV");
        ExpectSettings(*e, want);
        // Stored back as version 101 whatever was read.
        EXPECT_EQ(Store(*e), EncodeArchive(101, want));
    }
}

TEST_F(ZurozevArchive, UntaggedTextsLoadThroughTheAnsiCodePage)
{
    // The expected characters hold only for code page 1252, so the test stops here under another
    // one instead of reporting misleading text differences.
    ASSERT_EQ(GetACP(), 1252u);
    std::vector<Value> values = DistinctValues(4);
    EncodeOptions narrow;
    narrow.narrow = [](const std::u16string& text) { return VmxWideToCodePage(1252, text); };
    const Bytes archive = EncodeArchive(101, values, narrow);
    Object e = NewObject();
    ASSERT_EQ(Load(*e, archive), -1);
    ExpectSettings(*e, values); // "é" and "€" are single bytes E9 and 80 in 1252
    EXPECT_EQ(Store(*e), EncodeArchive(101, values));
}

TEST_F(ZurozevArchive, ArchiveCutAtEveryOffsetLeavesTheSettingsAsTheyWere)
{
    const Bytes archive = EncodeArchive(101, DistinctValues(5));
    Object e = NewObject();
    // Starting from a third set of values, neither the archive's nor the defaults, exposes both a
    // partly applied load and a reset to defaults.
    ASSERT_EQ(Load(*e, EncodeArchive(101, DistinctValues(6))), -1);
    const Bytes before = Store(*e);
    probe::ResetLargestAllocation();
    // Runs from the empty archive to one byte short of the full one. Settings may change only once
    // the whole archive has been read: a loader that wrote members as it went would fail at a cut
    // soon after the first text.
    for (size_t cut = 0; cut < archive.size(); ++cut) {
        Bytes part(archive.begin(), archive.begin() + long(cut));
        int cause = ArchiveCause([&] { LoadFromBytes(part, [&](CArchive& ar) { e->Serialize(ar); }); });
        ASSERT_EQ(cause, CArchiveException::endOfFile) << "cut at " << cut;
        ASSERT_EQ(Store(*e), before) << "cut at " << cut;
    }
    // Nothing beyond the largest text's own size (and the archive copy) was ever asked for.
    EXPECT_LT(probe::LargestAllocation(), 4 * archive.size());
}

TEST_F(ZurozevArchive, TextLengthClaimingMoreThanRemainsIsAnArchiveError)
{
    const std::vector<Value> values = DistinctValues(7);
    Object e = NewObject();
    const Bytes before = Store(*e);
    const auto& items = ArchiveItems();
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].kind != Kind::Text)
            continue;
        EncodeOptions damaged;
        damaged.overlongText = i;
        Bytes archive = EncodeArchive(101, values, damaged);
        // Reset after the archive has been built, so the encoder's own buffers do not count
        // towards the limit.
        probe::ResetLargestAllocation();
        EXPECT_EQ(Load(*e, archive), CArchiveException::endOfFile) << items[i].name;
        EXPECT_LT(probe::LargestAllocation(), 256u * 1024) << items[i].name;
        EXPECT_EQ(Store(*e), before) << items[i].name;
    }
}

} // namespace
