// Checks the help pages and images against what the program asks for: every
// help context a dialog passes must land on an anchor, every link and image of
// the help must exist, and every image the windows load must be there at the
// size the windows draw it.

#include <gtest/gtest.h>

#include "support/TestPaths.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace kalvoran {
namespace {

namespace fs = std::filesystem;

fs::path ResourcesDir() {
    return fs::path(test::SourceRoot()) / "resources";
}

// Binary mode keeps the bytes as they are, which the PNG check needs. A file that cannot be opened
// gives an empty string, so callers see a missing file as no matches or as size (0, 0).
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Moves on by one character after a match, so overlapping matches count too: "aa" is found twice
// in "aaa". The needle should not be empty, as that would match at every position.
size_t Count(const std::string& text, const std::string& needle) {
    size_t n = 0;
    for (size_t pos = text.find(needle); pos != std::string::npos; pos = text.find(needle, pos + 1))
        ++n;
    return n;
}

// Width and height from a PNG's header chunk, or (0, 0) when the file is no PNG.
std::pair<uint32_t, uint32_t> PngSize(const fs::path& path) {
    const std::string bytes = ReadText(path);
    // The 24 bytes are the 8 byte signature, the chunk length, the type IHDR at offset 12, and the
    // width and height at 16 and 20. Checking the length first keeps the reads below inside the
    // string.
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 ||
        bytes.compare(12, 4, "IHDR") != 0)
        return {0, 0};
    // Joins four bytes with the highest first, so 00 00 01 02 gives 258. The cast to unsigned char
    // stops bytes from 0x80 up from being sign extended and setting the higher bits.
    auto be32 = [&](size_t at) {
        uint32_t v = 0;
        for (size_t i = 0; i < 4; ++i)
            v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    return {be32(16), be32(20)};
}

struct ContextEntry {
    std::string file;
    std::string anchor;
};

// Expects lines of a decimal id, a tab, a page and an anchor, such as 28677, einfuehrung.html and
// ctx28677 with # between the last two. Bad lines are reported and left out, so one run shows them
// all.
std::map<int, ContextEntry> ReadContexts(const fs::path& path) {
    std::map<int, ContextEntry> map;
    std::istringstream lines(ReadText(path));
    std::string line;
    const std::regex form(R"((\d+)\t([a-z_0-9]+\.html)#(\S+))");
    while (std::getline(lines, line)) {
        std::smatch m;
        // The whole line has to match. Blank lines fail, and so do lines ending in a carriage
        // return, because the text is read in binary mode and \S does not accept that character.
        EXPECT_TRUE(std::regex_match(line, m, form)) << "malformed line: " << line;
        if (m.empty())
            continue;
        const int id = std::stoi(m[1]);
        // A repeated id is reported but does not stop the reading; the later entry replaces the
        // earlier one in the map.
        EXPECT_EQ(map.count(id), 0u) << "context " << id << " listed twice";
        map[id] = {m[2], m[3]};
    }
    return map;
}

class HelpContent : public ::testing::Test {
protected:
    void SetUp() override {
        res_ = ResourcesDir();
        // A fatal failure in SetUp keeps the test body from running, so the tests can rely on the
        // help folder being there.
        ASSERT_TRUE(fs::is_directory(res_ / "help")) << res_;
    }
    fs::path res_;
};

TEST_F(HelpContent, EveryContextTheDialogsPassHasItsAnchor) {
    // The context ids of the dialogs: the introduction, then per dialog its own
    // context followed by those of its controls.
    const std::vector<int> passed = {
        28677,                                                                         // introduction
        28672,  28689,  28690,  28691,  28692,  28693,  28694,  28695,  28696,  28697, // basic settings
        28698,  28699,  28700,  28701,  28741,  0x7043, 0x7071, 0x7042, 0x7028,        // release code
        0x7003, 0x7009,                                                                // evaluation, filter
        0x7002, 0x7044, 0x702A, 0x7029, 0x7045,                                        // call list
        30609,  30465,  30466,  30467,  30468,  30469,  30470,  30471,  30472,  30473, // phone book
        30474,  30475,  30476,  30608,  30464,  30610,  30496,  28775,  28777,  30480, // search dialogs
        31232,  31233,  31234,  31235,  31236,  31237,  31238,  31239,  31240,         // participants
        30720,  30721,  30722,  30723,  30724,                                         // projects
        28679,                                                                         // City-Plus
        30976,  30977,  30978,  30979,  28712,                                         // providers
    };
    const auto contexts = ReadContexts(res_ / "help" / "contexts.txt");
    // Ids are compared as numbers, so those written in hex above match the decimal ones in the
    // file: 0x7002 is listed as 28674.
    for (int id : passed)
        EXPECT_EQ(contexts.count(id), 1u) << "context " << id << " missing from contexts.txt";

    // The check also runs the other way, from the file to the pages, and so covers listed contexts
    // that are not in the list above.
    for (const auto& [id, entry] : contexts) {
        EXPECT_EQ(entry.anchor, "ctx" + std::to_string(id));
        const fs::path page = res_ / "help" / entry.file;
        ASSERT_TRUE(fs::is_regular_file(page)) << entry.file << " for context " << id;
        // The closing quote is part of the search text; without it ctx2867 would also be found
        // inside ctx28677.
        EXPECT_EQ(Count(ReadText(page), "id=\"" + entry.anchor + "\""), 1u)
            << entry.file << " must hold the anchor " << entry.anchor << " exactly once";
    }
    EXPECT_EQ(contexts.at(28677).file, "einfuehrung.html");
}

TEST_F(HelpContent, LinksAndImagesOfThePagesExist) {
    // The raw string needs its own delimiter because the pattern contains a parenthesis followed
    // by a quote, which would end a plain one. Only attributes in double quotes are matched.
    const std::regex ref(R"re((href|src)="([^"]*)")re");
    std::set<std::string> linked;
    for (const auto& item : fs::directory_iterator(res_ / "help")) {
        if (item.path().extension() != ".html")
            continue;
        const std::string page = item.path().filename().string();
        const std::string text = ReadText(item.path());
        EXPECT_NE(text.find("<meta charset=\"utf-8\">"), std::string::npos) << page;
        EXPECT_EQ(text.find("<script"), std::string::npos) << page;
        // The iterators point into the page text and to the regex, so both have to outlive the
        // loop. A default constructed iterator marks the end.
        for (std::sregex_iterator it(text.begin(), text.end(), ref), end; it != end; ++it) {
            const std::string target = (*it)[2];
            // An empty target would otherwise pass, since it resolves to the page itself further
            // down.
            ASSERT_FALSE(target.empty()) << page;
            // A colon would introduce a scheme such as http or mailto, while the help may only
            // refer to its own files.
            ASSERT_EQ(target.find(':'), std::string::npos) << page << ": " << target << " leaves the help";
            const size_t hash = target.find('#');
            const std::string file = hash == std::string::npos ? target : target.substr(0, hash);
            // A target such as "#ctx1" has no file part and means the current page; "a.html#ctx1"
            // is looked up as a.html in the help folder.
            const fs::path path = file.empty() ? item.path() : res_ / "help" / file;
            ASSERT_TRUE(fs::is_regular_file(path)) << page << " links to missing " << target;
            if (hash != std::string::npos) {
                EXPECT_EQ(Count(ReadText(path), "id=\"" + target.substr(hash + 1) + "\""), 1u)
                    << page << " links to missing anchor " << target;
            }
            // Images pass through the same checks but are kept out of the set, which is compared
            // with the pages below.
            if (path.extension() == ".html")
                linked.insert(path.filename().string());
        }
    }
    // Every page can be reached from another one, the contents page included.
    for (const auto& item : fs::directory_iterator(res_ / "help")) {
        if (item.path().extension() != ".html")
            continue;
        EXPECT_EQ(linked.count(item.path().filename().string()), 1u)
            << item.path().filename() << " is not linked";
    }
}

TEST_F(HelpContent, ImagesTheWindowsLoadExistAtTheirSize) {
    struct Image {
        std::string name;
        uint32_t size;
    };
    std::vector<Image> images;
    // The numbers 0 to 12 stand for 13 toolbar images.
    for (int n = 0; n <= 12; ++n)
        images.push_back({"toolbar/" + std::to_string(n), 16});
    for (const char* link : {"link_offline", "link_on", "link_off"})
        images.push_back({link, 16});
    for (const char* tree : {"tree/2048", "tree/2049", "tree/2040", "tree/2051", "tree/2052"})
        images.push_back({tree, 15});
    images.push_back({"tip/106", 32});
    for (int id :
         {40227, 40253, 40254, 40222, 40223, 3167, 40225, 40235, 40218, 40219, 40220, 40221, 40226, 3033})
        images.push_back({"commands/" + std::to_string(id), 16});
    for (int id = 214; id <= 218; ++id)
        images.push_back({"sort/" + std::to_string(id), 9});

    const fs::path icons = res_ / "icons";
    for (const Image& image : images) {
        EXPECT_TRUE(fs::is_regular_file(icons / (image.name + ".svg"))) << image.name;
        EXPECT_EQ(PngSize(icons / (image.name + ".png")), std::make_pair(image.size, image.size))
            << image.name;
        // The @2x file has to be exactly twice the size in both directions, so an image of 15
        // needs one of 30. A missing file reads as (0, 0) and fails here as well.
        EXPECT_EQ(PngSize(icons / (image.name + "@2x.png")), std::make_pair(2 * image.size, 2 * image.size))
            << image.name;
    }
    for (uint32_t size : {16u, 32u, 48u, 64u})
        EXPECT_EQ(PngSize(icons / ("kalvoran-" + std::to_string(size) + ".png")), std::make_pair(size, size));
    EXPECT_EQ(PngSize(icons / "cursors" / "splitter.png"), std::make_pair(32u, 32u));

    const std::string qrc = ReadText(res_ / "icons.qrc");
    // Searching for the complete file element keeps toolbar/1 from matching toolbar/11 or the @2x
    // name. A second entry for the same image fails too.
    for (const Image& image : images)
        EXPECT_EQ(Count(qrc, "<file>icons/" + image.name + ".png</file>"), 1u) << image.name;
}

} // namespace
} // namespace kalvoran
