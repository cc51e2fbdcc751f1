#pragma once
// Helpers of the compound-file tests: trees described as paths, read back by our reader
// and by the independent tools (python3-olefile, libgsf's gsf).

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/storage/IStorage.h"
#include "tests/support/TestSupport.h"

// One element of a test file: a stream with content, or a storage (no content).
struct CfbElement {
    CfbElement(std::string path)
        : path(std::move(path)) {}  // NOLINT: a storage reads best as its path
    CfbElement(std::string path, std::string content)
        : path(std::move(path)), content(std::move(content)) {}

    std::string path;  // UTF-8, "/" between names
    std::optional<std::string> content;
};

// Every element of a file by path: storages map to "/", streams to their bytes.
using Manifest = std::map<std::string, std::string>;

Manifest ManifestOf(const std::vector<CfbElement>& elements);

// Creates the elements in storage (storages on the way are created as needed).
void AddElements(IStorage& storage, const std::vector<CfbElement>& elements);
void WriteCompoundFile(const std::string& file, const std::vector<CfbElement>& elements);

// The file as our reader sees it, walking every storage and reading every stream.
Manifest ReadManifest(IStorage& root);
Manifest ReadManifest(const std::string& file);
// The file as olefile and as gsf see it.
Manifest OlefileManifest(const std::string& file);
Manifest GsfManifest(const std::string& file);
// gsf lists a storage without children as an empty stream: the manifest as gsf shows it.
Manifest AsGsfLists(Manifest manifest);

// Equal manifests, or a short account of the paths that differ.
testing::AssertionResult SameElements(const Manifest& actual, const Manifest& expected);

std::string CfbTool();  // the command that starts cfb_tool.py

std::string StreamText(IStream& stream);                    // the rest of the stream, read forwards
std::string Repeated(std::size_t size, unsigned seed = 1);  // size bytes of a pattern

// Keeps a file as a seed of the reader's fuzz corpus.
void KeepSeed(const std::string& name, const std::string& bytes);
