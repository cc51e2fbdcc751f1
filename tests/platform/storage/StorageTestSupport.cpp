/*
 * Turns small trees of storages and streams into compound files and reads such files back as flat
 * maps from path to content, so that a test compares two maps. WriteCompoundFile fills a new root
 * through AddElements, and ManifestOf gives the map expected for the same list. The map of a real
 * file comes from ReadInto, which walks our own storage interface, or from the output of an
 * external tool. All of them mark a storage with kStorageMark, which is what makes their maps
 * comparable in SameElements. Files must be released or dropped before a tool reads them.
 */
#include "tests/platform/storage/StorageTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <sstream>

#include "platform/storage/StructuredStorage.h"
#include "tests/support/TestSupport.h"

namespace {

// GCC 12 warns wrongly (-Wrestrict) on assigning "/" to a string; a string it takes.
const std::string kStorageMark(1, '/');

// "face/0" gives "face" and "0". An empty path gives no parts at all, so AddElements, which takes
// the last part, needs a path that is not empty.
std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> parts;
    std::stringstream in(path);
    for (std::string part; std::getline(in, part, '/');)
        parts.push_back(part);
    return parts;
}

// Two digits make one byte, so "6162" gives "ab". Testing i + 1 against the size also covers empty
// input, where size() - 1 would wrap round.
std::string FromHex(const std::string& hex) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

// Elements are opened exclusively, so the caller must hold none of them open. A failed ASSERT
// leaves only the current call, and the manifest keeps what was read so far.
void ReadInto(IStorage& storage, const std::string& prefix, Manifest& manifest) {
    std::vector<STATSTG> elements;
    ASSERT_EQ(storage.EnumElements(&elements), StgResult::Ok);
    for (const STATSTG& e : elements) {
        const std::string path = prefix + e.pwcsName.utf8_string();
        if (e.type == STGTY_STORAGE) {
            IStoragePtr child;
            ASSERT_EQ(storage.OpenStorage(e.pwcsName, STGM_READ | STGM_SHARE_EXCLUSIVE, &child),
                      StgResult::Ok)
                << path;
            manifest[path] = kStorageMark;
            ReadInto(*child, path + "/", manifest);
        } else {
            IStreamPtr stream;
            ASSERT_EQ(storage.OpenStream(e.pwcsName, STGM_READ | STGM_SHARE_EXCLUSIVE, &stream),
                      StgResult::Ok)
                << path;
            manifest[path] = StreamText(*stream);
            // Checks the size given by the enumeration against the bytes that were really read.
            EXPECT_EQ(manifest[path].size(), e.cbSize) << path;
        }
    }
}

// Single quotes keep the shell from interpreting the text, which must therefore contain no single
// quote itself.
std::string Quoted(const std::string& text) {
    return "'" + text + "'";
}

}  // namespace

Manifest ManifestOf(const std::vector<CfbElement>& elements) {
    Manifest manifest;
    for (const CfbElement& e : elements) {
        const std::vector<std::string> parts = SplitPath(e.path);
        std::string path;
        // Adds the storages that are only implied: "face/0" alone also yields "face".
        for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
            path += parts[i];
            manifest[path] = kStorageMark;
            path += "/";
        }
        manifest[e.path] = e.content ? *e.content : kStorageMark;
    }
    return manifest;
}

void AddElements(IStorage& storage, const std::vector<CfbElement>& elements) {
    constexpr DWORD kCreate = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
    for (const CfbElement& e : elements) {
        const std::vector<std::string> parts = SplitPath(e.path);
        // Keeps every storage on the way open until the leaf is made, since at is only a raw
        // pointer to the last of them.
        std::vector<IStoragePtr> chain;
        IStorage* at = &storage;
        for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
            IStoragePtr next;
            const CString name = U8(parts[i].c_str());
            // Opening is tried first because creating with STGM_CREATE would replace the storage
            // and lose the elements added to it earlier.
            if (at->OpenStorage(name, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, &next) !=
                StgResult::Ok) {
                ASSERT_EQ(at->CreateStorage(name, kCreate, &next), StgResult::Ok) << e.path;
            }
            at = next.get();
            chain.push_back(std::move(next));
        }
        const CString leaf = U8(parts.back().c_str());
        if (!e.content) {
            IStoragePtr made;
            ASSERT_EQ(at->CreateStorage(leaf, kCreate, &made), StgResult::Ok) << e.path;
            continue;
        }
        IStreamPtr stream;
        ASSERT_EQ(at->CreateStream(leaf, kCreate, &stream), StgResult::Ok) << e.path;
        DWORD written = 0;
        ASSERT_EQ(stream->Write(e.content->data(), static_cast<DWORD>(e.content->size()), &written),
                  StgResult::Ok);
        ASSERT_EQ(written, e.content->size());
    }
}

void WriteCompoundFile(const std::string& file, const std::vector<CfbElement>& elements) {
    IStoragePtr root;
    ASSERT_EQ(StgCreateDocfile(CString::FromUTF8(file),
                               STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, &root),
              StgResult::Ok);
    AddElements(*root, elements);
    ASSERT_EQ(root->Release(), StgResult::Ok);
}

Manifest ReadManifest(IStorage& root) {
    Manifest manifest;
    ReadInto(root, "", manifest);
    return manifest;
}

Manifest ReadManifest(const std::string& file) {
    IStoragePtr root;
    const StgResult opened =
        StgOpenStorage(CString::FromUTF8(file), STGM_READ | STGM_SHARE_EXCLUSIVE, &root);
    // ASSERT cannot be used in a function that returns a value, so the failure is recorded and an
    // empty manifest returned.
    EXPECT_EQ(opened, StgResult::Ok) << file;
    return opened == StgResult::Ok ? ReadManifest(*root) : Manifest{};
}

Manifest OlefileManifest(const std::string& file) {
    Manifest manifest;
    const std::optional<std::string> out = RunCommand(CfbTool() + " dump " + Quoted(file));
    EXPECT_TRUE(out) << "olefile could not read " << file;
    std::stringstream lines(out.value_or(""));
    for (std::string line; std::getline(lines, line);) {
        std::stringstream fields(line);
        std::string kind, path, hex;
        std::getline(fields, kind, '\t');
        std::getline(fields, path, '\t');
        std::getline(fields, hex, '\t');
        // An empty stream has no hex field; hex is new for each line, so it stays empty and gives
        // empty content.
        manifest[path] = kind == "D" ? kStorageMark : FromHex(hex);
    }
    return manifest;
}

Manifest GsfManifest(const std::string& file) {
    Manifest manifest;
    const std::optional<std::string> out = RunCommand("gsf list " + Quoted(file));
    EXPECT_TRUE(out) << "gsf could not list " << file;
    std::stringstream lines(out.value_or(""));
    std::string line;
    std::getline(lines, line);  // the file's name
    while (std::getline(lines, line)) {
        // "d   <size> path" or "f  <date> <time>  <size> path"; our names hold no spaces.
        const std::string path = line.substr(line.rfind(' ') + 1);
        if (path == "*root*")
            continue;
        if (line[0] == 'd') {
            manifest[path] = kStorageMark;
        } else {
            const std::optional<std::string> content =
                RunCommand("gsf cat " + Quoted(file) + " " + Quoted(path));
            EXPECT_TRUE(content) << "gsf could not read " << path;
            manifest[path] = content.value_or("");
        }
    }
    return manifest;
}

Manifest AsGsfLists(Manifest manifest) {
    for (auto it = manifest.begin(); it != manifest.end(); ++it) {
        const auto next = std::next(it);
        const bool hasChildren =
            next != manifest.end() && next->first.rfind(it->first + "/", 0) == 0;
        // Only the value changes, never the key, so the iterators stay valid.
        if (it->second == kStorageMark && !hasChildren)
            it->second.clear();
    }
    return manifest;
}

testing::AssertionResult SameElements(const Manifest& actual, const Manifest& expected) {
    if (actual == expected)
        return testing::AssertionSuccess();
    testing::AssertionResult failure = testing::AssertionFailure();
    // This pass finds missing and changed paths, the next one those that were not expected. Sizes
    // stand for the contents, which may be long and binary; two equal sizes mean that the bytes
    // differ.
    for (const auto& [path, content] : expected) {
        const auto it = actual.find(path);
        if (it == actual.end()) {
            failure << "missing " << path << "; ";
        } else if (it->second != content) {
            failure << path << " differs (" << it->second.size() << " bytes, expected "
                    << content.size() << "); ";
        }
    }
    for (const auto& [path, content] : actual) {
        if (!expected.count(path))
            failure << "unexpected " << path << "; ";
    }
    return failure;
}

// Callers append the subcommand and its arguments. The variable makes Python print names as UTF-8
// whatever the locale.
std::string CfbTool() {
    return std::string("PYTHONIOENCODING=utf-8 /usr/bin/python3 ") + VELLINO_SOURCE_DIR +
           "/tests/platform/storage/cfb_tool.py";
}

// An error ends the loop just as the end of the stream does, and returns what was read until then.
// A stream of 10000 bytes comes as 8192, 1808 and 0.
std::string StreamText(IStream& stream) {
    std::string text;
    std::array<char, 8192> buffer;
    for (;;) {
        DWORD read = 0;
        if (stream.Read(buffer.data(), buffer.size(), &read) != StgResult::Ok || read == 0)
            return text;
        text.append(buffer.data(), read);
    }
}

// The same size and seed always give the same bytes, by a linear congruential generator on
// wrapping unsigned arithmetic. The top byte is used because the low bits of such a generator
// repeat after short periods.
std::string Repeated(std::size_t size, unsigned seed) {
    std::string bytes(size, '\0');
    unsigned state = seed * 2654435761u + 1;
    for (char& c : bytes) {
        state = state * 1103515245u + 12345u;
        c = static_cast<char>(state >> 24);
    }
    return bytes;
}

void KeepSeed(const std::string& name, const std::string& bytes) {
    const std::filesystem::path folder = VELLINO_STORAGE_SEED_DIR;
    std::error_code ec;
    // With ec an error does not throw.
    std::filesystem::create_directories(folder, ec);
    // The shift binds tighter than the comparison: inputs over 1048576 bytes are not kept.
    if (bytes.size() <= 1 << 20)
        WriteFileBytes((folder / name).string(), bytes);
}
