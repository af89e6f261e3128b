/*
 * Checks a key-value save store against real files on disk, in an encrypted ("sealed") and a plain
 * JSON form. Each test gets a fresh fixture with its own temporary folder, opens a store there,
 * saves or damages something, and usually opens a second store on the same path to see what really
 * reached the file. Warnings are observed by capturing the log around an open or a save, so a
 * capture has to start before the call under test and be read before it is dropped. Later tests
 * cover delayed and gathered writes, and the last two fork a child that saves in a loop and kill
 * it, to check that the file holds a whole state.
 */
#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "platform/SaveCipher.h"
#include "platform/SaveFlusher.h"
#include "platform/SaveStore.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <limits>
#include <random>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

namespace {

using platform::SaveStore;

const std::string kPassword = "correct horse";

// Chooses how a store is opened: Sealed goes through the cipher and needs a password, Plain is
// readable JSON.
enum class Form { Sealed, Plain };

class SaveStoreTest : public ::testing::Test {
protected:
    // Has to stay the first member: members are initialized in declaration order, and folder and
    // file are built from its path.
    const testing_support::TempFolder folderGuard{"save"};
    std::filesystem::path folder = folderGuard.Path();
    std::filesystem::path file = folder / "save.dat";

    // Reads the file as it stands at the moment of the call, so tests arrange the bytes on disk
    // first. The password matters for Sealed only; Plain ignores it.
    std::unique_ptr<SaveStore> Open(Form form, const std::string& password = kPassword) const {
        return form == Form::Sealed ? SaveStore::OpenEncrypted(file, password) : SaveStore::OpenPlain(file);
    }

    // The copies kept aside beside the save file.
    std::vector<std::filesystem::path> KeptAside() const {
        // Finds copies by name prefix alone, whatever their number, and in no particular order,
        // since directory iteration promises none. Only the fixture's own folder is searched, not
        // its subfolders.
        std::vector<std::filesystem::path> kept;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().filename().string().starts_with("save.dat.broken-")) kept.push_back(entry.path());
        return kept;
    }

    // Replaces the whole content of the file. The stream is a temporary, destroyed at the end of
    // the statement, so the bytes are written and the file closed before the caller opens a store
    // on it. Binary mode keeps them unchanged.
    void WriteRaw(const std::string& bytes) const { std::ofstream(file, std::ios::binary) << bytes; }
};

// One value of every type, with the edges of each range.
void SaveOneOfEach(SaveStore& store) {
    EXPECT_TRUE(store.Save("Score", 120));
    EXPECT_TRUE(store.Save("Lowest", std::numeric_limits<int>::min()));
    EXPECT_TRUE(store.Save("Highest", std::numeric_limits<int>::max()));
    // 0.1 has no exact binary form, so this value exposes a text form with too few digits. The
    // next two are the largest finite float and the negative number closest to zero, which a
    // careless conversion would turn into infinity or zero.
    EXPECT_TRUE(store.Save("Tutorial1030", 0.1f));
    EXPECT_TRUE(store.Save("Huge", std::numeric_limits<float>::max()));
    EXPECT_TRUE(store.Save("Tiny", -std::numeric_limits<float>::denorm_min()));
    EXPECT_TRUE(store.Save("BgmState", false));
    EXPECT_TRUE(store.Save("IsFullSide", std::vector<bool>{false, true, false, false, true, true}));
    EXPECT_TRUE(store.Save("SideNumber", std::vector<int>{5, 0, -3, 2, 1, 4}));
    // An empty list is a value of its own, to be told apart from a key that was never saved.
    EXPECT_TRUE(store.Save("Nothing", std::vector<int>{}));
}

TEST_F(SaveStoreTest, EveryTypeRoundTripsExactlyThroughARestart) {
    for (Form form : {Form::Sealed, Form::Plain}) {
        SCOPED_TRACE(form == Form::Sealed ? "sealed" : "plain");
        // The second pass would otherwise find the sealed file of the first one and treat it as
        // damaged. Removing a file that does not exist is no error, so the first pass is
        // unaffected.
        std::filesystem::remove(file);
        // The capture spans the first open, all the saves and the reopening, so a warning from any
        // of them fails the test.
        engine::Log::StartCapture();
        {
            auto store = Open(form);
            SaveOneOfEach(*store);
            EXPECT_TRUE(store->Save("Score", 7)) << "a later save replaces the value";
        }
        auto store = Open(form);
        auto lines = engine::Log::Captured();
        engine::Log::StopCapture();
        // The message after << is evaluated only when the check fails, that is when there is at
        // least one line, so front() is never called on an empty list.
        EXPECT_TRUE(lines.empty()) << lines.front();
        EXPECT_EQ(store->LoadInt("Score", -1), 7);
        EXPECT_EQ(store->LoadInt("Lowest", 0), std::numeric_limits<int>::min());
        EXPECT_EQ(store->LoadInt("Highest", 0), std::numeric_limits<int>::max());
        EXPECT_EQ(store->LoadFloat("Tutorial1030", 0.0f), 0.1f) << "a float comes back bit for bit";
        EXPECT_EQ(store->LoadFloat("Huge", 0.0f), std::numeric_limits<float>::max());
        EXPECT_EQ(store->LoadFloat("Tiny", 0.0f), -std::numeric_limits<float>::denorm_min());
        EXPECT_FALSE(store->LoadBool("BgmState", true));
        EXPECT_EQ(store->LoadBools("IsFullSide", {}), (std::vector<bool>{false, true, false, false, true, true}));
        EXPECT_EQ(store->LoadInts("SideNumber", {}), (std::vector<int>{5, 0, -3, 2, 1, 4}));
        EXPECT_TRUE(store->KeyExists("Nothing"));
        // The fallback {9} differs from the stored value on purpose: getting an empty list back
        // proves that it was read and not replaced by the fallback.
        EXPECT_EQ(store->LoadInts("Nothing", {9}), std::vector<int>{});
    }
}

TEST_F(SaveStoreTest, MissingKeysAndOtherTypesGiveTheFallback) {
    {
        auto store = Open(Form::Sealed);
        SaveOneOfEach(*store);
    }
    auto store = Open(Form::Sealed);
    EXPECT_FALSE(store->KeyExists("TopScore"));
    EXPECT_FALSE(store->KeyExists("score")) << "keys are case-sensitive";
    // Fallbacks here are chosen to differ from anything stored under the key, so that a wrong
    // conversion cannot pass for one. "Score" holds 120, for example, so a converted float would
    // be 120 and not 2.5.
    EXPECT_EQ(store->LoadInt("TopScore", 300), 300);
    EXPECT_EQ(store->LoadBools("Missing", {true}), std::vector<bool>{true});
    // A value is never converted to another type: an int is not a float, a bool is not an int.
    EXPECT_EQ(store->LoadFloat("Score", 2.5f), 2.5f);
    EXPECT_TRUE(store->LoadBool("Score", true));
    EXPECT_EQ(store->LoadInt("Tutorial1030", -1), -1);
    EXPECT_EQ(store->LoadInt("BgmState", -1), -1);
    EXPECT_EQ(store->LoadInts("IsFullSide", {8}), std::vector<int>{8});
    EXPECT_EQ(store->LoadBools("SideNumber", {true}), std::vector<bool>{true});
    EXPECT_EQ(store->LoadInts("Score", {}), std::vector<int>{});

    EXPECT_TRUE(store->Save("Score", 1.5f)) << "saving another type replaces the old one";
    // The key now holds a float, so the old int 120 must be gone: an int load gives the fallback
    // and a float load gives 1.5.
    EXPECT_EQ(store->LoadInt("Score", -1), -1);
    EXPECT_EQ(store->LoadFloat("Score", 0.0f), 1.5f);
    EXPECT_FALSE(store->Save("Tutorial1030", std::numeric_limits<float>::quiet_NaN()))
        << "JSON has no NaN; refusing is better than reading back something else";
}

TEST_F(SaveStoreTest, SealedFileHidesItsContentsAndNeverRepeatsANonce) {
    auto store = Open(Form::Sealed);
    ASSERT_TRUE(store->Save("TopScore", 300));
    std::string first = engine::AtomicFile::Read(file).value();
    ASSERT_TRUE(store->Save("TopScore", 300));
    std::string second = engine::AtomicFile::Read(file).value();
    EXPECT_TRUE(first.starts_with(platform::SaveCipher::kMagic));
    // Key names are encrypted along with the values; a search of the raw bytes must not find one.
    EXPECT_EQ(first.find("TopScore"), std::string::npos);
    EXPECT_EQ(first.size(), second.size());
    EXPECT_NE(first.substr(0, platform::SaveCipher::kHeaderSize), second.substr(0, platform::SaveCipher::kHeaderSize))
        << "the same contents saved twice get fresh nonces";
    // The nonce is the last part of the header, so cutting kNonceSize bytes off its end leaves the
    // part that must stay equal between two saves of one store, while the full headers compared
    // above must differ.
    EXPECT_EQ(first.substr(0, platform::SaveCipher::kHeaderSize - platform::SaveCipher::kNonceSize),
              second.substr(0, platform::SaveCipher::kHeaderSize - platform::SaveCipher::kNonceSize))
        << "but the file keeps its salt";
}

// One way to spoil a save, with the form and password used to open it. The defaults fit the
// commonest case, a damaged sealed file opened with the right password, so such rows give just a
// name and the bytes.
struct Damage {
    std::string name;
    std::string bytes;
    Form form = Form::Sealed;
    std::string password = kPassword;
};

TEST_F(SaveStoreTest, AnUnreadableFileIsKeptAsideWithOneWarningAndDefaultsApply) {
    {
        auto store = Open(Form::Sealed);
        SaveOneOfEach(*store);
    }
    const std::string good = engine::AtomicFile::Read(file).value();
    {
        // The sealed bytes are already in memory. The file has to go before a plain store opens
        // the path, or it would be set aside as damaged and leave a copy behind.
        std::filesystem::remove(file);
        auto store = Open(Form::Plain);
        SaveOneOfEach(*store);
    }
    const std::string plain = engine::AtomicFile::Read(file).value();

    std::vector<Damage> cases;
    // Tries every possible truncation, from no bytes at all up to one byte short of the whole
    // file.
    for (std::size_t length = 0; length < good.size(); ++length)
        cases.push_back({"cut to " + std::to_string(length), good.substr(0, length)});
    auto flip = [&](std::size_t at) {
        std::string bytes = good;
        // Flips a single bit, whose position depends on the offset: at offset 10 it is bit 10 % 8
        // = 2, a mask of 4. Neighbouring offsets thus test different bits.
        bytes[at] = char(bytes[at] ^ (1 << (at % 8)));
        cases.push_back({"bit flip at " + std::to_string(at), bytes});
    };
    const std::size_t header = platform::SaveCipher::kHeaderSize;
    const std::size_t tag = good.size() - platform::SaveCipher::kTagSize;
    for (std::size_t at = 0; at < header; ++at) flip(at);
    // The header and the tag are tested at every byte, the encrypted body at every seventh. As 7
    // and 8 share no factor, the flipped bit still moves through all eight positions: offsets 56,
    // 63, 70 give bits 0, 7, 6.
    for (std::size_t at = header; at < tag; at += 7) flip(at);
    for (std::size_t at = tag; at < good.size(); ++at) flip(at);
    // Differs from the right password by one trailing space, so a store that trimmed its password
    // would wrongly open the file.
    cases.push_back({"wrong password", good, Form::Sealed, "correct horse "});
    cases.push_back({"empty", ""});
    // The fixed seed gives the same noise on every run, so a failure can be repeated.
    std::mt19937 random(20240611);
    std::string noise(good.size(), '\0');
    for (char& c : noise) c = char(random());
    cases.push_back({"random bytes", noise});
    // The length 16 is given because the literal contains zero bytes; without it the string would
    // end at the first of them, after eight characters.
    cases.push_back({"a picture", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) + noise});
    cases.push_back({"plain where sealed is expected", plain});
    cases.push_back({"sealed where plain is expected", good, Form::Plain});
    cases.push_back({"plain cut short", plain.substr(0, plain.size() / 2), Form::Plain});
    cases.push_back({"plain but not typed", R"({"Score": 120})", Form::Plain});
    cases.push_back({"plain with a wrong type", R"({"Score": {"type": "int", "value": 1.5}})", Form::Plain});
    // One more than the largest 32-bit int, 2147483647. It has to be refused, not wrapped round to
    // a negative number.
    cases.push_back({"plain with an int too big", R"({"Score": {"type": "int", "value": 2147483648}})", Form::Plain});
    cases.push_back({"plain with a mixed array", R"({"S": {"type": "ints", "value": [1, true]}})", Form::Plain});
    cases.push_back({"plain array", "[1, 2]", Form::Plain});

    for (const Damage& damage : cases) {
        SCOPED_TRACE(damage.name);
        // Drops the copy made for the previous case, so that the count of one below speaks for
        // this case alone. The file itself needs no cleaning, as WriteRaw replaces the good save
        // that case ended with.
        for (const auto& kept : KeptAside()) std::filesystem::remove(kept);
        WriteRaw(damage.bytes);
        engine::Log::StartCapture();
        auto store = Open(damage.form, damage.password);
        auto lines = engine::Log::Captured();
        engine::Log::StopCapture();

        EXPECT_FALSE(store->KeyExists("Score"));
        EXPECT_EQ(store->LoadInt("Score", 5), 5);
        // Stops the test on a wrong count, because the next lines index the first element.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_TRUE(lines[0].starts_with("warning: ")) << lines[0];
        EXPECT_EQ(lines[0].find(damage.password), std::string::npos) << "the password is never logged";
        // The file was moved, not copied: its name is free again, and the save further down can
        // create a new file there.
        EXPECT_FALSE(std::filesystem::exists(file));
        auto kept = KeptAside();
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(engine::AtomicFile::Read(kept[0]), damage.bytes) << "the damaged bytes are kept unchanged";

        ASSERT_TRUE(store->Save("Score", 3));
        // Closes the store before the reopening, so that the value 3 can come only from the file.
        store.reset();
        engine::Log::StartCapture();
        auto reopened = Open(damage.form, damage.password);
        EXPECT_TRUE(engine::Log::Captured().empty());
        engine::Log::StopCapture();
        EXPECT_EQ(reopened->LoadInt("Score", -1), 3) << "the next save makes a readable file";
    }
}

// Text no save of ours holds: each is refused whole, whether read from memory, from a plain file, or from a
// sealed file that opens (a well-sealed file of bad text is as unreadable as a damaged one).
TEST_F(SaveStoreTest, BadTextIsRefusedWholeFromMemoryAndFromEitherForm) {
    // Balanced brackets, 100000 levels deep, and thus well-formed JSON. A reader that called
    // itself once per level could run out of stack, so refusing such text must not depend on
    // recursion that deep.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    struct Bad {
        std::string name;
        std::string text;
    };
    // The number rows sit at different limits: 1e400 is beyond a double (about 1.8e308), while
    // 1e39 fits a double but not a float (about 3.4e38). The value 1.0 is refused for an int
    // although it is whole, whereas a whole number is accepted for a float.
    const std::vector<Bad> cases = {
        {"empty", ""},
        {"truncated", R"({"Score": {"type": "int", "value": 1)"},
        {"a float beyond a double", R"({"Tutorial1030": {"type": "float", "value": 1e400}})"},
        {"an int beyond a double", R"({"Score": {"type": "int", "value": -1e400}})"},
        {"a float beyond a float", R"({"Tutorial1030": {"type": "float", "value": 1e39}})"},
        {"an int with a fraction", R"({"Score": {"type": "int", "value": 1.0}})"},
        {"a text for an int", R"({"Score": {"type": "int", "value": "1"}})"},
        {"a number for a bool", R"({"BgmState": {"type": "bool", "value": 1}})"},
        {"an int for bools", R"({"IsFullSide": {"type": "bools", "value": 1}})"},
        {"an unknown type", R"({"Score": {"type": "long", "value": 1}})"},
        {"a type that is no text", R"({"Score": {"type": 0, "value": 1}})"},
        {"no value", R"({"Score": {"type": "int"}})"},
        {"invalid UTF-8 in a key", "{\"Sc\xffre\": {\"type\": \"int\", \"value\": 1}}"},
        {"invalid UTF-8 in a text", "{\"Score\": {\"type\": \"int\xc3\", \"value\": 1}}"},
        {"deep nesting alone", deep},
        {"deep nesting in a value", R"({"SideNumber": {"type": "ints", "value": )" + deep + "}}"},
        // Good values on both sides of the bad one, whichever order the entries are read in.
        {"a bad entry between good ones",
         R"({"AccumulatedSide": {"type": "int", "value": 41}, "Score": {"type": "int", "value": "1"},)"
         R"( "TopScore": {"type": "int", "value": 500}})"},
        {"a number", "18"},
        {"null", "null"},
    };
    // Uses the password that Open passes by default, so the sealed files decrypt correctly and
    // only the text inside them is at fault.
    const platform::SaveCipher sealer = platform::SaveCipher::ForNewFile(kPassword);
    for (const Bad& bad : cases) {
        SCOPED_TRACE(bad.name);
        std::string error;
        // A refusal shows in two ways that must agree: no entries are returned, and the error text
        // is filled in.
        EXPECT_FALSE(SaveStore::ParseEntries(bad.text, error).has_value());
        EXPECT_FALSE(error.empty());
        for (Form form : {Form::Plain, Form::Sealed}) {
            SCOPED_TRACE(form == Form::Sealed ? "sealed" : "plain");
            for (const auto& kept : KeptAside()) std::filesystem::remove(kept);
            WriteRaw(form == Form::Plain ? bad.text : sealer.Seal(bad.text).value());
            engine::Log::StartCapture();
            auto store = Open(form);
            auto lines = engine::Log::Captured();
            engine::Log::StopCapture();
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_TRUE(lines[0].starts_with("warning: ")) << lines[0];
            for (const char* key : {"AccumulatedSide", "Score", "TopScore"})
                EXPECT_FALSE(store->KeyExists(key)) << key << ": nothing of a refused file reaches the game";
            EXPECT_EQ(KeptAside().size(), 1u);
            EXPECT_TRUE(store->Save("Score", 2)) << "the game goes on saving";
        }
    }
    std::string error;
    // Guards against a parser that passes the cases above by refusing everything.
    auto good = SaveStore::ParseEntries(R"({"Score": {"type": "int", "value": 3}})", error);
    ASSERT_TRUE(good.has_value()) << error;
    EXPECT_EQ(std::get<int>(good->at("Score")), 3);
}

// A save file that cannot be written stays so for a while (a full disk, a folder made read-only, a data
// folder that is a file); the player is told once, not at every save, and again only after it recovered.
TEST_F(SaveStoreTest, AFailingFileIsReportedWhenSavingStartsToFailNotAtEverySave) {
    // A regular file where a directory is needed makes every write below it fail, without
    // depending on permissions, which would not stop a test run as root.
    const std::filesystem::path blocker = folder / "blocker";
    const std::filesystem::path below = blocker / "save.dat";
    std::ofstream(blocker) << "a file where the save's folder should be";
    // Reading the capture does not empty it, so the counts add up over the test: 1 after the first
    // blockage, 2 after the second.
    auto warnings = [] {
        std::vector<std::string> found;
        for (const auto& line : engine::Log::Captured())
            if (line.starts_with("warning: ")) found.push_back(line);
        return found;
    };
    engine::Log::StartCapture();
    {
        // The one-time move opens a plain and then a sealed store on the same file.
        auto plain = SaveStore::OpenPlain(below);
        for (int i = 0; i < 30; ++i) EXPECT_FALSE(plain->Save("Score", i));
        plain->DeleteFile();
    }
    auto store = SaveStore::OpenEncrypted(below, kPassword);
    for (int i = 0; i < 30; ++i) EXPECT_FALSE(store->Save("Score", i));
    // Sixty saves failed, thirty in each of two stores, and still one warning is expected. What
    // has been reported must therefore be remembered beyond the life of a single store object.
    EXPECT_EQ(warnings().size(), 1u);
    EXPECT_EQ(store->LoadInt("Score", -1), 29) << "the game still sees its values";

    std::filesystem::remove(blocker);
    // A save writes all the values the store holds, not just the new one, so the Score of 29 that
    // never reached the disk goes out together with PlayCount.
    EXPECT_TRUE(store->Save("PlayCount", 4));
    EXPECT_EQ(SaveStore::OpenEncrypted(below, kPassword)->LoadInt("Score", -1), 29) << "what was kept goes out";
    // The successful save turned the path into a directory, so it takes remove_all to clear it
    // before a file can block it again.
    std::filesystem::remove_all(blocker);
    std::ofstream(blocker) << "blocked again";
    EXPECT_FALSE(store->Save("Score", 30));
    EXPECT_FALSE(store->Save("Score", 31));
    auto lines = warnings();
    engine::Log::StopCapture();
    EXPECT_EQ(lines.size(), 2u) << "a new failure after a recovery is news again";
    for (const auto& line : lines) EXPECT_EQ(line.find(kPassword), std::string::npos);
}

TEST_F(SaveStoreTest, ADamagedFileThatCannotBeKeptAsideIsNeverOverwritten) {
    const std::string damaged = "SIXFSAVE but not really";
    WriteRaw(damaged);
    // MoveAside gives up when every name it may use is taken.
    for (int n = 1; n < 1000; ++n) std::ofstream(folder / ("save.dat.broken-" + std::to_string(n)));
    engine::Log::StartCapture();
    auto store = Open(Form::Sealed);
    auto lines = engine::Log::Captured();
    engine::Log::StopCapture();
    ASSERT_EQ(lines.size(), 1u);
    // With no name left to move the damaged file to, the store works from memory only: Save
    // returns false but keeps the value, and DeleteFile must leave the damaged bytes alone too.
    EXPECT_FALSE(store->Save("Score", 1));
    EXPECT_EQ(store->LoadInt("Score", 0), 1) << "the game still sees its values for this run";
    store->DeleteFile();
    EXPECT_EQ(engine::AtomicFile::Read(file), damaged);
}

// Each damaged save gets the next free name: a later damage never replaces the copy an earlier one kept.
TEST_F(SaveStoreTest, ASecondDamagedSaveIsKeptBesideTheFirst) {
    const std::string first = "SIXFSAVE first damage", second = "SIXFSAVE second damage";
    WriteRaw(first);
    // The temporary store sets the first damage aside as broken-1 and puts a good save in its
    // place, which the next WriteRaw spoils again.
    ASSERT_TRUE(Open(Form::Sealed)->Save("Score", 1));
    WriteRaw(second);
    auto store = Open(Form::Sealed);
    EXPECT_EQ(store->LoadInt("Score", -1), -1);
    EXPECT_EQ(engine::AtomicFile::Read(folder / "save.dat.broken-1"), first);
    EXPECT_EQ(engine::AtomicFile::Read(folder / "save.dat.broken-2"), second);
    EXPECT_EQ(KeptAside().size(), 2u);
}

// A save file that is a symbolic link (to a synced folder, say) stays one: saves, deletions and a damaged
// file's keeping aside all happen at the file it leads to, which may not exist yet.
TEST_F(SaveStoreTest, ASaveThatIsALinkIsWrittenThroughToWhereItLeads) {
    const std::filesystem::path elsewhere = folder / "synced";
    std::filesystem::create_directories(elsewhere);
    const std::filesystem::path target = elsewhere / "real.dat";
    // Builds a chain of two links: save.dat leads by an absolute path to middle.dat, which leads
    // by a relative one to synced/real.dat. The relative path counts from the folder holding the
    // link, not from the working directory.
    std::filesystem::create_symlink("synced/real.dat", folder / "middle.dat");
    std::filesystem::create_symlink(folder / "middle.dat", file);
    for (Form form : {Form::Sealed, Form::Plain}) {
        SCOPED_TRACE(form == Form::Sealed ? "sealed" : "plain");
        // Leaves both links in place but leading nowhere, so that each form starts with a target
        // that does not exist yet.
        std::filesystem::remove(target);
        ASSERT_TRUE(Open(form)->Save("Score", 41)) << "a link to no file yet makes the file";
        // A separate store does the second save, so Score survives only if this one read the file
        // through the links before writing it.
        ASSERT_TRUE(Open(form)->Save("TopScore", 42));
        EXPECT_TRUE(std::filesystem::is_symlink(file)) << "the link is kept";
        EXPECT_TRUE(std::filesystem::is_regular_file(target));
        auto reopened = Open(form);
        EXPECT_EQ(reopened->LoadInt("Score", 0), 41);
        EXPECT_EQ(reopened->LoadInt("TopScore", 0), 42);
        reopened->DeleteFile();
        EXPECT_TRUE(std::filesystem::is_symlink(file));
        EXPECT_FALSE(std::filesystem::exists(target));
    }
    std::ofstream(target) << "SIXFSAVE damaged";
    EXPECT_FALSE(Open(Form::Sealed)->KeyExists("Score"));
    EXPECT_TRUE(std::filesystem::is_symlink(file));
    // The copy takes its folder and its name from the target, real.dat, not from the link
    // save.dat.
    EXPECT_EQ(engine::AtomicFile::Read(elsewhere / "real.dat.broken-1"), "SIXFSAVE damaged");
    EXPECT_TRUE(KeptAside().empty()) << "nothing beside the link itself";
}

TEST_F(SaveStoreTest, PlainStoreReadsTheOldSaveAndHandsItToTheSealedOne) {
    WriteRaw(R"({
        "TopScore": {"type": "int", "value": 300},
        "Tutorial1030": {"type": "float", "value": 3.5},
        "PlayCount": {"type": "float", "value": 2},
        "BgmState": {"type": "bool", "value": false},
        "IsFullSide": {"type": "bools", "value": [true, false, false, false, false, true]},
        "SideNumber": {"type": "ints", "value": [2, 3, 4, 5, 0, 1]}
    })");
    engine::Log::StartCapture();
    auto old = Open(Form::Plain);
    EXPECT_EQ(old->LoadInt("TopScore", 0), 300);
    EXPECT_EQ(old->LoadFloat("Tutorial1030", 0.0f), 3.5f);
    EXPECT_EQ(old->LoadFloat("PlayCount", 0.0f), 2.0f) << "a whole number may stand for a float";
    EXPECT_FALSE(old->LoadBool("BgmState", true));
    EXPECT_EQ(old->LoadBools("IsFullSide", {}), (std::vector<bool>{true, false, false, false, false, true}));
    EXPECT_EQ(old->LoadInts("SideNumber", {}), (std::vector<int>{2, 3, 4, 5, 0, 1}));

    // The one-time move: the plain store is written, then deleted, then the sealed store takes over.
    ASSERT_TRUE(old->Save("Score", 0));
    auto written = nlohmann::json::parse(engine::AtomicFile::Read(file).value());
    EXPECT_EQ(written["Score"], (nlohmann::json{{"type", "int"}, {"value", 0}})) << "a plain save stays plain";
    EXPECT_EQ(written["TopScore"]["value"], 300);
    // Has to be read before DeleteFile, which clears the values in memory as well as the file.
    int topScore = old->LoadInt("TopScore", 0);
    old->DeleteFile();
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_FALSE(old->KeyExists("TopScore"));
    old->Flush();
    EXPECT_EQ(old->UnflushedChanges(), 0u);
    // The old store is closed before the sealed one opens the same path, so the two never work on
    // it at once.
    old.reset();

    auto sealed = Open(Form::Sealed);
    EXPECT_FALSE(sealed->KeyExists("TopScore"));
    ASSERT_TRUE(sealed->Save("TopScore", topScore));
    sealed.reset();
    EXPECT_EQ(Open(Form::Sealed)->LoadInt("TopScore", 0), 300);
    EXPECT_TRUE(engine::Log::Captured().empty());
    engine::Log::StopCapture();
    EXPECT_TRUE(KeptAside().empty());
}

TEST_F(SaveStoreTest, FlushLeavesNothingPending) {
    auto store = Open(Form::Sealed);
    // Flush is called straight after the burst, without waiting for any background work, and must
    // itself bring the count of unflushed changes to zero.
    for (int i = 0; i < 50; ++i) ASSERT_TRUE(store->Save("Score", i));
    store->Flush();
    EXPECT_EQ(store->UnflushedChanges(), 0u);
    engine::Log::StartCapture();
    store->DeleteFile();
    store->Flush();
    EXPECT_EQ(store->UnflushedChanges(), 0u);
    EXPECT_TRUE(engine::Log::Captured().empty()) << "flushing a deletion is no failure";
    engine::Log::StopCapture();
}

TEST_F(SaveStoreTest, TheWorkerFlushesABurstOfSavesTogether) {
    // Gives the flusher an existing file to flush; what is in it does not matter.
    WriteRaw("x");
    platform::SaveFlusher flusher(file);
    // Held, the worker cannot begin a flush in the middle of the burst, however slowly the requests come.
    flusher.Hold(true);
    for (int i = 0; i < 200; ++i) flusher.Request();
    EXPECT_EQ(flusher.Flushes(), 0u);
    EXPECT_EQ(flusher.Pending(), 200u);
    flusher.Hold(false);
    // Polls once a millisecond, up to 30000 times, so a slow machine gets at least 30 seconds
    // while a quick one goes on as soon as nothing is pending.
    for (int waited = 0; flusher.Pending() > 0 && waited < 30000; ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(flusher.Pending(), 0u) << "the worker flushes on its own";
    EXPECT_EQ(flusher.Flushes(), 1u) << "one flush for the whole burst";
}

TEST_F(SaveStoreTest, GatheredSavesGoOutInOneWriteAtCommitAndAtEveryWayOut) {
    auto store = Open(Form::Sealed);
    store->GatherSaves(true);
    for (int point = 1; point <= 11; ++point) {
        ASSERT_TRUE(store->Save("Score", point));
        ASSERT_TRUE(store->Save("TopScore", point));
    }
    store->Save("Round", std::vector<int>{1, 2, 3});
    EXPECT_EQ(store->Writes(), 0u) << "a save while gathering writes nothing";
    EXPECT_FALSE(std::filesystem::exists(file));
    // Commit only hands the gathered values on; WaitForWrites blocks until they are written.
    // Without the wait, the write count and the reader below could still see the old state.
    store->Commit();
    store->WaitForWrites();
    EXPECT_EQ(store->Writes(), 1u) << "the whole frame is one write";
    store->Commit();
    store->WaitForWrites();
    EXPECT_EQ(store->Writes(), 1u) << "nothing changed: nothing written";
    {
        auto reader = Open(Form::Sealed);
        EXPECT_EQ(reader->LoadInt("Score", 0), 11);
        EXPECT_EQ(reader->LoadInt("TopScore", 0), 11);
        EXPECT_EQ(reader->LoadInts("Round", {}), (std::vector<int>{1, 2, 3}));
    }

    // Every way out writes what is gathered: a flush (pause, quit), gathering's end, closing the store.
    const std::pair<const char*, std::function<void(std::unique_ptr<SaveStore>&)>> ways[] = {
        {"flush", [](std::unique_ptr<SaveStore>& s) { s->Flush(); }},
        {"gathering ends", [](std::unique_ptr<SaveStore>& s) { s->GatherSaves(false); }},
        {"store closed", [](std::unique_ptr<SaveStore>& s) { s.reset(); }},
    };
    int score = 11;
    for (const auto& [way, leave] : ways) {
        SCOPED_TRACE(way);
        auto gathering = Open(Form::Sealed);
        gathering->GatherSaves(true);
        gathering->Save("Score", ++score);
        leave(gathering);
        // Opens the file without waiting for anything, so each way out must have finished its
        // write by the time it returns. The scores are 12, 13 and 14 in turn, so a value left by
        // an earlier way cannot pass.
        EXPECT_EQ(Open(Form::Sealed)->LoadInt("Score", 0), score);
    }
    EXPECT_EQ(Open(Form::Sealed)->UnflushedChanges(), 0u);
}

TEST_F(SaveStoreTest, DeletingWhileGatheringLeavesNoFileBehind) {
    auto store = Open(Form::Sealed);
    store->GatherSaves(true);
    store->Save("Score", 5);
    // Leaves one write possibly under way, and the next line adds a newer value that is only
    // gathered. DeleteFile has to cancel both, and the Commit after it must find nothing to write.
    store->Commit();
    store->Save("Score", 6);
    store->DeleteFile();
    store->Commit();
    store->WaitForWrites();
    EXPECT_FALSE(std::filesystem::exists(file)) << "neither the write in flight nor the gathered save brings it back";
    EXPECT_FALSE(store->KeyExists("Score"));
}

// The child of the kill test of gathered saves: each "frame" sets three values to the frame's number, then
// commits, and reports the number once the frame's write is done.
[[noreturn]] void CountFramesAndReport(const std::filesystem::path& file, int report) {
    auto store = SaveStore::OpenEncrypted(file, kPassword);
    store->GatherSaves(true);
    store->Save("Filler", std::vector<int>(64, 7));
    // Goes on from the stored number, so the count keeps rising from one killed child to the next.
    // The loop ends only by the kill or by _exit, which skips destructors and exit handlers that
    // belong to the parent's test run.
    for (int n = store->LoadInt("Score", 0) + 1;; ++n) {
        for (const char* key : {"Score", "TopScore", "PlayCount"}) store->Save(key, n);
        store->Commit();
        store->WaitForWrites();
        // Reports only after the write is done, so a number the parent reads is one the file
        // already holds. A write this small goes into a pipe whole, so the kill cannot leave half
        // a number there.
        if (::write(report, &n, sizeof n) != sizeof n) ::_exit(3);
    }
}

TEST_F(SaveStoreTest, AProcessKilledAfterAFrameKeepsAllOfItsSavesAndNeverPartOfOne) {
    std::mt19937 random(11);
    std::uniform_int_distribution<int> delayMicroseconds(0, 20000);
    for (int kill = 0; kill < 20; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        int pipe[2];
        ASSERT_EQ(::pipe(pipe), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipe[0]);
            CountFramesAndReport(file, pipe[1]);
        }
        ::close(pipe[1]);
        int reported = 0;
        // Blocks until the first frame is reported. If the child ends before that, the read meets
        // the end of the pipe and the result is false; this is checked only after the kill and
        // waitpid, so that no child is left behind.
        const bool savedOnce = ::read(pipe[0], &reported, sizeof reported) == sizeof reported;
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        ASSERT_TRUE(savedOnce);
        // Collects the reports still in the pipe, keeping the last. The loop ends because both
        // write ends are closed, the parent's by hand and the child's by its death, so read
        // returns 0 once the pipe is empty.
        for (int n; ::read(pipe[0], &n, sizeof n) == sizeof n;) reported = n;
        ::close(pipe[0]);
        auto store = Open(Form::Sealed);
        const int score = store->LoadInt("Score", 0);
        // The kill may fall between a finished write and its report. After reporting 57 the file
        // may hold 57 or 58, but never 56, which would be a lost frame, nor 59.
        EXPECT_TRUE(score == reported || score == reported + 1) << score << " after reporting " << reported;
        EXPECT_EQ(store->LoadInt("TopScore", 0), score) << "a frame's saves are in the file together";
        EXPECT_EQ(store->LoadInt("PlayCount", 0), score);
    }
}

// The child of the kill test: counts on from the stored counter, reporting each value once its save returned.
[[noreturn]] void CountAndReport(const std::filesystem::path& file, int report) {
    auto store = SaveStore::OpenEncrypted(file, kPassword);
    // Makes the file longer than the counter alone would, giving each save more bytes to write.
    store->Save("Filler", std::vector<int>(64, 7));
    for (int n = store->LoadInt("Counter", 0) + 1;; ++n) {
        // The two exit codes differ so that the parent's message can tell a failed save (2) from a
        // failed report (3).
        if (!store->Save("Counter", n)) ::_exit(2);
        if (::write(report, &n, sizeof n) != sizeof n) ::_exit(3);
    }
}

TEST_F(SaveStoreTest, AProcessKilledWhileSavingLeavesTheLastOrTheNextValue) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> delayMicroseconds(0, 20000);
    int last = 0;
    for (int kill = 0; kill < 30; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        int pipe[2];
        ASSERT_EQ(::pipe(pipe), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipe[0]);
            CountAndReport(file, pipe[1]);
        }
        ::close(pipe[1]);
        // The kill waits for the child's first report, so that every child saves at least once however long a
        // busy machine keeps it from running; then it comes at a random point of the saves that follow.
        int reported = last;
        const bool savedOnce = ::read(pipe[0], &reported, sizeof reported) == sizeof reported;
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(savedOnce) << "the child ended before its first save";
        // Makes sure that the kill ended the child. One that left through _exit would have stopped
        // between saves, and the run would prove nothing about interrupted ones.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself with " << WEXITSTATUS(status);
        EXPECT_EQ(reported, last + 1) << "each child counts on from the stored value";
        for (int n; ::read(pipe[0], &n, sizeof n) == sizeof n;) reported = n;
        ::close(pipe[0]);

        engine::Log::StartCapture();
        auto store = Open(Form::Sealed);
        auto lines = engine::Log::Captured();
        engine::Log::StopCapture();
        // An interrupted save must not even look like damage: opening after the kill gives no
        // warning, and at the end of the test no copy was set aside.
        EXPECT_TRUE(lines.empty()) << lines.front();
        int stored = store->LoadInt("Counter", 0);
        EXPECT_TRUE(stored == reported || stored == reported + 1) << stored << " after reporting " << reported;
        // Takes the stored value, not the reported one, because the file may be one ahead. If 11
        // was reported but 12 stored, the next child has to begin with 13.
        last = stored;
    }
    EXPECT_TRUE(KeptAside().empty());
}

}  // namespace
