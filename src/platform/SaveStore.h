#pragma once

#include "platform/SaveCipher.h"
#include "platform/SaveFlusher.h"
#include "platform/SaveWriter.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

// The game's save file: typed values (int, float, bool, bool and int arrays) under string keys, either
// sealed with a password or plain (the old unencrypted save). Every save rewrites the whole file at once,
// so a killed process leaves the previous or the new file; a worker makes it durable shortly after. A
// file whose contents are damaged is kept aside with one warning and the store starts empty, so the game
// goes on with defaults and never overwrites the only copy of a player's progress; a file the system will not
// let the game read (another user's) is no damage: it is left alone and nothing is saved this run. A save
// file that is a symbolic link stays one: saves replace the file it leads to. A save that cannot be written
// is reported once, when saving starts to fail, not at every save. Gathering saves (GatherSaves), the
// store instead writes the values saved since the last Commit in one write, serialised, sealed and written
// off the main thread. Used from the main thread.
class SaveStore {
public:
    using Value = std::variant<int, float, bool, std::vector<bool>, std::vector<int>>;
    using Entries = std::map<std::string, Value, std::less<>>;

    // The save file in the data folder; the plain and the sealed store share it (the one-time move
    // reads the plain file, deletes it, and only then opens the sealed store on the same path).
    static std::filesystem::path DefaultFile();

    // Opens the sealed store kept at `file` (created on the first save); the key is derived at most once
    // per run for each password and salt.
    static std::unique_ptr<SaveStore> OpenEncrypted(const std::filesystem::path& file, const std::string& password);
    // Starts deriving the key that OpenEncrypted of `file` will need on a worker, first thing in a run, so
    // that the derivation overlaps the window's opening instead of delaying the first frame.
    static void PrepareKey(const std::filesystem::path& file, const std::string& password);
    // Opens the plain store kept at `file`.
    static std::unique_ptr<SaveStore> OpenPlain(const std::filesystem::path& file);

    // Whether `file` holds a sealed save (damaged or whole, under any password) rather than a plain one or
    // nothing: the save's own form, which no marker kept elsewhere can contradict.
    static bool HoldsSealedFile(const std::filesystem::path& file);

    // The typed values of a plain save file's text (a sealed file's text once SaveCipher::OpenFile opened
    // it); nothing, with the reason in `error`, unless the text is a JSON object of well-formed typed values.
    static std::optional<Entries> ParseEntries(std::string_view text, std::string& error);

    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;
    // Writes what is gathered and waits for it.
    ~SaveStore();

    // Whether a value of any type is stored under `key`.
    bool KeyExists(std::string_view key) const;

    // The stored value, or `fallback` when the key is missing or holds another type.
    int LoadInt(std::string_view key, int fallback) const;
    float LoadFloat(std::string_view key, float fallback) const;
    bool LoadBool(std::string_view key, bool fallback) const;
    std::vector<bool> LoadBools(std::string_view key, const std::vector<bool>& fallback) const;
    std::vector<int> LoadInts(std::string_view key, const std::vector<int>& fallback) const;

    // Stores the value and rewrites the file at once, or at the next Commit while gathering; false when the
    // file could not be written (the value is kept and goes out with the next save that succeeds), or while
    // gathering when nothing may be written. Non-finite floats are refused: the file holds JSON numbers.
    bool Save(std::string_view key, int value);
    bool Save(std::string_view key, float value);
    bool Save(std::string_view key, bool value);
    bool Save(std::string_view key, std::vector<bool> value);
    bool Save(std::string_view key, std::vector<int> value);

    // Removes the file and forgets every value; the next save makes a new file.
    void DeleteFile();

    // Makes every save so far durable before returning (at pause and at quit).
    void Flush();

    // From now on (`on`) saves only change the values and Commit writes them; off, what is gathered is
    // written and waited for, and each save writes at once again.
    void GatherSaves(bool on);
    // Hands the values saved since the last Commit, as one file, to the worker that seals and writes it;
    // nothing when nothing changed.
    void Commit();
    // Returns once every Commit so far is written (the file replaced; durable later, or at Flush).
    void WaitForWrites();
    // Files written so far, by either path.
    std::uint64_t Writes() const { return writes; }

    // Saves and deletions not yet flushed to disk.
    std::uint64_t UnflushedChanges() const;

private:
    explicit SaveStore(const std::filesystem::path& savedFile);

    // Reads the file, or keeps a damaged one aside; `password` is given for a sealed store.
    void ReadFile(const std::string* password);
    static std::string Serialize(const Entries& entries);
    bool Put(std::string_view key, Value value);
    // Seals the text and replaces the file with it; false (reported once while it lasts) when that failed.
    bool Write(std::string text);
    template <typename T> T Find(std::string_view key, const T& fallback) const;

    const std::filesystem::path file;
    // Where saves go: `file`, or the file its chain of symbolic links ends at (which may not exist yet).
    const std::filesystem::path target;
    std::optional<SaveCipher> cipher;
    Entries values;
    // False when the file could not be read or a damaged one could not be moved aside: then nothing may
    // overwrite it.
    bool writable = true;
    // Saves made while gathering and not yet handed to the writer.
    bool gathered = false;
    std::atomic<std::uint64_t> writes = 0;
    SaveFlusher flusher;
    // Present while gathering; it serialises, seals and writes a copy of the values on its own thread. Last, so
    // it goes first.
    std::optional<SaveWriter> writer;
};

}  // namespace platform
