/*
 * Covers the way from a folder's file names to a show: the natural sort order, the choice of the
 * names that fit a show's limits, and the document made from the chosen ones.
 */
#include "core/show/FolderShow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "core/show/ShowDocument.h"
#include "core/show/ShowLines.h"
#include "core/text/NaturalOrder.h"
#include "tests/support/ShowBuilder.h"

TEST(NaturalOrder, SortsNamesAsAPersonWould)
{
    // clang-format off
    const std::vector<std::string> expected = {
        "001.bmp", "1.bmp",   "2.bmp",       "10.bmp",   "a.bmp",      "B.bmp",       "img.bmp",  "img1.bmp",
        "IMG2.bmp", "img2.bmp", "img02b.bmp", "img10.bmp", "img10a.bmp", "img100.bmp", "vacances 9 juin.bmp",
        "vacances 10 juin.bmp", "x99999999999999999999999.bmp", "x100000000000000000000000.bmp",
    };
    // clang-format on
    std::vector<std::string> names = expected;
    // The standard does not fix what std::shuffle does with a given seed, so the expected order
    // must come out of any shuffle.
    std::shuffle(names.begin(), names.end(), std::mt19937(7));
    cp1252::sortNaturally(names);
    EXPECT_EQ(names, expected);
    // Equal but for leading zeros or letter case: still one order, by the bytes.
    for (std::vector<std::string> equalButForBytes :
         {std::vector<std::string>{"1.bmp", "001.bmp"}, std::vector<std::string>{"001.bmp", "1.bmp"}}) {
        cp1252::sortNaturally(equalButForBytes);
        EXPECT_EQ(equalButForBytes, (std::vector<std::string>{"001.bmp", "1.bmp"}));
    }
}

TEST(FolderShow, KeepsTheFirstPicturesAShowCanHoldAndPathsItReadsWhole)
{
    std::vector<std::string> names;
    // The numbers run downwards, so the names must be sorted before the list is cut. Cutting it as
    // it stands would lose p1.bmp.
    for (int i = show::kMaxScreens + 4; i >= 1; --i)
        names.push_back("p" + std::to_string(i) + ".bmp");
    const std::string folder = "/photos/";
    names.push_back(std::string(show::kMaxValue - folder.size() - 3, 'z') + ".ico"); // 256 characters with the folder
    names.push_back(std::string(show::kMaxValue - folder.size() - 4, 'z') + ".ico"); // 255: fits, but sorts last

    const show::PictureChoice chosen = show::choosePictures(names, folder);
    // The 256-character path is counted here and not among those beyond the limit. That leaves
    // kMaxScreens + 4 numbered names and the one that just fits, five too many.
    EXPECT_EQ(chosen.tooLong, 1u);
    EXPECT_EQ(chosen.beyondLimit, 5u);
    ASSERT_EQ(chosen.names.size(), static_cast<size_t>(show::kMaxScreens));
    EXPECT_EQ(chosen.names.front(), "p1.bmp");
    EXPECT_EQ(chosen.names[show::kMaxScreens - 1], "p10000.bmp");
}

TEST(FolderShow, OneScreenPerPictureTitledByItsName)
{
    show::ShowDocument doc;
    doc.makeFromPictures({"img2.bmp", "vue.du.port.wmf", "sans extension"}, "/photos/", 4);
    // Only the last extension leaves the title, so vue.du.port keeps its dots, and a name without
    // a dot stays whole.
    const std::string expected = ShowBuilder({{"img2", "/photos/img2.bmp", "", "4"},
                                              {"vue.du.port", "/photos/vue.du.port.wmf", "", "4"},
                                              {"sans extension", "/photos/sans extension", "", "4"}})
                                     .file();
    EXPECT_EQ(doc.fileBytes(), expected);
    EXPECT_EQ(doc.screenCount(), 3);
    EXPECT_EQ(doc.currentScreen(), 0);
    EXPECT_EQ(doc.lastDelay(), 4);
    // A show just made counts as changed although no edit followed, and its blocks are complete,
    // so no repair is due.
    EXPECT_TRUE(doc.modified());
    EXPECT_FALSE(doc.needsRepair());
}
